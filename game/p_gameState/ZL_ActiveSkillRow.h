#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qp/events/EventDispatcher.h"

namespace qp {
class Sprite;
class TouchEvent;
}  // namespace qp
class ZL_ActiveSkill;

// The play screen's row of active-skill icons: one per usable active skill
// of the placed workers, in slot order and, within a worker, in skill order;
// at most one per skill id. Rebuilt at every recalculation. A touch resting
// on an icon shows the skill's effect in the shared tooltip; a tap starts
// the skill and names its effect in a floating label.
//
// The icons belong to their skills (which outlive the play screen); the row
// only shows them. Each icon's handlers are attached once, however often the
// row is rebuilt, and taken off when the row goes. A press that rebuilds the
// row from within its own handler finds its icon back in the row.
class ZL_ActiveSkillRow {
public:
    // What a started skill shows and reports: the floating label's text and
    // the analytics event's name.
    struct Started {
        std::string label, event;
    };
    using ShowLabel = std::function<void(const std::string& text)>;

    // `layer` is the row's container, scaled by the screen scale.
    ZL_ActiveSkillRow(std::shared_ptr<qp::Sprite> layer, ShowLabel showLabel);
    ~ZL_ActiveSkillRow();
    ZL_ActiveSkillRow(const ZL_ActiveSkillRow&) = delete;
    ZL_ActiveSkillRow& operator=(const ZL_ActiveSkillRow&) = delete;

    // Empties the row and fills it again from the slots; each shown skill's
    // values are reloaded. The row is then centred on the screen.
    void recalcActiveSkills();
    // Whether this very skill's icon is in the row (the skills' timers run
    // only then).
    bool isIconInRow(const ZL_ActiveSkill& skill) const;
    bool containsActiveSkill(const std::string& id) const;
    const std::vector<std::shared_ptr<ZL_ActiveSkill>>& shown() const { return m_shown; }
    // Every registered active skill back to locked and idle (a reset or a
    // New Game+); the row follows at the next recalculation.
    static void resetActiveSkills();

    // The first effect of a started skill that has a label, or none.
    static std::optional<Started> startedText(const ZL_ActiveSkill& skill);

    // The handlers, for the icons' buttons (and tests).
    void onActiveSkillTouched(const qp::TouchEvent& e, ZL_ActiveSkill& skill);
    void onActiveSkillPressed(ZL_ActiveSkill& skill);

private:
    void attachOnce(const std::shared_ptr<ZL_ActiveSkill>& skill);

    std::shared_ptr<qp::Sprite> m_layer;
    ShowLabel m_showLabel;
    std::vector<std::shared_ptr<ZL_ActiveSkill>> m_shown;
    struct Handlers {
        std::weak_ptr<ZL_ActiveSkill> skill;
        qp::ListenerId touch = 0, press = 0;
    };
    std::map<const ZL_ActiveSkill*, Handlers> m_handlers;
};
