/*
 * Builds one box of labels and buttons, then refills it for each skill. setContent writes the
 * texts, decides the button from the worker's level, the skill's locked flag and the gold, and
 * ends in resize, because the box's height follows its texts. A press of UNLOCK goes through the
 * skill's buy(): success has the play state recalculate and closes the dialog, failure offers the
 * shop and leaves it open. The two static functions write the effect text from a skill's fields or
 * its active skill's record and use no member of the dialog.
 */
#include "p_menuBar/ZL_BuyUpgradeSkillBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

// bg06_Box: 48 x 48 with a 12-pixel frame.
const qp::Rect BOX_GRID{12, 12, 24, 24};

constexpr double TITLE_TOP = 14;
constexpr double GAP = 6;
constexpr double PICTURE_SIZE = 24;  // a skill picture's design size

// A whole number as the game writes it.
std::string whole(double v) { return qp::numberToString(v); }

// A percentage cut to a whole number; a product that is whole in decimal
// counts as that number (0.29 gives 29).
std::string percent(double v) { return whole(ZL_Static::floorDecimal(v * 100)); }

}  // namespace

ZL_BuyUpgradeSkillBar::ZL_BuyUpgradeSkillBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_BuyUpgradeSkillBar::~ZL_BuyUpgradeSkillBar() = default;

// Later children stand above earlier ones, so the mask goes in before the panel and the box before
// the texts and buttons. Positions are left to resize, since they depend on texts that are still
// empty here.
void ZL_BuyUpgradeSkillBar::initSprite() {
    // Takes every touch outside the box and does nothing with it.
    m_mask = std::make_shared<qp::Quad>(ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT, 0x000000);
    m_mask->setAlpha(DIM_ALPHA);
    m_sprite->addChild(m_mask);

    m_panel = std::make_shared<qp::Sprite>();
    m_sprite->addChild(m_panel);
    m_box = std::make_shared<qp::NineSliceImage>(ZL_World::textureIfPresent("bg06_Box"), BOX_GRID);
    m_panel->addChild(m_box);

    m_title = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldFormat);
    m_panel->addChild(m_title);
    m_description = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontWhiteDesc);
    m_description->setWrapWidth(TEXT_WIDTH);
    m_panel->addChild(m_description);
    m_effect = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldDesc);
    m_effect->setWrapWidth(TEXT_WIDTH);
    m_panel->addChild(m_effect);
    m_price = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldFormat);
    m_panel->addChild(m_price);

    m_okButton = std::make_shared<qp::ui::Button>();
    m_okButton->setName("buttonOk");
    m_okButton->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    m_okButton->setLabel("UNLOCK");
    m_panel->addChild(m_okButton);

    m_closeButton = std::make_shared<qp::ui::Button>();
    m_closeButton->setName("buttonClose");
    m_closeButton->setSize(CLOSE_SIZE, CLOSE_SIZE);
    m_closeButton->setIcon(std::make_shared<qp::Image>(ZL_World::textureIfPresent("IconDel")));
    m_panel->addChild(m_closeButton);
}

void ZL_BuyUpgradeSkillBar::initListeners() {
    listen(*m_okButton, qp::Event::TRIGGERED, [this] { onOkButtonPressed(); });
    listen(*m_closeButton, qp::Event::TRIGGERED, [this] { hide(); });
}

void ZL_BuyUpgradeSkillBar::destroyListeners() {
}

// Neither scales nor places the picture; the resize at the end of setContent does. A null image
// just clears the old one.
void ZL_BuyUpgradeSkillBar::setImage(std::shared_ptr<qp::Image> image) {
    // The old picture has to leave its parent before the pointer is replaced, or the panel would
    // go on showing it beside the new one.
    if (m_image) m_image->removeFromParent();
    m_image = std::move(image);
    if (m_image && m_panel) {
        m_image->setName("image");
        m_image->setTouchable(false);
        m_panel->addChild(m_image);
    }
}

void ZL_BuyUpgradeSkillBar::setContent(const std::shared_ptr<ZL_Upgrade>& upgrade) {
    const std::shared_ptr<ZL_UpgradeSkill> skill = upgradeSkill;
    if (!skill || !m_panel) return;
    m_title->setText(skill->name);
    m_description->setText(skill->desc);
    m_effect->setText(getFunctionalDesc(*skill));
    m_price->setVisible(true);
    m_price->setText("Price : " + ZL_Static::convertNum(skill->price) + " G");
    // One button serves every skill, so a disabled or untouchable state left by the previous one
    // is cleared before the cases below set their own.
    m_okButton->setEnabled(true);
    m_okButton->setTouchable(true);

    // Without a worker the level counts as 0. A requirement of 10 is met at level 10 and not at 9.
    const double level = upgrade ? upgrade->level : 0;
    const bool levelTooLow = level < skill->requirement;
    // Placeholders hide what the skill is. The lock picture replaces the one the opener set, which
    // is why setImage comes before setContent: a later call would put the skill's own picture
    // back.
    if (levelTooLow) {
        m_price->setText("Requires Level " + std::to_string(skill->requirement));
        m_okButton->setEnabled(false);
        m_description->setText("");
        m_effect->setText("?????");
        m_title->setText("LOCKED");
        setImage(std::make_shared<qp::Image>(ZL_World::textureIfPresent("icon_skillLock")));
    }
    if (skill->locked) {
        m_okButton->setLabel("UNLOCK");
        m_okButton->setTouchable(true);
        // The level is tested again because this line overwrites the flag cleared above; otherwise
        // enough gold alone would enable the button below the required level. Gold equal to the
        // price is enough.
        m_okButton->setEnabled(ZL_Status::gold() >= skill->price && !levelTooLow);
    } else {
        m_price->setText("");
        m_okButton->setLabel("OBTAINED");
        // Keeps its enabled look and lets touches pass.
        m_okButton->setTouchable(false);
    }
    // Comes last, when the final texts give their heights and a swapped picture still needs its
    // scale and place.
    resize();
}

// Refills nothing: what appears is the result of the last setContent, even if level or gold has
// changed since.
void ZL_BuyUpgradeSkillBar::show() { m_sprite->setVisible(true); }

void ZL_BuyUpgradeSkillBar::hide() {
    m_sprite->setVisible(false);
    ZL_Sound::playClickSfx();
}

void ZL_BuyUpgradeSkillBar::resize() {
    if (!m_panel) return;
    m_mask->setPosition(0, 0);
    m_mask->setWidth(ZL_World::GAME_WIDTH);
    m_mask->setHeight(ZL_World::GAME_HEIGHT);

    // The columns come from fixed sizes: left is 12 + 4 = 16, the picture is 24 * 2 = 48 wide, and
    // the text starts at 16 + 48 + 6 = 70. With its wrap width of 180 it ends at 250, inside the
    // right inset at 256.
    const double left = FRAME + INSET;
    const double contentTop = TITLE_TOP + m_title->height() + GAP;
    const double pictureSide = PICTURE_SIZE * PICTURE_SCALE;
    const double textLeft = left + pictureSide + GAP;
    if (m_image) {
        m_image->setScale(PICTURE_SCALE);
        m_image->setPosition(left, contentTop);
    }
    m_description->setPosition(textLeft, contentTop);
    const double descHeight = m_description->text().empty() ? 0 : m_description->height();
    m_effect->setPosition(textLeft, contentTop + descHeight);
    // Keeps the price below the picture when the text is short: with contentTop at 40 the picture
    // ends at 88, and a text ending at 70 still gives 88.
    const double columnBottom = std::max(contentTop + pictureSide, m_effect->y() + m_effect->height());

    const double priceTop = columnBottom + GAP;
    m_price->setPosition(std::round((BOX_WIDTH - m_price->width()) / 2), priceTop);
    const double okTop = priceTop + m_price->height() + 2;
    m_okButton->setPosition(std::round((BOX_WIDTH - BUTTON_WIDTH) / 2), okTop);
    const double boxHeight = okTop + BUTTON_HEIGHT + INSET + FRAME;

    m_box->setSize(BOX_WIDTH, boxHeight);
    m_title->setPosition(std::round((BOX_WIDTH - m_title->width()) / 2), TITLE_TOP);
    // Reaches 4 units into the frame: x is 272 - 12 - 20 + 4 = 244, so the button ends 8 units
    // from the box's right edge, the same distance as its top from the box's top.
    m_closeButton->setPosition(BOX_WIDTH - FRAME - CLOSE_SIZE + 4, FRAME - 4);

    // Only the panel is scaled, so everything inside it is laid out in design units while the mask
    // outside it takes the screen's size. With a GAME_WIDTH of 800 and a scale of 2 the box covers
    // 544 and starts at 128.
    const double s = ZL_World::screenScale();
    m_panel->setScale(s);
    m_panel->setPosition(std::round((ZL_World::GAME_WIDTH - BOX_WIDTH * s) / 2),
                         std::round((ZL_World::GAME_HEIGHT - boxHeight * s) / 2));
}

void ZL_BuyUpgradeSkillBar::onOkButtonPressed() {
    // The local pointer keeps the same skill alive through the whole press, even if the command
    // sent below led to upgradeSkill being replaced.
    const std::shared_ptr<ZL_UpgradeSkill> skill = upgradeSkill;
    // A bought skill is never charged twice, whatever the button showed.
    if (!skill || !skill->locked) return;
    if (skill->buy()) {
        ZL_AnalyticManager::getInstance().trackEvent("Unlocked Skill", "Unlock " + skill->name);
        if (m_gameState) m_gameState->doSomething("recalcUpgrades");
        // The dialog is not refilled after a purchase, so these three calls repeat what setContent
        // writes for a bought skill.
        m_okButton->setLabel("OBTAINED");
        m_okButton->setTouchable(false);
        m_price->setText("");
        hide();
        ZL_Sound::playBuySfx();
        if (ZL_Status::allUpgradeSkillsOpened()) ZL_Status::showPortal = true;
    } else {
        // A false from buy() is treated as a lack of gold. This dialog stays open and its skill
        // stays set.
        ZL_Static::showWarning(SHORT_OF_GOLD, "openShop", "", "SHOP");
        ZL_Sound::playDeniedSfx();
    }
}

std::string ZL_BuyUpgradeSkillBar::getTimeString2(double ms) {
    // Fractions of a second are dropped: 90500 ms becomes 90 s and reads "1 minute(s) 30
    // second(s)".
    const int32_t t = qp::toInt32(ms);
    const int32_t s = t / 1000;
    const int32_t h = s / 3600, m = (s % 3600) / 60, n = s % 60;
    std::string text;
    auto part = [&text](int32_t v, const char* unit) {
        // Skipping empty parts here also keeps the spaces right: 3605000 ms gives "1 hour(s) 5
        // second(s)". A negative time leaves every part out and gives "".
        if (v <= 0) return;
        if (!text.empty()) text += " ";
        text += std::to_string(v) + unit;
    };
    part(h, " hour(s)");
    part(m, " minute(s)");
    part(n, " second(s)");
    return text;
}

std::string ZL_BuyUpgradeSkillBar::getFunctionalDesc(const ZL_UpgradeSkill& skill) {
    if (skill.activeSkill) {
        const ZL_XmlRecord& r = skill.activeSkill->xml();
        double d = r.number("duration"), c = r.number("coolDown");
        // clicksPerSecond counts only when autoClick is 1; otherwise the rate of 0 lets the later
        // kinds be tried.
        const double rate = qp::toInt32(r.number("autoClick")) == 1 ? qp::toInt32(r.number("clicksPerSecond")) : 0;
        const double crit = r.number("critChanceClickIncrease");
        const double dpcMult = r.number("dpcIncreaseMult"), dpsMult = r.number("dpsIncreaseMult");
        const double gpcMult = r.number("gpcIncreaseMult");
        const bool refresh = qp::toInt32(r.number("refreshCoolDown")) == 1;
        double bonus = 0;
        const auto& bonuses = ZL_Status::collectibleBonusActiveSkill;
        // The bonus is looked up by the active skill's id; it lengthens the duration and shortens
        // the cool down.
        if (auto it = bonuses.find(skill.activeSkill->id); it != bonuses.end()) {
            d += it->second.duration;
            c -= it->second.cooldown;
            bonus = it->second.bonusValue;
        }
        const std::string D = getTimeString2(d), C = "\nCool Down : " + getTimeString2(c);
        // The bonus is added to the fraction before it becomes a percentage: 0.2 with a bonus of
        // 0.05 reads 25.
        auto p = [bonus](double v) { return qp::numberToString((v + bonus) * 100); };
        // The first kind that matches gives the whole text. The tests use the record's own values,
        // so a bonus alone never brings up a kind the record lacks.
        if (rate > 0) return "\nAutomatic perform " + qp::numberToString(rate + bonus) + " clicks/second for " + D + C;
        if (crit > 0) return "\n" + p(crit) + "% chance for click to do critical damage for " + D + C;
        // Has to stand before the two single tests, or a skill raising both would mention only its
        // click damage. The same bonus goes into both figures.
        if (dpcMult > 0 && dpsMult > 0)
            return "\nIncrease all dmg/click by " + p(dpcMult) + "% and dmg/sec by " + p(dpsMult) + "% for " + D + C;
        if (dpcMult > 0) return "\nIncrease all dmg/click by " + p(dpcMult) + "% for " + D + C;
        if (dpsMult > 0) return "\nIncrease all dmg/sec by " + p(dpsMult) + "% for " + D + C;
        if (gpcMult > 0) return "\n" + p(gpcMult) + "% chance to find gold from clicks for " + D + C;
        if (refresh) return "\nRefresh all active skills" + C;
        return "";
    }
    struct Line {
        double value;
        const char* text;
        bool percentage;
    };
    // The order here is the order of the lines in the dialog. The flag marks values stored as
    // fractions, where 0.5 means 50%.
    const Line lines[] = {
        {skill.dpsIncrease, "\nIncrease DPS by ", false},
        {skill.dpsIncreaseMult, "\nIncrease DPS by ", true},
        {skill.dpsIncreaseMultAll, "\nIncrease All DPS by ", true},
        {skill.gpsIncrease, "\nIncrease GPS by ", false},
        {skill.gpsIncreaseMult, "\nIncrease GPS by ", true},
        {skill.gpsIncreaseMultAll, "\nIncrease All GPS by ", true},
        {skill.dpcIncrease, "\nIncrease DPC by ", false},
        {skill.dpcIncreaseMult, "\nIncrease DPC by ", true},
        {skill.dpcIncreaseMultByDps, "\nIncrease DPC by DPS for ", true},
        {skill.gpcIncrease, "\nIncrease GPC by ", false},
        {skill.gpcIncreaseMult, "\nIncrease GPC by ", true},
        {skill.critChanceIncrease, "\nIncrease Critical Chance by ", true},
        {skill.critDamageIncrease, "\nIncrease Critical Damage by ", true},
        {skill.critChanceClickIncrease, "\nIncrease Click Critical Chance by ", true},
        {skill.critDamageClickIncrease, "\nIncrease Click Critical Damage by ", true},
        {skill.goldGainedMult, "\nIncrease Gold Gained by ", true},
        {skill.treasureChance, "\nIncrease Find Item Chance by ", true},
    };
    std::string text;
    for (const Line& line : lines) {
        // Written as a negated test so that NaN is skipped along with zero and negative values.
        if (!(line.value > 0)) continue;
        text += line.text;
        // Flat amounts are cut down, not rounded: 12.7 reads 12, and one between 0 and 1 still
        // gets its line, with a 0.
        text += line.percentage ? percent(line.value) + "%" : whole(std::floor(line.value));
    }
    return text;
}
