#pragma once
#include <memory>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"

class ZL_Collectible;

// The artifact pop-up, published as ZL_Static::showCollectiblePopUp: it
// presents each newly obtained artifact in turn. For now a bare bar with the
// queue its openers fill, so chest openings already reach it through the
// slot (which stays empty until the play state makes one).
// TODO(artifacts): the pop-up itself, showing the queue one artifact a frame.
class ZL_ShowCollectibleDescPopUpBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_ShowCollectibleDescPopUpBar"; }
    using ZL_MenuBar::ZL_MenuBar;

    // Appends an artifact to the queue; it is shown on a later frame.
    virtual void pendingCollectible(std::shared_ptr<ZL_Collectible> collectible) {
        pending.push_back(std::move(collectible));
    }

    std::vector<std::shared_ptr<ZL_Collectible>> pending;
};
