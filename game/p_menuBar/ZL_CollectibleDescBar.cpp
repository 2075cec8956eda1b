/*
 * Shows one artifact in detail: name and level in a header, its card tile, an experience bar, the
 * description and an area for its effects. buildDescription() has to run first, since fill() and
 * clear() write to the children it creates without checking them. After fill() or clear(),
 * layoutDescription() puts everything in place, because the level text's position, its plate and
 * the bar's fill depend on the new contents. The effect area is rebuilt at each fill, and
 * m_effectLines keeps its texts as plain strings for effectLines().
 */
#include "p_menuBar/ZL_CollectibleDescBar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardTile.h"
#include "p_menuBar/ZL_LevelPlate.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

// bar_Empty is 200 x 10 with a 3-pixel rim, bar_Fill 196 x 6 with a 2-pixel one.
const qp::Rect TRACK_GRID{3, 3, 194, 4};
// Each grid is the middle part that stretches, with the rim around it keeping its thickness: 2 +
// 192 + 2 = 196 across and 2 + 2 + 2 = 6 down.
const qp::Rect FILL_GRID{2, 2, 192, 2};

// The caption "EXP" and the bar beside the tile, the description under it.
constexpr double BAR_TOP = ZL_CollectibleDescBar::TILE_TOP + 14;
constexpr double DESC_TOP = BAR_TOP + ZL_CollectibleDescBar::BAR_HEIGHT + 4;

std::string whole(double v) { return qp::numberToString(ZL_Static::floorDecimal(v)); }

std::shared_ptr<qp::ui::Label> makeLabel(const std::string& name, const qp::TextFormat& format) {
    auto label = std::make_shared<qp::ui::Label>("", format);
    label->setName(name);
    return label;
}

}  // namespace

ZL_CollectibleDescBar::ZL_CollectibleDescBar(Parent parent, ZL_GameState* gameState, const Metrics& metrics)
    : ZL_MenuBar(std::move(parent), gameState), m_metrics(metrics) {}

// ------------------------------------------------------------ texts

std::string ZL_CollectibleDescBar::flatText(double value) {
    // Cut to two decimals before the number is formatted: 3.456 becomes 345, then 3.45.
    return "+" + ZL_Static::convertNum(ZL_Static::floorDecimal(value * 100) / 100);
}

// The value is a fraction of one, and the percentage is cut to two decimals, not rounded up:
// 0.12345 becomes 12.345, then 1234, then "+12.34%".
std::string ZL_CollectibleDescBar::percentText(double value) {
    const double q = value * 100;
    return "+" + qp::numberToString(ZL_Static::floorDecimal(q * 100) / 100) + "%";
}

// Splits a duration into hours, minutes and seconds and leaves out the parts that are zero:
// 3725000 gives "1 hour 2 min 5 sec", 7200000 gives "2 hour". The sign is dropped. Less than a
// second, or a value that is not finite, gives an empty text.
std::string ZL_CollectibleDescBar::clockText(double ms) {
    if (!std::isfinite(ms)) return "";
    // Whole milliseconds in 64 bits: a bonus of many days stays exact.
    const double size = std::trunc(std::fabs(ms));
    // Converting a double beyond the 64-bit range is undefined in C++, so sizes from 9.2e18 up
    // become INT64_MAX before any conversion takes place.
    const int64_t t = size < 9.2e18 ? static_cast<int64_t>(size) : INT64_MAX;
    const int64_t hours = t / 3600000, minutes = t % 3600000 / 60000, seconds = t % 60000 / 1000;
    std::string text;
    auto part = [&text](int64_t n, const char* word) {
        if (n <= 0) return;
        if (!text.empty()) text += " ";
        text += std::to_string(n) + word;
    };
    part(hours, " hour");
    part(minutes, " min");
    part(seconds, " sec");
    return text;
}

// Keeps fractions and never splits into minutes, unlike clockText(): 1500 gives "1.5 second" and
// 90000 gives "90 second".
std::string ZL_CollectibleDescBar::secondsText(double ms) { return qp::numberToString(ms / 1000) + " second"; }

// Refreshes the artifact's computed fields before reading them, which is why it takes a non-const
// reference. A caller therefore need not have calculated them beforehand.
std::vector<ZL_CollectibleDescBar::StatRow> ZL_CollectibleDescBar::statRows(ZL_Collectible& collectible) {
    collectible.calculateVariables();
    struct Stat {
        double value;
        const char* icon;
        const char* name;
        bool percent;
    };
    // The order here is the order of the rows on screen. Damage per second and per click each have
    // a flat and a percent entry, so an artifact with both gets two rows of the same name, such as
    // "+5" and "+10%".
    const Stat stats[] = {
        {collectible.dpsIncrease, "icon_AttribDmgsec", "Dmg/Sec", false},
        {collectible.dpsIncreaseMult, "icon_AttribDmgsec", "Dmg/Sec", true},
        {collectible.dpcIncrease, "icon_AttribDmgclick", "Dmg/Click", false},
        {collectible.dpcIncreaseMult, "icon_AttribDmgclick", "Dmg/Click", true},
        {collectible.critChanceClickIncrease, "icon_AttribDmgclick", "Crit Chance", true},
        {collectible.goldGainedMult, "icon_AttribGold", "Gold", true},
        {collectible.goldGainedPerClickMult, "icon_AttribGold", "Gold/Click", true},
    };
    std::vector<StatRow> rows;
    for (const Stat& s : stats) {
        // Only an exact zero drops the row; a negative value would still be listed.
        if (s.value == 0) continue;
        rows.push_back({s.icon, s.name, s.percent ? percentText(s.value) : flatText(s.value)});
    }
    return rows;
}

// Joins up to three lines: duration, cooldown and one effect. The artifact says how large the
// bonus is, while the skill's own fields decide which effect the amount is named after.
std::string ZL_CollectibleDescBar::skillBonusText(const ZL_Collectible& collectible, const ZL_ActiveSkill& skill,
                                                  bool clock) {
    // One choice of format serves both the duration and the cooldown line, so the two cannot
    // differ in style.
    std::string (*duration)(double) = clock ? &clockText : &secondsText;
    std::vector<std::string> lines;
    if (collectible.bonusDuration > 0) lines.push_back("Duration +" + duration(collectible.bonusDuration));
    if (collectible.bonusCooldown > 0) lines.push_back("Cool Down -" + duration(collectible.bonusCooldown));
    const double v = collectible.bonusActiveSkillValue;
    if (v > 0) {
        // The bonus as a whole percentage, with any fraction cut: 0.25 gives "25%" and 0.129 gives
        // "12%".
        const std::string p = whole(v * 100) + "%";
        struct Effect {
            double field;
            const char* text;
        };
        const Effect effects[] = {
            {skill.dpsIncreaseMult, "Dmg/Sec +"},       {skill.gpsIncreaseMult, "Gold/Sec +"},
            {skill.dpcIncreaseMult, "Dmg/Click +"},     {skill.gpcIncreaseMult, "Gold/Click +"},
            {skill.critChanceClick, "Crit Chance +"},   {skill.goldGainedMult, "Gold Payment +"},
            {skill.treasureChance, "Treasure Chance +"}, {skill.goldGainedDensityMult, "Gold Layer +"},
        };
        // A clicking skill takes the bonus as a plain number, so 5 reads "Click/Sec +5" where the
        // other effects would read 500%. This test comes first, so such a skill shows no other
        // effect even if it has one.
        if (skill.clicksPerSecond > 0) {
            lines.push_back("Click/Sec +" + qp::numberToString(v));
        } else {
            // The first effect the skill has wins, so the order of the table matters for a skill
            // with several. A skill with none of them gets no effect line.
            for (const Effect& e : effects) {
                // Written as a negated comparison so that a NaN field is passed over as well.
                if (!(e.field > 0)) continue;
                lines.push_back(e.text + p);
                break;
            }
        }
    }
    std::string text;
    // The break goes before each line but the first, so the text neither starts nor ends with one.
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// ------------------------------------------------------------ display

std::shared_ptr<qp::ui::Button> ZL_CollectibleDescBar::makeButton(const std::string& name, const std::string& icon,
                                                                  const std::string& caption) {
    auto button = std::make_shared<qp::ui::Button>();
    button->setName(name);
    button->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    auto picture = std::make_shared<qp::Image>(ZL_World::texture(icon));
    picture->setName("icon");
    picture->setTouchable(false);
    // A missing icon has no height to centre by, so 22 is used in its place.
    const double side = picture->texture() ? picture->height() : 22;
    picture->setPosition(4, std::round((BUTTON_HEIGHT - side) / 2));
    button->addChild(picture);
    auto label = std::make_shared<qp::ui::Label>(caption, ZL_Static::bitmapFontGoldFormat);
    label->setPosition(29, std::round((BUTTON_HEIGHT - 12) / 2));
    button->addLabel("labelName", label);
    return button;
}

// The order of the addChild calls is the drawing order: the optional frame lies at the back, then
// the title strip and the level plate, with the texts above them. Positions are left to
// layoutDescription(), which knows the width.
void ZL_CollectibleDescBar::buildDescription(const std::shared_ptr<qp::Sprite>& content,
                                             const std::shared_ptr<qp::DisplayObject>& frame) {
    m_content = content;
    m_content->setName("content");
    if (frame) m_content->addChild(frame);
    m_titleStrip = std::make_shared<qp::Image>(ZL_World::texture("bg_TitleBuild"));
    m_titleStrip->setTouchable(false);
    m_content->addChild(m_titleStrip);
    m_levelPlate = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg_LevelBuild"), ZL_LevelPlate::GRID);
    m_levelPlate->setTouchable(false);
    m_content->addChild(m_levelPlate);
    m_labelName = makeLabel("labelName", ZL_Static::bitmapFontUpgradeNameFormat);
    m_content->addChild(m_labelName);
    m_labelLevel = makeLabel("labelLevel", ZL_Static::bitmapFontGoldRightFormat);
    m_content->addChild(m_labelLevel);

    m_tileLayer = std::make_shared<qp::Sprite>();
    m_tileLayer->setName("tileLayer");
    m_tileLayer->setTouchable(false);
    // Only this layer is scaled. The tile inside keeps its own units, and the texts and the bar
    // beside it stay at normal size.
    m_tileLayer->setScale(m_metrics.tileScale);
    m_content->addChild(m_tileLayer);

    m_labelExp = makeLabel("labelExp", ZL_Static::bitmapFontGoldFormat);
    m_content->addChild(m_labelExp);
    m_expTrack = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bar_Empty"), TRACK_GRID);
    m_expTrack->setName("expTrack");
    m_expTrack->setTouchable(false);
    m_expTrack->setSize(m_metrics.barWidth, BAR_HEIGHT);
    m_content->addChild(m_expTrack);
    m_expFill = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bar_Fill"), FILL_GRID);
    m_expFill->setName("expFill");
    m_expFill->setTouchable(false);
    // No width yet: the filled share is known only once layoutDescription() has an artifact to
    // read.
    m_expFill->setSize(0, BAR_HEIGHT - 2 * BAR_INSET);
    m_content->addChild(m_expFill);

    m_labelDesc = makeLabel("labelDesc", ZL_Static::bitmapFontWhiteDesc);
    m_labelDesc->setWrapWidth(m_metrics.barWidth);
    m_content->addChild(m_labelDesc);

    m_effectArea = std::make_shared<qp::Sprite>();
    m_effectArea->setName("effectArea");
    m_effectArea->setTouchable(false);
    m_content->addChild(m_effectArea);
    // Comes last because it writes to the labels, the bar and the effect area made above.
    clear();
}

void ZL_CollectibleDescBar::removeTile() {
    if (!m_tile) return;
    ZL_CardTile::discard(m_tile);
    m_tile.reset();
}

// The artifact must not be null: build() would accept that, but the texts below read it directly.
// Call layoutDescription() afterwards, as the level text has a new width and the bar a new share.
void ZL_CollectibleDescBar::fill(const std::shared_ptr<ZL_Collectible>& collectible) {
    // The old tile goes first; once m_tile points to the new one, nothing here could take the old
    // clip off the clock.
    removeTile();
    m_effectArea->removeChildren();
    m_effectLines.clear();
    m_tile = ZL_CardTile::build(collectible, m_tileLayer.get(), ZL_CardTile::Variant::Basic);
    // Not a stash tile: nothing that looks for tiles by name finds it.
    m_tile->setName("cardTile");
    m_tile->setTouchable(false);
    // build() leaves the background playing, so a panel that is hidden or has no sprite stops it
    // here. It then rests until setTilePlaying(true) is called.
    setTilePlaying(m_sprite && m_sprite->visible());

    m_labelName->setText(collectible->name);
    m_labelLevel->setText("LVL " + qp::numberToString(collectible->level) + " / " +
                          std::to_string(collectible->maxLevel));
    m_labelDesc->setText(collectible->desc);
    m_labelExp->setText("EXP");
    m_collectible = collectible;
    buildEffectArea(*collectible);
    m_expTrack->setVisible(true);
    m_expFill->setVisible(true);
}

// Dropping m_collectible also matters to the bar: the next layoutDescription() finds no artifact
// and gives the fill no width.
void ZL_CollectibleDescBar::clear() {
    m_labelName->setText("");
    m_labelLevel->setText("");
    m_labelDesc->setText("");
    m_labelExp->setText("");
    removeTile();
    m_effectArea->removeChildren();
    m_effectLines.clear();
    m_expTrack->setVisible(false);
    m_expFill->setVisible(false);
    m_collectible.reset();
}

// A bonus skill rules out the stat rows, even when the artifact has stats that are not zero. The
// fields are calculated here because the skill branch takes the artifact as const and cannot do
// it; statRows() repeats the step since it can be called alone.
void ZL_CollectibleDescBar::buildEffectArea(ZL_Collectible& collectible) {
    collectible.calculateVariables();
    if (!collectible.bonusActiveSkillId.empty()) buildSkillBonus(collectible);
    else buildStatRows(collectible);
}

void ZL_CollectibleDescBar::buildSkillBonus(const ZL_Collectible& collectible) {
    const std::shared_ptr<ZL_ActiveSkill> skill = ZL_Status::findActiveSkill(collectible.bonusActiveSkillId);
    // An id that matches no skill leaves the effect area and m_effectLines empty; the stat rows do
    // not step in.
    if (!skill) return;
    const double width = m_metrics.rowWidth;
    // Added first so it lies under the icon and texts, with the height that just holds the icon.
    // The real height is set at the end, when the text has been measured.
    auto backdrop = std::make_shared<qp::Quad>(width, BONUS_ICON + 2 * BONUS_PADDING, BONUS_BACKDROP_COLOR);
    backdrop->setName("bonusBackdrop");
    m_effectArea->addChild(backdrop);
    // The second picture of the skill's icon is its look when ready.
    const std::vector<qp::TexturePtr> frames =
        skill->textureName.empty() ? std::vector<qp::TexturePtr>{} : ZL_World::textures(skill->textureName);
    // With fewer than two pictures the icon has no texture. The texts keep their place all the
    // same, as textX is worked out from constants.
    auto icon = std::make_shared<qp::Image>(frames.size() > 1 ? frames[1] : nullptr);
    icon->setName("bonusIcon");
    icon->setPosition(BONUS_PADDING, BONUS_PADDING);
    m_effectArea->addChild(icon);
    const double textX = BONUS_PADDING + BONUS_ICON + ICON_GAP;
    auto name = makeLabel("bonusName", ZL_Static::bitmapFontGoldFormat);
    name->setText(skill->name);
    name->setPosition(textX, BONUS_PADDING);
    m_effectArea->addChild(name);
    auto lines = makeLabel("bonusLines", ZL_Static::bitmapFontWhiteDesc);
    // What is left of the row after the icon column and the right padding. It is set before the
    // height is read, because wrapping decides how many lines there are.
    lines->setWrapWidth(width - textX - BONUS_PADDING);
    m_effectArea->addChild(lines);
    lines->setText(skillBonusText(collectible, *skill, clockDurations()));
    lines->setPosition(textX, BONUS_PADDING + ROW_HEIGHT - 2);
    // An empty text counts as ending at 0, so the backdrop keeps its icon height; a longer text
    // stretches it to its last line plus the padding.
    const double bottom = lines->text().empty() ? 0 : lines->y() + lines->height();
    backdrop->setHeight(std::max(BONUS_ICON + 2 * BONUS_PADDING, bottom + BONUS_PADDING));
    m_effectLines.push_back(skill->name);
    // The bonus lines go in as one entry with its line breaks, so a skill bonus gives at most two
    // entries.
    if (!lines->text().empty()) m_effectLines.push_back(lines->text());
}

// Stacks the rows from the top, each ROW_HEIGHT below the one before: the third starts at 2 *
// ROW_HEIGHT. With no stats the area stays empty.
void ZL_CollectibleDescBar::buildStatRows(ZL_Collectible& collectible) {
    const double width = m_metrics.rowWidth;
    double y = 0;
    for (const StatRow& r : statRows(collectible)) {
        auto row = std::make_shared<qp::Sprite>();
        row->setName("statRow");
        row->setY(y);
        auto icon = std::make_shared<qp::Image>(ZL_World::texture(r.icon));
        icon->setName("icon");
        row->addChild(icon);
        auto name = makeLabel("labelStat", ZL_Static::bitmapFontGoldFormat);
        name->setText(r.name);
        name->setPosition(ROW_HEIGHT + ICON_GAP, 2);
        row->addChild(name);
        auto value = makeLabel("labelValue", ZL_Static::bitmapFontWhiteRightFormat);
        value->setText(r.value);
        // Right-aligned by the measured width, so the text has to be set before this.
        value->setPosition(std::round(width - value->width()), 2);
        row->addChild(value);
        m_effectArea->addChild(row);
        m_effectLines.push_back(r.name + " " + r.value);
        y += ROW_HEIGHT;
    }
}

std::vector<std::string> ZL_CollectibleDescBar::effectLines() const { return m_effectLines; }

// Can be called again after each change of width or contents, and does nothing until
// buildDescription() has run.
void ZL_CollectibleDescBar::layoutDescription(double width) {
    if (!m_content) return;
    m_width = width;
    if (m_titleStrip->texture()) {
        m_titleStrip->setWidth(width);
        m_titleStrip->setPosition(0, HEADER_TOP);
    }
    m_labelName->setPosition(MARGIN, TEXT_TOP);
    m_labelLevel->setPosition(std::round(width - MARGIN - m_labelLevel->width()), TEXT_TOP);
    ZL_LevelPlate::fit(*m_levelPlate, *m_labelLevel, width, MARGIN, HEADER_TOP);

    m_tileLayer->setPosition(MARGIN, TILE_TOP);
    const double column = textColumn();
    m_labelExp->setPosition(column, TILE_TOP);
    m_expTrack->setPosition(column, BAR_TOP);
    m_expTrack->setSize(m_metrics.barWidth, BAR_HEIGHT);
    m_labelDesc->setPosition(column, DESC_TOP);
    m_effectArea->setPosition(column, m_metrics.effectTop);

    // The fill runs inside the track's rim; a level below the maximum with
    // no target to reach shows an empty bar.
    const double inner = m_metrics.barWidth - 2 * BAR_INSET;
    double part = 0;
    if (m_collectible) {
        const ZL_Collectible& c = *m_collectible;
        // At the maximum level the bar is full whatever the experience. Below it, 30 of 120 gives
        // 0.25, and 150 of 120 is held at 1 so the fill cannot run past the track. The tests on
        // nextExp and the quotient keep out a division by zero and a NaN, which clamp would let
        // through.
        if (c.level >= c.maxLevel) part = 1;
        else if (c.nextExp > 0 && std::isfinite(c.exp / c.nextExp)) part = std::clamp(c.exp / c.nextExp, 0.0, 1.0);
    }
    m_expFill->setPosition(column + BAR_INSET, BAR_TOP + BAR_INSET);
    m_expFill->setSize(inner * part, BAR_HEIGHT - 2 * BAR_INSET);
}

// Uses the nominal tile width, not the measured background, so the column stays put from one
// artifact to the next: at a tile scale of 2 it starts 64 units plus two margins from the left.
double ZL_CollectibleDescBar::textColumn() const {
    return MARGIN + ZL_CardTile::WIDTH * m_metrics.tileScale + MARGIN;
}

// Changes only whether the clip plays; it stays on the clock, so it can be started again. Taking
// it off is left to removeTile().
void ZL_CollectibleDescBar::setTilePlaying(bool playing) {
    if (!m_tile) return;
    qp::MovieClip* bg = ZL_CardTile::background(*m_tile);
    if (!bg) return;
    if (playing) bg->play();
    else bg->stop();
}

void ZL_CollectibleDescBar::destroy() {
    ZL_MenuBar::destroy();
    // The tile's clip is on the shared clock, which outlives this panel, so it has to be taken off
    // here. After a clear() there is no tile and nothing happens.
    removeTile();
}
