#pragma once
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"

// The found-item dialog, published as ZL_Static::foundItemMenuBar: it shows
// one found chest or diamond find and runs its commands. Its screen comes
// with the artifact work; until then it is a bare bar with the interface
// its openers use, so the new-item notice already reaches it through the
// slot.
class ZL_FoundItemMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_FoundItemMenuBar"; }
    using ZL_MenuBar::ZL_MenuBar;

    // Fills the dialog (picture, texts, both commands, labels, Cancel shown
    // or not, the parameters) without showing it.
    virtual void createImage(const std::string& imageName, const std::string& title, const std::string& description,
                             const std::string& okCommand, const std::string& cancelCommand,
                             const std::string& okButtonLabel = "OK", const std::string& cancelButtonLabel = "Cancel",
                             bool cancelButtonVisible = true, const std::string& okParameter = "",
                             const std::string& cancelParameter = "") {}
    // Visible or invisible at once; callers test the root's visibility.
    void show() override { if (m_sprite) m_sprite->setVisible(true); }
    void hide() override { hideComplete(); }

    // True while the dialog shows the head record of ZL_Status::foundItems.
    bool shiftObj = false;
};
