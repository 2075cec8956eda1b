#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "p_static/ZL_XmlRecord.h"

namespace qp {
class Graphics;
class MovieClip;
class Shape;
class Sprite;
namespace ui {
class Button;
}
}  // namespace qp
class ZL_CustomSprite;
struct ZL_ActiveSkillBonus;

// A timed skill that the player taps, granted by a bought passive skill:
// it runs for `duration`, then cools down for `coolDown`. Each granting
// worker builds its own instance from the `activeSkill` record; ZL_Status
// registers the first instance of each id and ticks the registered ones.
//
// Its icon lives as long as the skill and is what the play screen's
// active-skill row shows: a property-carrying sprite (entry "skill" holds a
// ZL_ActiveSkill* back to this skill) with, bottom to top, a 30 x 30 touch
// button centred on the origin, the two-frame clip of `textureName` (frame
// index 0 while cooling down, 1 otherwise) and the cool-down dial, clipped
// to the 20 x 20 square around the origin.
//
// The skill's timers stand still while its icon is not in the row
// (ZL_Hooks::isIconInRow). The counters are 64-bit: time away is
// credited to them, and weeks of it would not fit into 32-bit milliseconds.
class ZL_ActiveSkill {
public:
    // Reads the record without any artifact bonus, builds the icon, then
    // reset().
    explicit ZL_ActiveSkill(ZL_XmlRecordPtr xml);
    ~ZL_ActiveSkill();
    ZL_ActiveSkill(const ZL_ActiveSkill&) = delete;
    ZL_ActiveSkill& operator=(const ZL_ActiveSkill&) = delete;

    // Counters 0, locked, neither running nor cooling down, button enabled,
    // dial hidden.
    void reset();
    // Starts a ready skill (neither running nor cooling down) and returns
    // true; otherwise false, and nothing changes. Reloads the values first;
    // a refreshing skill ends the cool-down of the other registered skills
    // whose icons are in the row. Sends "recalcUpgrades" to the current
    // game state.
    bool activate();
    // Reloads the values from the record and adds what the equipped
    // artifacts give this skill (ZL_Status::collectibleBonusActiveSkill).
    // The running time and the cool-down never go below 1 ms and an
    // automatic skill keeps at least 1 tap per second, whatever the bonus.
    void recalc();
    // One frame of the skill: timers, automatic taps and the dial; nothing
    // while its icon is not in the row, so the timers stand still.
    // ZL_Status::update calls it for every registered skill.
    void update(int elapsedTime);
    // Time away (ms) credited to a cooling skill, never past its cool-down:
    // the skill is then ready on its next update. Nothing for a skill that
    // is not cooling down or for a span that is not positive.
    void creditTimeAway(int64_t elapsed);
    // The tooltip's one-line effect text, from the values of the last
    // recalc; "" for a skill that none of the texts describes.
    std::string getFunctionalDesc() const;
    // Redraws the dial as a sector covering `percentage` of a full turn,
    // clockwise from 3 o'clock; unchanged when it equals the last one drawn.
    void drawCircle(int32_t percentage);

    std::string id, name, textureName;
    int32_t duration = 0, coolDown = 0;
    // Milliseconds elapsed in the running time and in the cool-down.
    int64_t durationCounter = 0, coolDownCounter = 0;
    double dpsIncreaseMult = 0, gpsIncreaseMult = 0, dpcIncreaseMult = 0, gpcIncreaseMult = 0, critChanceClick = 0,
           goldGainedMult = 0, treasureChance = 0, goldGainedDensityMult = 0;
    bool autoClick = false;
    // 0 for a skill without automatic taps.
    int32_t clicksPerSecond = 0;
    bool refreshCoolDown = false;
    bool locked = true, active = false, coolingDown = false;

    // The icon. `sprite` is what the row adds; `button` takes the touches.
    std::shared_ptr<ZL_CustomSprite> sprite;
    std::shared_ptr<qp::ui::Button> button;
    std::shared_ptr<qp::MovieClip> clip;

    // Milliseconds between automatic taps: 1000 / clicksPerSecond, cut.
    int32_t clickInterval() const { return m_clickInterval; }
    // The dial's clipping container (hidden while no dial shows) and its shape.
    qp::Sprite& dialLayer() const { return *m_dialLayer; }
    qp::Shape& dial() const { return *m_dial; }
    bool dialShown() const;
    // The percentage the dial was last drawn with; 0 at first.
    int32_t lastDrawnPercentage() const { return m_lastPercentage; }

    const ZL_XmlRecord& xml() const { return *m_xml; }

    // The dial's sector: radius and colour (drawn at alpha 0.5, outline too).
    static constexpr double DIAL_RADIUS = 50;
    static constexpr uint32_t DIAL_COLOR = 0xFFCC00;

private:
    // The record's numbers, read once: records do not change after loading.
    struct RecordValues {
        double dpsIncreaseMult = 0, gpsIncreaseMult = 0, dpcIncreaseMult = 0, gpcIncreaseMult = 0,
               critChanceClick = 0, goldGainedDensityMult = 0, goldGainedMult = 0, treasureChance = 0, autoClick = 0,
               refreshCoolDown = 0, clicksPerSecond = 0, duration = 0, coolDown = 0;
    };
    void readRecord();
    // The record's values plus `bonus` (none in the constructor).
    void readValues(const ZL_ActiveSkillBonus* bonus);
    void buildIcon();
    void autoTapStep(int elapsedTime);
    bool isIconInRow() const;
    // 0 is the cooling picture, 1 the ready/running one.
    void showFrame(int index);
    void setDialShown(bool shown);
    static void drawSector(qp::Graphics& g, int32_t percentage);

    ZL_XmlRecordPtr m_xml;
    RecordValues m_record;
    int32_t m_clickInterval = 100;
    int64_t m_clickCounter = 0;
    int32_t m_lastPercentage = 0;
    std::shared_ptr<qp::Sprite> m_dialLayer;
    std::shared_ptr<qp::Shape> m_dial;
};
