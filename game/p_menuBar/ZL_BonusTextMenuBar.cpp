/*
 * Adds only a public entry to the inherited message dialog: the constructor passes the base a
 * fixed false, and showWarning hands its six arguments to open() in unchanged order.
 */
#include "p_menuBar/ZL_BonusTextMenuBar.h"

ZL_BonusTextMenuBar::ZL_BonusTextMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MessageDialogBar(std::move(parent), gameState, false) {}

void ZL_BonusTextMenuBar::showWarning(const std::string& description, const std::string& okCommand,
                                      const std::string& cancelCommand, const std::string& okButtonLabel,
                                      const std::string& cancelButtonLabel, bool cancelButtonVisible) {
    open(description, okCommand, cancelCommand, okButtonLabel, cancelButtonLabel, cancelButtonVisible);
}
