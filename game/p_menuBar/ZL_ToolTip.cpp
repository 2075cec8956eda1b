#include "p_menuBar/ZL_ToolTip.h"

#include "p_static/ZL_Static.h"

ZL_ToolTip::ZL_ToolTip() {
    init();
    hide();
}

void ZL_ToolTip::init() {
    sprite->setTouchable(false);
    ZL_Static::layerWarning->addChild(sprite);
}

// The two forms are laid out with the in-game bar's work.
void ZL_ToolTip::show(const std::string&, double, double, int) {}
void ZL_ToolTip::showInGameMenuTip(const std::string&, double, double, int) {}

void ZL_ToolTip::hide() { sprite->setVisible(false); }
