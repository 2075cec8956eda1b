#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "qp/core/Geom.h"

// Where the tutorial hand can point: each screen that owns a control a
// tutorial step points at registers a function giving that control's
// bounds in screen pixels (empty while it has none), and removes it when it
// is destroyed. The play state looks targets up by name and never reaches
// into another screen's layout.
class ZL_TutorialTargets {
public:
    using Bounds = std::function<std::optional<qp::Rect>()>;

    // The worker list's first row: its buy (unlock) and BUILD buttons.
    inline static const std::string WORKER_LIST_FIRST_BUY = "workerList.firstBuy";
    inline static const std::string WORKER_LIST_FIRST_BUILD = "workerList.firstBuild";
    // The play screen's own: the strip of ground just below the slot grid,
    // and the grid's lower row.
    inline static const std::string GROUND_BELOW_GRID = "playScreen.groundBelowGrid";
    inline static const std::string GRID_LOWER_ROW = "playScreen.gridLowerRow";
    // The found-item dialog's open (OK) button.
    inline static const std::string FOUND_ITEM_OPEN = "foundItem.open";
    // The new-artifact pop-up's use (EQUIP) button.
    inline static const std::string ARTIFACT_POPUP_USE = "artifactPopUp.use";
    // The artifact screen: the Equip tab's first slot, the Combine tab's
    // button, and on that tab the left and right slots and the Combine button.
    inline static const std::string EQUIP_FIRST_SLOT = "artifacts.equipFirstSlot";
    inline static const std::string COMBINE_TAB = "artifacts.combineTab";
    inline static const std::string COMBINE_SLOT_1 = "artifacts.combineSlot1";
    inline static const std::string COMBINE_SLOT_2 = "artifacts.combineSlot2";
    inline static const std::string COMBINE_BUTTON = "artifacts.combineButton";
    // The use button of the stash's card panel, at the bottom of the screen.
    inline static const std::string STASH_USE = "stash.use";

    // Replaces an earlier function under the same name.
    static void put(const std::string& name, Bounds bounds) { targets()[name] = std::move(bounds); }
    static void remove(const std::string& name) { targets().erase(name); }
    static void clear() {
        targets().clear();
        logged().clear();
    }

    // The target's bounds when it is registered and lies at least partly
    // on a screen of `width` x `height` pixels; empty otherwise, and then the
    // first miss of each name is logged.
    static std::optional<qp::Rect> find(const std::string& name, double width, double height);

private:
    static std::map<std::string, Bounds>& targets() {
        static std::map<std::string, Bounds> t;
        return t;
    }
    static std::set<std::string>& logged() {
        static std::set<std::string> l;
        return l;
    }
};
