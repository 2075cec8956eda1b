/*
 * Takes a tapped skill through ready, running and cooling down, and paints that state on its icon.
 * activate() starts a run; update() then adds each frame's milliseconds to the counter of the
 * current phase, ends the run and later the cool-down, and redraws the dial. The flags `active`
 * and `coolingDown` choose the phase, and no method here leaves both set. Artifact bonuses enter
 * through recalc(), which activate() calls before each run.
 */
#include "p_upgrades/ZL_ActiveSkill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_ActiveSkillBonus.h"
#include "p_singleton/ZL_Status.h"
#include "p_util/ZL_Arc.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Shape.h"
#include "qp/ui/Button.h"

namespace {

constexpr double BUTTON_SIZE = 30;
constexpr double DIAL_SQUARE = 20;
constexpr double DIAL_ALPHA = 0.5;
constexpr int FRAME_COOLING = 0;
constexpr int FRAME_READY = 1;

void requestAutoTap(bool request) {
    if (ZL_Hooks::setClickTheGround) ZL_Hooks::setClickTheGround(request);
}

// What is left of 100 as `counter` runs up to `span`, cut to a whole number.
int32_t remainingPercentage(int64_t counter, int32_t span) {
    // 2500 of 10000 gives 75. The span must not be 0, and readValues() keeps both the running time
    // and the cool-down at 1 or more.
    return qp::toInt32((1 - static_cast<double>(counter) / span) * 100);
}

}  // namespace

// The order matters: readValues() works from what readRecord() stored, buildIcon() needs
// textureName, and reset() touches the button and the dial layer that buildIcon() creates.
ZL_ActiveSkill::ZL_ActiveSkill(ZL_XmlRecordPtr xml) : m_xml(std::move(xml)) {
    id = m_xml->text("id");
    name = m_xml->text("name");
    textureName = m_xml->text("textureName");
    readRecord();
    readValues(nullptr);
    buildIcon();
    reset();
}

ZL_ActiveSkill::~ZL_ActiveSkill() {
    // The row may outlive the skill for a moment; it must not find a
    // dangling back-reference on the icon.
    if (sprite) sprite->object.erase("skill");
}

void ZL_ActiveSkill::buildIcon() {
    sprite = std::make_shared<ZL_CustomSprite>();
    sprite->object.set("skill", this);

    button = qp::ui::Button::bare();
    button->setSize(BUTTON_SIZE, BUTTON_SIZE);
    button->setPosition(-BUTTON_SIZE / 2, -BUTTON_SIZE / 2);
    sprite->addChild(button);

    std::vector<qp::TexturePtr> frames;
    if (!textureName.empty()) frames = ZL_World::textures(textureName);
    clip = std::make_shared<qp::MovieClip>(std::move(frames));
    // The frames are chosen by the skill's state, never by a clock.
    clip->pause();
    clip->setCurrentFrame(FRAME_READY);
    clip->alignPivotCenter();
    // The clip and the dial lie above the button, so they must let touches through to it.
    clip->setTouchable(false);
    sprite->addChild(clip);

    m_dialLayer = std::make_shared<qp::Sprite>();
    // The square's corners are about 14 from the centre while the sector's radius is 50, so the
    // round edge is cut away and the dial appears as a square being swept.
    m_dialLayer->setClipRect(qp::Rect{-DIAL_SQUARE / 2, -DIAL_SQUARE / 2, DIAL_SQUARE, DIAL_SQUARE});
    m_dialLayer->setTouchable(false);
    m_dial = std::make_shared<qp::Shape>();
    m_dialLayer->addChild(m_dial);
    sprite->addChild(m_dialLayer);
}

void ZL_ActiveSkill::readRecord() {
    const ZL_XmlRecord& r = *m_xml;
    m_record.dpsIncreaseMult = r.number("dpsIncreaseMult");
    m_record.gpsIncreaseMult = r.number("gpsIncreaseMult");
    m_record.dpcIncreaseMult = r.number("dpcIncreaseMult");
    m_record.gpcIncreaseMult = r.number("gpcIncreaseMult");
    m_record.critChanceClick = r.number("critChanceClickIncrease");
    m_record.goldGainedDensityMult = r.number("goldGainedDensityMult");
    m_record.goldGainedMult = r.number("goldGainedMult");
    m_record.treasureChance = r.number("treasureChance");
    m_record.autoClick = r.number("autoClick");
    m_record.refreshCoolDown = r.number("refreshCoolDown");
    m_record.clicksPerSecond = r.number("clicksPerSecond");
    m_record.duration = r.number("duration");
    m_record.coolDown = r.number("coolDown");
}

void ZL_ActiveSkill::readValues(const ZL_ActiveSkillBonus* bonus) {
    const RecordValues& r = m_record;
    // A bonus raises only an effect the skill has: a value the record leaves
    // at 0 stays 0.
    auto withBonus = [bonus](double recordValue) {
        // Added, not multiplied: 0.5 with a bonusValue of 0.25 gives 0.75.
        return bonus && recordValue > 0 ? recordValue + bonus->bonusValue : recordValue;
    };
    dpsIncreaseMult = withBonus(r.dpsIncreaseMult);
    gpsIncreaseMult = withBonus(r.gpsIncreaseMult);
    dpcIncreaseMult = withBonus(r.dpcIncreaseMult);
    gpcIncreaseMult = withBonus(r.gpcIncreaseMult);
    critChanceClick = withBonus(r.critChanceClick);
    goldGainedDensityMult = withBonus(r.goldGainedDensityMult);
    goldGainedMult = withBonus(r.goldGainedMult);
    treasureChance = withBonus(r.treasureChance);
    autoClick = qp::toInt32(r.autoClick) == 1;
    refreshCoolDown = qp::toInt32(r.refreshCoolDown) == 1;

    if (autoClick) {
        clicksPerSecond = qp::toInt32(r.clicksPerSecond);
        // The same bonusValue counts here as taps per second: 10 with a bonus of 5 gives 15, and
        // so an interval of 66 ms.
        if (bonus && clicksPerSecond > 0) clicksPerSecond = qp::toInt32(clicksPerSecond + bonus->bonusValue);
        // A negative bonus must not stop the taps, nor divide by zero.
        clicksPerSecond = std::max<int32_t>(clicksPerSecond, 1);
        m_clickInterval = qp::toInt32(1000.0 / clicksPerSecond);
    }

    duration = qp::toInt32(r.duration);
    coolDown = qp::toInt32(r.coolDown);
    if (bonus) {
        duration = qp::toInt32(duration + bonus->duration);
        coolDown = qp::toInt32(coolDown - bonus->cooldown);
    }
    // Artifacts that take more cool-down off than the skill has would make
    // it restart every frame (and the dial divide by zero): 1 ms is the least.
    duration = std::max<int32_t>(duration, 1);
    coolDown = std::max<int32_t>(coolDown, 1);
}

// Starts from the stored record numbers, not from the current values, so repeated calls do not
// pile the bonus up.
void ZL_ActiveSkill::recalc() {
    const auto& bonuses = ZL_Status::collectibleBonusActiveSkill;
    auto it = bonuses.find(id);
    readValues(it == bonuses.end() ? nullptr : &it->second);
}

// Leaves the skill's values, the clip's frame and the last drawn percentage as they are.
void ZL_ActiveSkill::reset() {
    durationCounter = 0;
    coolDownCounter = 0;
    m_clickCounter = 0;
    locked = true;
    active = false;
    coolingDown = false;
    button->setEnabled(true);
    setDialShown(false);
}

bool ZL_ActiveSkill::activate() {
    if (active || coolingDown) return false;
    recalc();
    setDialShown(true);
    durationCounter = 0;
    coolDownCounter = 0;
    active = true;
    coolingDown = false;
    showFrame(FRAME_READY);

    if (refreshCoolDown) {
        // Only skills the player can see are refreshed; the others keep cooling.
        for (size_t i = 0; i < ZL_Status::activeSkills.size(); ++i) {
            ZL_ActiveSkill& other = *ZL_Status::activeSkills[i];
            // Only the counter is filled; the other skill's next update() finds the cool-down over
            // and does the usual ending, which hides its dial and enables its button.
            if (other.id != id && other.coolingDown && other.isIconInRow()) other.coolDownCounter = other.coolDown;
        }
    }
    // Sent once the flags are set, so a handler that reads them sees the skill running.
    ZL_GameManager::getInstance().sendCommand("recalcUpgrades");
    return true;
}

void ZL_ActiveSkill::update(int elapsedTime) {
    if (!isIconInRow()) return;
    // The default picture; the cooling branch below replaces it while the cool-down lasts.
    showFrame(FRAME_READY);

    if (active) {
        button->setEnabled(false);
        autoTapStep(elapsedTime);
        durationCounter += elapsedTime;
        // Time beyond the end is dropped, not carried over: at 990 of 1000 ms, a frame of 16 ms
        // still starts the cool-down at 0.
        if (durationCounter >= duration) {
            durationCounter = 0;
            coolDownCounter = 0;
            active = false;
            coolingDown = true;
            showFrame(FRAME_COOLING);
            if (autoClick) {
                // The next run then waits a full interval before its first tap.
                m_clickCounter = 0;
                requestAutoTap(false);
            }
            ZL_GameManager::getInstance().sendCommand("recalcUpgrades");
        }
        // In the frame the running time ends the counter is back at 0, so
        // the dial shows full once more before the cool-down empties it.
        if (dialShown()) {
            drawCircle(remainingPercentage(durationCounter, duration));
            showFrame(FRAME_READY);
        }
    } else if (coolingDown) {
        coolDownCounter += elapsedTime;
        // A counter filled by a refresh or by creditTimeAway() also ends here, even with an
        // elapsedTime of 0.
        if (coolDownCounter >= coolDown) {
            durationCounter = 0;
            coolDownCounter = 0;
            coolingDown = false;
            // Hiding the dial also skips the block below, which would disable the button again.
            setDialShown(false);
            showFrame(FRAME_READY);
            button->setEnabled(true);
        }
        if (dialShown()) {
            drawCircle(remainingPercentage(coolDownCounter, coolDown));
            button->setEnabled(false);
            showFrame(FRAME_COOLING);
        }
    }
}

void ZL_ActiveSkill::autoTapStep(int elapsedTime) {
    if (!autoClick) return;
    m_clickCounter += elapsedTime;
    // At most one tap is requested per frame: with an interval of 66 ms, a frame of 200 ms asks
    // for one tap, not three.
    if (m_clickCounter >= m_clickInterval) {
        // The excess is dropped: never two taps closer than the interval.
        m_clickCounter = 0;
        requestAutoTap(true);
    }
}

void ZL_ActiveSkill::creditTimeAway(int64_t elapsed) {
    if (!coolingDown || elapsed <= 0) return;
    // 50000 + 3600000 with a cool-down of 60000 stops at 60000. The flags stay as they are, since
    // update() ends the cool-down.
    coolDownCounter = std::min<int64_t>(coolDownCounter + elapsed, coolDown);
}

std::string ZL_ActiveSkill::getFunctionalDesc() const {
    using qp::numberToString;
    // The first match wins, so the damage pair has to be tested before its two single cases. The
    // multipliers and chances are fractions: 0.5 reads as 50%.
    if (clicksPerSecond > 0) return "Automatic perform " + numberToString(clicksPerSecond) + " clicks/second";
    if (critChanceClick > 0) return numberToString(critChanceClick * 100) + "% chance for click to do critical damage";
    if (dpcIncreaseMult > 0 && dpsIncreaseMult > 0)
        return "Increase all dmg/click by " + numberToString(dpcIncreaseMult * 100) + "% and dmg/sec by " +
               numberToString(dpsIncreaseMult * 100) + "%";
    if (dpcIncreaseMult > 0) return "Increase all dmg/click by " + numberToString(dpcIncreaseMult * 100) + "%";
    if (dpsIncreaseMult > 0) return "Increase all dmg/sec by " + numberToString(dpsIncreaseMult * 100) + "%";
    if (gpcIncreaseMult > 0) return numberToString(gpcIncreaseMult * 100) + "% chance to find gold from clicks";
    if (refreshCoolDown) return "Refresh all active skills";
    return "";
}

void ZL_ActiveSkill::drawCircle(int32_t percentage) {
    if (percentage == m_lastPercentage) return;
    m_lastPercentage = percentage;
    qp::Graphics& g = m_dial->graphics();
    // The array below has slots up to 100, so a larger value is drawn directly; 0 or less leaves
    // the dial blank.
    if (percentage <= 0 || percentage > 100) {
        g.clear();
        if (percentage <= 0) return;
        drawSector(g, percentage);
        return;
    }
    // Every skill's dial passes through the same hundred pictures; each is
    // drawn (and triangulated) once and copied from then on.
    static std::array<std::unique_ptr<qp::Graphics>, 101> prepared;
    std::unique_ptr<qp::Graphics>& picture = prepared[static_cast<size_t>(percentage)];
    if (!picture) {
        picture = std::make_unique<qp::Graphics>();
        drawSector(*picture, percentage);
        // Called for its side effect: the triangles are made now, so each copy brings them along.
        picture->vertices();
    }
    g.copyFrom(*picture);
}

void ZL_ActiveSkill::drawSector(qp::Graphics& g, int32_t percentage) {
    g.lineStyle(1, DIAL_COLOR, DIAL_ALPHA);
    g.beginFill(DIAL_COLOR, DIAL_ALPHA);
    // 25 percent gives pi / 2, a quarter turn.
    ZL_Arc::drawArc(g, 0, 0, 0, 2 * std::numbers::pi * percentage / 100, DIAL_RADIUS, 1);
    g.endFill();
}

bool ZL_ActiveSkill::dialShown() const { return m_dialLayer->visible(); }

void ZL_ActiveSkill::setDialShown(bool shown) { m_dialLayer->setVisible(shown); }

bool ZL_ActiveSkill::isIconInRow() const {
    // With no hook set the answer is false, so update() does nothing.
    return ZL_Hooks::isIconInRow && ZL_Hooks::isIconInRow(*this);
}

void ZL_ActiveSkill::showFrame(int index) {
    if (clip->currentFrame() != index) clip->setCurrentFrame(index);
}
