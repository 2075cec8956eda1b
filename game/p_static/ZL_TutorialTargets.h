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
    // The found-item dialog's OK button, which opens the tutorial's chests.
    inline static const std::string FOUND_ITEM_OK = "foundItem.ok";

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
