/*
 * Opens a message dialog with given texts and commands, and routes the global showWarning hook to
 * it. Both show methods set a title and then hand the rest to the base class's open. The hook
 * looks up the current dialog at each call, so it does not depend on the instance that installed
 * it.
 */
#include "p_menuBar/ZL_WarningTextMenuBar.h"

#include <memory>

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_static/ZL_Static.h"

ZL_WarningTextMenuBar::ZL_WarningTextMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MessageDialogBar(std::move(parent), gameState, true) {
    // Replaces the hook with an identical function each time, so making several dialogs does no
    // harm.
    installShowWarningHook();
}

void ZL_WarningTextMenuBar::showWarning(const std::string& description, const std::string& okCommand,
                                        const std::string& cancelCommand, const std::string& okButtonLabel,
                                        const std::string& cancelButtonLabel, bool cancelButtonVisible) {
    // showWarningWithTitle does not restore the title, so it is set here on each call.
    setTitle(DEFAULT_TITLE);
    open(description, okCommand, cancelCommand, okButtonLabel, cancelButtonLabel, cancelButtonVisible);
}

void ZL_WarningTextMenuBar::showWarningWithTitle(const std::string& title, const std::string& description,
                                                 const std::string& okCommand, const std::string& cancelCommand,
                                                 const std::string& okButtonLabel,
                                                 const std::string& cancelButtonLabel, bool cancelButtonVisible) {
    setTitle(title);
    open(description, okCommand, cancelCommand, okButtonLabel, cancelButtonLabel, cancelButtonVisible);
}

void ZL_WarningTextMenuBar::installShowWarningHook() {
    // Captures nothing, so the hook keeps no dialog alive.
    ZL_Hooks::showWarning = [](const std::string& text, const std::string& okCommand,
                                     const std::string& cancelCommand, const std::string& okLabel,
                                     const std::string& cancelLabel, bool cancelVisible) {
        // The slot's instance at the moment of the call: a later state may
        // have replaced the one that installed the hook.
        if (std::shared_ptr<ZL_WarningTextMenuBar> dialog = ZL_Static::warningTextMenuBar)
            dialog->showWarning(text, okCommand, cancelCommand, okLabel, cancelLabel, cancelVisible);
    };
}
