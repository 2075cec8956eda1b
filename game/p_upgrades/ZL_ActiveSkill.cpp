#include "p_upgrades/ZL_ActiveSkill.h"

#include "qp/core/Numbers.h"

ZL_ActiveSkill::ZL_ActiveSkill(ZL_XmlRecordPtr xml) : m_xml(std::move(xml)) {
    id = m_xml->text("id");
    name = m_xml->text("name");
    textureName = m_xml->text("textureName");
    readRecord();
    reset();
}

void ZL_ActiveSkill::readRecord() {
    const ZL_XmlRecord& r = *m_xml;
    dpsIncreaseMult = r.number("dpsIncreaseMult");
    gpsIncreaseMult = r.number("gpsIncreaseMult");
    dpcIncreaseMult = r.number("dpcIncreaseMult");
    gpcIncreaseMult = r.number("gpcIncreaseMult");
    critChanceClick = r.number("critChanceClickIncrease");
    goldGainedDensityMult = r.number("goldGainedDensityMult");
    goldGainedMult = r.number("goldGainedMult");
    treasureChance = r.number("treasureChance");
    autoClick = qp::toInt32(r.number("autoClick")) == 1;
    refreshCoolDown = qp::toInt32(r.number("refreshCoolDown")) == 1;
    if (autoClick) {
        clicksPerSecond = qp::toInt32(r.number("clicksPerSecond"));
        // The start-up checks refuse 0 taps per second for an automatic skill.
        if (clicksPerSecond > 0) m_clickInterval = qp::toInt32(1000.0 / clicksPerSecond);
    }
    duration = qp::toInt32(r.number("duration"));
    coolDown = qp::toInt32(r.number("coolDown"));
}

void ZL_ActiveSkill::reset() {
    durationCounter = 0;
    coolDownCounter = 0;
    m_clickCounter = 0;
    locked = true;
    active = false;
    coolingDown = false;
}

void ZL_ActiveSkill::update(int) {
    // Completed with the worker/skill/artifact rules. Until the icon exists
    // it is never in the skill row, and a skill off the row does not advance.
}
