#pragma once
#include <cstdint>
#include <string>

#include "p_static/ZL_XmlRecord.h"

// A timed skill that the player taps, granted by a bought passive skill:
// it runs for `duration`, then cools down for `coolDown`. Each granting
// worker builds its own instance from the `activeSkill` record; ZL_Status
// registers the first instance of each id.
//
// TODO(active-skill row): the icon (a property-carrying sprite with its
// touch button, the frame animation of `textureName` and the cool-down
// dial) is built here once the property sprite and the UI kit's button exist;
// construction and reset() then also set up and clear it.
class ZL_ActiveSkill {
public:
    // Reads the record without any artifact bonus, then reset().
    explicit ZL_ActiveSkill(ZL_XmlRecordPtr xml);
    ZL_ActiveSkill(const ZL_ActiveSkill&) = delete;
    ZL_ActiveSkill& operator=(const ZL_ActiveSkill&) = delete;

    // Counters 0, locked, neither running nor cooling down.
    void reset();
    // One frame of the skill: timers, automatic taps and the dial; nothing
    // while its icon is not in the in-game skill row, so the timers stand
    // still. ZL_Status::update calls it for every registered skill.
    // Completed with the worker/skill/artifact rules.
    void update(int elapsedTime);

    std::string id, name, textureName;
    int32_t duration = 0, coolDown = 0;
    int32_t durationCounter = 0, coolDownCounter = 0;
    double dpsIncreaseMult = 0, gpsIncreaseMult = 0, dpcIncreaseMult = 0, gpcIncreaseMult = 0, critChanceClick = 0,
           goldGainedMult = 0, treasureChance = 0, goldGainedDensityMult = 0;
    bool autoClick = false;
    // 0 for a skill without automatic taps.
    int32_t clicksPerSecond = 0;
    bool refreshCoolDown = false;
    bool locked = true, active = false, coolingDown = false;

    // Milliseconds between automatic taps: 1000 / clicksPerSecond, cut.
    int32_t clickInterval() const { return m_clickInterval; }

    const ZL_XmlRecord& xml() const { return *m_xml; }

private:
    void readRecord();

    ZL_XmlRecordPtr m_xml;
    int32_t m_clickInterval = 100;
    int32_t m_clickCounter = 0;
    int32_t m_lastPercentage = 0;
};
