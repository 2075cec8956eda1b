#pragma once
#include <string>

#include "p_menuBar/ZL_MessageDialogBar.h"

// The message and confirmation dialog of every subsystem, published as
// ZL_Static::warningTextMenuBar on ZL_Static::layerWarning by the state
// that makes it (the start screen, then the play state, each destroying the
// earlier instance). Its OK rows report their analytics events.
// ZL_Static::showWarning opens the instance in the slot.
class ZL_WarningTextMenuBar : public ZL_MessageDialogBar {
public:
    const char* className() const override { return "ZL_WarningTextMenuBar"; }
    ZL_WarningTextMenuBar(Parent parent, ZL_GameState* gameState);

    // Titled "Hey You!" again, whatever the previous message was titled.
    void showWarning(const std::string& description, const std::string& okCommand,
                     const std::string& cancelCommand, const std::string& okButtonLabel = "OK",
                     const std::string& cancelButtonLabel = "CANCEL", bool cancelButtonVisible = true);
    // The same under another title, for this one message.
    void showWarningWithTitle(const std::string& title, const std::string& description,
                              const std::string& okCommand, const std::string& cancelCommand,
                              const std::string& okButtonLabel = "OK",
                              const std::string& cancelButtonLabel = "CANCEL", bool cancelButtonVisible = true);

    // Points ZL_Hooks::showWarning at whatever instance the slot holds
    // (nothing happens while it is empty). Every dialog made installs it.
    static void installShowWarningHook();
};
