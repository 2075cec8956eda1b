#pragma once
#include <memory>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_singleton/ZL_BonusRoll.h"

namespace qp {
class Tween;
class Sprite;
namespace ui {
class Label;
}
}  // namespace qp

// The banner of a running mole-rat effect, published as
// ZL_Static::animateTextMenuBar: "READY!" and "GO!" for a second each before
// a damage-per-click bonus, then a pulsing "MM:SS" countdown over the
// effect's caption. While the equipment-inactive penalty runs it holds every
// building's animation still, also of a worker built meanwhile. At 0 it ends
// the effect: both factors back to 1, `inactive` and `bonusActive` cleared,
// the animations running again, the totals recomputed and the record's time
// set to 0, so the next load does not apply the effect again.
//
// show() and hide() only change visibility: a countdown goes on unseen after
// the back key. The banner takes no touches.
class ZL_AnimateTextMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_AnimateTextMenuBar"; }
    static constexpr double BANNER_Y = 230;
    static constexpr double PULSE_SCALE = 1.2, PULSE_SECONDS = 0.3;
    static constexpr double LEAD_IN_SECONDS = 1;
    using ZL_MenuBar::ZL_MenuBar;

    // The roll record the countdown reads its time and caption from.
    std::shared_ptr<ZL_BonusRoll> obj;

    void show() override;
    void hide() override;
    void resize() override;
    void update(int elapsedTime) override;
    void destroy() override;

    // "READY!", a second later "GO!", a second after that the countdown;
    // each of the three marks a bonus as active.
    void setReady();
    // Recomputes the totals and counts down from obj->time.
    void startCounter();
    // The running countdown ends at its next step; nothing else changes.
    void forceStop();

    bool counting() const { return m_counting; }
    int32_t counter() const { return m_counter; }
    const std::string& text() const;
    bool pulsePlaying() const;

    // "MM:SS" of a time in milliseconds; hours are dropped.
    static std::string timeText(int32_t ms);

protected:
    void initSprite() override;

private:
    void updateCounter(int elapsedTime);
    void setText(const std::string& text);
    void stopClips(bool stop);

    std::shared_ptr<qp::ui::Label> m_label;
    std::shared_ptr<qp::Tween> m_pulse;
    std::string m_text;
    int32_t m_counter = 0;
    bool m_counting = false;
};
