#pragma once
#include <functional>
#include <memory>
#include <string>

class ZL_ActiveSkill;
class ZL_Achievement;
class ZL_ToolTip;

// The one place where the rules and the registry call up into the screens,
// which are built on top of them and so cannot be called directly. The
// screens fill these slots when they are set up; tests put observers or
// fakes here. An empty slot stands for "that screen is not there" and its
// caller does nothing. Where the screens only need to be told something,
// a command string to the current game state serves instead.
struct ZL_Hooks {
    // --- The shared message dialog: showWarning(text, OK command, Cancel
    // command, OK label, Cancel label, Cancel visible). Filled by
    // ZL_WarningTextMenuBar with its slot's instance.
    inline static std::function<void(const std::string& text, const std::string& okCommand,
                                     const std::string& cancelCommand, const std::string& okLabel,
                                     const std::string& cancelLabel, bool cancelVisible)>
        showWarning;

    // --- The achievement pop-up (ZL_AchievementPopUpMenuBar fills both).
    // True when the pop-up can take the next completed achievement now.
    inline static std::function<bool()> isAchievementPopUpFree;
    // Shows it and pays its reward.
    inline static std::function<void(const std::shared_ptr<ZL_Achievement>& achievement)> showAchievementPopUp;

    // --- The tooltip the registry makes once per run with the saving label
    // (filled by the play screen).
    inline static std::function<std::shared_ptr<ZL_ToolTip>()> makeToolTip;

    // --- The play screen's active-skill row (filled by the play screen).
    // True while the skill's icon is in the row, that is while the skill is
    // unlocked and one of its workers stands on a slot. Empty: there is no
    // row, so no skill advances.
    inline static std::function<bool(const ZL_ActiveSkill& skill)> isIconInRow;
    // Sets or clears the play screen's automatic-tap request, its
    // `clickTheGround` flag, when the current game state is the play screen;
    // otherwise it does nothing.
    inline static std::function<void(bool request)> setClickTheGround;

    // --- The combo list (ZL_ComboListBar fills both when made and empties
    // them when destroyed). Drops every row (a reset of all data).
    inline static std::function<void()> resetComboList;
    // A pair of the loaded game: drawn unless the list already holds it.
    inline static std::function<void(const std::string& booster, const std::string& boosted)> addLoadedCombo;

    // Empties the play screen's slots (the play screen going away).
    static void clearPlayScreen() {
        isIconInRow = nullptr;
        setClickTheGround = nullptr;
    }
    // Empties every slot (tests; a fresh start-up).
    static void clear() {
        showWarning = nullptr;
        isAchievementPopUpFree = nullptr;
        showAchievementPopUp = nullptr;
        makeToolTip = nullptr;
        resetComboList = nullptr;
        addLoadedCombo = nullptr;
        clearPlayScreen();
    }
};
