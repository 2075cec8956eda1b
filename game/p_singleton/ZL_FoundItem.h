#pragma once
#include <string>

// One chest or diamond find waiting in ZL_Status::foundItems: everything the
// found-item dialog shows and the commands its two buttons run. Saved whole.
struct ZL_FoundItem {
    std::string imageName;
    std::string title;
    std::string description;
    std::string okCommand;
    // "" runs no command.
    std::string cancelCommand;
    std::string okButtonLabel;
    // Chests only.
    std::string cancelButtonLabel;
    bool cancelButtonVisible = false;
    // The diamond count as text; diamond finds only.
    std::string okParameter;

    bool operator==(const ZL_FoundItem&) const = default;
};
