#pragma once
#include "p_util/ZL_SharedText.h"

// One chest or diamond find waiting in ZL_Status::foundItems: everything the
// found-item dialog shows and the commands its two buttons run. Saved whole.
// The texts are shared between copies: the game's finds are copies of one
// record per kind, and a long run queues hundreds of them.
struct ZL_FoundItem {
    ZL_SharedText imageName;
    ZL_SharedText title;
    ZL_SharedText description;
    ZL_SharedText okCommand;
    // "" runs no command.
    ZL_SharedText cancelCommand;
    ZL_SharedText okButtonLabel;
    // Chests only.
    ZL_SharedText cancelButtonLabel;
    bool cancelButtonVisible = false;
    // The diamond count as text; diamond finds only.
    ZL_SharedText okParameter;

    bool operator==(const ZL_FoundItem&) const = default;
};
