#pragma once
#include <string>

#include "p_menuBar/ZL_MessageDialogBar.h"

// The second message dialog, published as ZL_Static::bonusTextMenuBar on
// ZL_Static::layerWarning. Made after the first one, it stands above it, so
// the bonus mole rat's outcome and the advertisement reward can be read over
// a message already showing. Its title never changes and its OK rows send
// no analytics events.
class ZL_BonusTextMenuBar : public ZL_MessageDialogBar {
public:
    const char* className() const override { return "ZL_BonusTextMenuBar"; }
    ZL_BonusTextMenuBar(Parent parent, ZL_GameState* gameState);

    void showWarning(const std::string& description, const std::string& okCommand,
                     const std::string& cancelCommand, const std::string& okButtonLabel = "OK",
                     const std::string& cancelButtonLabel = "CANCEL", bool cancelButtonVisible = true);
};
