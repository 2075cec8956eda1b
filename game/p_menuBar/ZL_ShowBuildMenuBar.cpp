/*
 * Runs the sliding panel that shows one slot and the worker in it, with the worker's figures,
 * skills and buttons. createClip takes a worker and a slot, fills the panel and stores the pair in
 * m_prevUpgrade and m_prevSlotVar; update, refreshDesc and the button handlers then work on that
 * stored pair. Texts are filled before layoutTexts runs, because several positions depend on their
 * measured sizes. show and hide share one tween through slideTo, and m_hiding records which way
 * the panel last went, which also decides whether refreshes and resizes treat it as up or down.
 */
#include "p_menuBar/ZL_ShowBuildMenuBar.h"

#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_LevelPlate.h"
#include "p_menuBar/ZL_SkillIcon.h"
#include "p_menuBar/ZL_StatGrid.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "p_util/ZL_CustomClip.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Quad.h"
#include "qp/input/TouchEvent.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

// Design units inside the panel.
constexpr double TOP_ROW = 26;     // the tile, the description and the buttons
constexpr double BUTTON_GAP = 2;   // LVL UP under BUILD / DESTROY
constexpr double SKILL_TOP = 96;
constexpr double SKILL_GAP = 5;
constexpr double STATS_TOP = 150;

// A panel button: its icon at the left, its caption and optional price line
// beside it. The caption is "labelName", the price "labelPrice".
std::shared_ptr<qp::ui::Button> makeButton(const std::string& name, const std::string& icon, const std::string& caption) {
    auto button = std::make_shared<qp::ui::Button>();
    button->setName(name);
    button->setSize(ZL_ShowBuildMenuBar::BUTTON_WIDTH, ZL_ShowBuildMenuBar::BUTTON_HEIGHT);
    auto picture = std::make_shared<qp::Image>(ZL_World::textureIfPresent(icon));
    picture->setName("icon");
    picture->setTouchable(false);
    // A missing texture is taken as 22 high; the caption does not depend on it, as it stands at a
    // fixed x.
    const double side = picture->texture() ? picture->height() : 22;
    picture->setPosition(5, std::round((ZL_ShowBuildMenuBar::BUTTON_HEIGHT - side) / 2));
    button->addChild(picture);
    auto label = std::make_shared<qp::ui::Label>(caption, ZL_Static::bitmapFontGoldFormat);
    label->setPosition(31, 8);
    button->addLabel("labelName", label);
    return button;
}

// Cut to a whole number, a product that is whole in decimal counting as
// that number.
std::string wholeText(double v) { return qp::numberToString(ZL_Static::floorDecimal(v)); }

// Damage with the slot's flat and multiplying boosts; the multiplier acts on
// the worker's figure and the flat boost alike.
std::string damageText(double x, const ZL_SlotVariable* slot, double flat, double mult) {
    // The flat boost must come before the multiplier: 10 with flat 5 and multiplier 0.5 gives 15 +
    // 7.5 = 22.5, while the other order would give 20. Without a slot, or with boosts of zero or
    // less, the figure stays as it is.
    if (slot && flat > 0) x += flat;
    if (slot && mult > 0) x += mult * x;
    // Cuts to two decimals instead of rounding, so 22.567 becomes 22.56 and the panel does not
    // overstate the damage.
    return ZL_Static::convertNum(ZL_Static::floorDecimal(x * 100) / 100);
}

}  // namespace

ZL_ShowBuildMenuBar::ZL_ShowBuildMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_ShowBuildMenuBar::~ZL_ShowBuildMenuBar() = default;

// Children are added from back to front: the background and strips first, then the texts, the tile
// and the buttons over them.
void ZL_ShowBuildMenuBar::initSprite() {
    layerOther = std::make_shared<qp::Sprite>();
    layerOther->setName("layerOther");
    m_sprite->addChild(layerOther);

    // Design units from here on; the content is drawn at the screen scale.
    auto content = std::make_shared<qp::Sprite>();
    content->setName("content");
    m_sprite->addChild(content);
    // The width of 1 is a placeholder; resize stretches the quad to the screen, and layoutTexts
    // reads the width back from it.
    m_background = std::make_shared<qp::Quad>(1, PANEL_HEIGHT, BACKGROUND_COLOR);
    m_background->setName("background");
    content->addChild(m_background);
    m_titleStrip = std::make_shared<qp::Image>(ZL_World::textureIfPresent("bg_TitleBuild"));
    m_titleStrip->setTouchable(false);
    content->addChild(m_titleStrip);
    m_levelStrip = std::make_shared<qp::NineSliceImage>(ZL_World::textureIfPresent("bg_LevelBuild"), ZL_LevelPlate::GRID);
    m_levelStrip->setName("levelBGImage");
    m_levelStrip->setTouchable(false);
    content->addChild(m_levelStrip);

    m_labelName = std::make_shared<qp::ui::Label>();
    m_labelName->setName("labelName");
    content->addChild(m_labelName);
    m_labelLevel = std::make_shared<qp::ui::Label>();
    m_labelLevel->setName("labelLevel");
    content->addChild(m_labelLevel);

    m_arrow = std::make_shared<qp::Image>(ZL_World::textureIfPresent("btn_SlideDown0001"));
    m_arrow->setName("arrow");
    content->addChild(m_arrow);

    // Holds the tile and, above it, the worker's clip, so fillTexts can place the clip relative to
    // the tile's corner.
    m_tileLayer = std::make_shared<qp::Sprite>();
    m_tileLayer->setTouchable(false);
    content->addChild(m_tileLayer);
    m_tile = std::make_shared<qp::Image>(ZL_World::textureIfPresent("bg_IconBuild"));
    m_tile->setName("buildingBGImage");
    m_tileLayer->addChild(m_tile);

    m_labelDesc = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontWhiteDesc);
    m_labelDesc->setName("labelDesc");
    m_labelDesc->setWrapWidth(DESC_WIDTH);
    content->addChild(m_labelDesc);
    m_labelCombo = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldThinFormat);
    m_labelCombo->setName("labelCombo");
    m_labelCombo->setWrapWidth(DESC_WIDTH);
    content->addChild(m_labelCombo);

    m_buttonBuild = makeButton("buttonBuild", "icon_btnBuild", "BUILD");
    content->addChild(m_buttonBuild);
    m_buttonDestroy = makeButton("buttonDestroy", "icon_btnDestroy", "DESTROY");
    content->addChild(m_buttonDestroy);
    m_buttonUpgrade = makeButton("buttonUpgrade", "icon_btnUpgrades", "LVL UP");
    // Kept as a member because createClip rewrites the price after each level bought.
    m_labelPrice = std::make_shared<qp::ui::Label>();
    m_labelPrice->setPosition(31, 22);
    m_buttonUpgrade->addLabel("labelPrice", m_labelPrice);
    content->addChild(m_buttonUpgrade);

    m_labelSkill = std::make_shared<qp::ui::Label>("SKILL", ZL_Static::bitmapFontUpgradeNameFormat);
    m_labelSkill->setName("labelSkill");
    content->addChild(m_labelSkill);

    m_stats = std::make_unique<ZL_StatGrid>();
    content->addChild(m_stats->sprite());

    // The panel starts without a worker: blank texts, zero figures and BUILD as the one button on
    // view.
    fillEmpty();
    setMenu(true);
}

// Covers the parts that live as long as the panel. The skill icons change with the worker, so
// createClip attaches their listeners.
void ZL_ShowBuildMenuBar::initListeners() {
    listen(*m_buttonBuild, qp::Event::TRIGGERED, [this] { onBuildPressed(); });
    listen(*m_buttonDestroy, qp::Event::TRIGGERED, [this] { onDestroyPressed(); });
    listen(*m_buttonUpgrade, qp::Event::TRIGGERED, [this] { onUpgradePressed(); });
    listen(*m_arrow, qp::Event::TOUCH, [this](qp::Event& e) { onArrowTouched(static_cast<const qp::TouchEvent&>(e)); });
}

void ZL_ShowBuildMenuBar::destroyListeners() {
    removeSkillIcons();
}

void ZL_ShowBuildMenuBar::destroy() {
    ZL_MenuBar::destroy();
    // The tween is run by the shared juggler and not by this panel, so it must be stopped here or
    // it would go on moving the sprite.
    if (m_slide) m_slide->kill();
    m_slide.reset();
    removeBuildingClip();
}

// ------------------------------------------------------------ content

void ZL_ShowBuildMenuBar::removeBuildingClip() {
    // Does nothing without a clip, so the end of a slide, a change of worker and destroy may each
    // call it in any order.
    if (!m_buildingClip) return;
    // Taken out of the juggler before the pointer is dropped, so that the juggler does not go on
    // advancing a clip the panel has given up.
    qp::defaultJuggler().remove(m_buildingClip.get());
    m_buildingClip->stop();
    m_buildingClip->removeFromParent();
    m_buildingClip.reset();
}

// The two lists run parallel, listener i belonging to icon i. Each listener is stopped before its
// icon is released, because the handler holds a plain pointer to the icon.
void ZL_ShowBuildMenuBar::removeSkillIcons() {
    for (size_t i = 0; i < m_skills.size(); ++i) {
        if (i < m_skillListeners.size()) stopListening(m_skillListeners[i]);
        m_skills[i]->removeFromParent();
    }
    m_skills.clear();
    m_skillListeners.clear();
}

// Either argument may be null. Without a worker the panel is emptied and the price stays blank;
// without a slot the figures are shown without boosts.
void ZL_ShowBuildMenuBar::createClip(const std::shared_ptr<ZL_Upgrade>& upgrade,
                                     const std::shared_ptr<ZL_SlotVariable>& slotVar) {
    // A worker's picture is made, or started again, by fillTexts.
    if (!upgrade) removeBuildingClip();
    m_labelPrice->setText("");
    removeSkillIcons();
    if (upgrade) {
        fillTexts(upgrade, slotVar);
        m_labelPrice->setText(ZL_Static::convertNum(upgrade->calculatePrice()) + " G");
        // The content sprite is not kept as a member, so it is reached through a label known to
        // lie on it.
        qp::DisplayObjectContainer* content = m_labelSkill->parent();
        for (size_t i = 0; i < upgrade->skills.size(); ++i) {
            std::shared_ptr<ZL_CustomClip> icon = ZL_SkillIcon::make(*upgrade, static_cast<int>(i));
            ZL_CustomClip* raw = icon.get();
            // The plain pointer is good for as long as the listener is active: m_skills owns the
            // icon, and removeSkillIcons stops the listener before letting it go.
            m_skillListeners.push_back(listen(*icon, qp::Event::TOUCH, [this, raw](qp::Event& e) {
                onSkillTouched(static_cast<const qp::TouchEvent&>(e), *raw);
            }));
            if (content) content->addChild(icon);
            m_skills.push_back(std::move(icon));
        }
    } else {
        fillEmpty();
    }
    // Must be stored before fillCombo, which reads the slot from m_prevSlotVar and not from the
    // argument.
    m_prevUpgrade = upgrade;
    m_prevSlotVar = slotVar;
    if (slotVar) fillCombo();
    // Last, since the level label, the combo line and the skill icons are placed by sizes that the
    // new texts and icons have just changed.
    layoutTexts();
}

// Writes what depends on the worker's level and boosts but leaves the price and the skill icons
// alone, which lets refreshDesc use it as well as createClip.
void ZL_ShowBuildMenuBar::fillTexts(const std::shared_ptr<ZL_Upgrade>& upgrade,
                                    const std::shared_ptr<ZL_SlotVariable>& slotVar) {
    // Without an asset manager the list is empty, and the panel then shows the texts with no
    // picture.
    std::vector<qp::TexturePtr> frames =
        ZL_World::assetManager ? ZL_World::assetManager->getTextures(upgrade->textureName) : std::vector<qp::TexturePtr>{};
    // Compares the textures themselves, so two workers that share an animation also share the
    // clip, while a changed set of frames builds a new one.
    if (m_buildingClip && !frames.empty() && m_buildingClip->frames() == frames) {
        // The same animation starts again from its first frame, as a new
        // clip would, without building one at every refresh.
        qp::defaultJuggler().remove(m_buildingClip.get());
        m_buildingClip->setCurrentFrame(0);
        m_buildingClip->play();
    } else {
        removeBuildingClip();
        if (!frames.empty()) {
            m_buildingClip = std::make_shared<qp::MovieClip>(std::move(frames), CLIP_FPS);
            m_buildingClip->setName("clip");
            m_buildingClip->setLoop(true);
            m_buildingClip->setTouchable(false);
        }
    }
    if (m_buildingClip) {
        // Centres the clip in the tile and shifts it by the worker's pivot, down to whole units. A
        // clip 10 narrower and 12 shorter than the tile, with pivotX 3 and pivotY 4, lands at x =
        // 5 + 3 = 8 and y = 6 - 2 = 4; note that pivotY is halved and subtracted.
        m_buildingClip->setPosition(std::round((TILE_SIZE - m_buildingClip->width()) / 2 + upgrade->pivotX),
                                    std::round((TILE_SIZE - m_buildingClip->height()) / 2 - upgrade->pivotY / 2));
        m_tileLayer->addChild(m_buildingClip);
        qp::defaultJuggler().add(m_buildingClip, this);
    }
    m_labelName->setText(upgrade->name);
    m_labelDesc->setText(upgrade->desc);
    m_labelSkill->setVisible(true);
    m_labelLevel->setText("LVL " + qp::numberToString(upgrade->level));
    const ZL_SlotVariable* slot = slotVar.get();
    if (slot) m_stats->setValue(ZL_StatGrid::DURATION, slot->stringTime);
    m_stats->setValue(ZL_StatGrid::CHANCE, chanceText(*upgrade, slot));
    m_stats->setValue(ZL_StatGrid::DPC, dpcText(*upgrade, slot));
    m_stats->setValue(ZL_StatGrid::DPS, dpsText(*upgrade, slot));
}

// Does not touch the price, which createClip blanks itself, nor the clip, which has to be removed
// separately.
void ZL_ShowBuildMenuBar::fillEmpty() {
    m_labelName->setText("");
    m_labelDesc->setText("");
    m_labelCombo->setText("");
    m_labelLevel->setText("");
    m_labelSkill->setVisible(false);
    m_stats->setValue(ZL_StatGrid::DURATION, "0");
    m_stats->setValue(ZL_StatGrid::CHANCE, "0%");
    m_stats->setValue(ZL_StatGrid::DPC, "0");
    m_stats->setValue(ZL_StatGrid::DPS, "0");
}

void ZL_ShowBuildMenuBar::fillCombo() {
    m_labelCombo->setText(m_prevSlotVar ? getBoosterDesc(*m_prevSlotVar) : "");
}

void ZL_ShowBuildMenuBar::refreshDesc() {
    // A panel on its way down or already below the screen is left alone; fillTexts would otherwise
    // build and start a clip that the end of the slide had removed.
    if (m_hiding) return;
    if (m_prevUpgrade) fillTexts(m_prevUpgrade, m_prevSlotVar);
    else fillEmpty();
    if (m_prevSlotVar) fillCombo();
    layoutTexts();
}

// BUILD and DESTROY occupy the same place, so they must never be visible together; LVL UP goes
// with DESTROY.
void ZL_ShowBuildMenuBar::setMenu(bool build) {
    m_buttonBuild->setVisible(build);
    m_buttonDestroy->setVisible(!build);
    m_buttonUpgrade->setVisible(!build);
}

std::string ZL_ShowBuildMenuBar::chanceText(ZL_Upgrade& upgrade, const ZL_SlotVariable* slot) {
    double c = upgrade.calculateTreasureChance();
    // The boost is added in points, not multiplied: 0.05 with a boost of 0.02 shows 7%.
    if (slot && slot->boosterTreasureChance > 0) c += slot->boosterTreasureChance;
    return wholeText(c * 100) + "%";
}

std::string ZL_ShowBuildMenuBar::dpcText(ZL_Upgrade& upgrade, const ZL_SlotVariable* slot) {
    // Without a slot both boosts are passed as 0, and damageText returns the worker's own figure.
    return damageText(upgrade.calculateDPC(0), slot, slot ? slot->boosterDPC : 0, slot ? slot->boosterDPCMult : 0);
}

std::string ZL_ShowBuildMenuBar::dpsText(ZL_Upgrade& upgrade, const ZL_SlotVariable* slot) {
    return damageText(upgrade.calculateDPS(0), slot, slot ? slot->boosterDPS : 0, slot ? slot->boosterDPSMult : 0);
}

// Lists the slot's active boosts in the fixed order of the table. A flat DPS boost of 5 and a
// critical click chance of 0.1 read "Combo : DPS +5, Critical Click +10%"; with no boost at all
// the text is empty, without the heading.
std::string ZL_ShowBuildMenuBar::getBoosterDesc(const ZL_SlotVariable& slot) {
    struct Entry {
        double value;
        const char* text;
        // Set for values kept as fractions, which are shown times 100. It also tells apart the
        // flat and multiplying rows, whose texts are the same.
        bool percentage;
    };
    const Entry entries[] = {
        {slot.boosterDPS, "DPS +", false},
        {slot.boosterDPC, "DPC +", false},
        {slot.boosterDPSMult, "DPS +", true},
        {slot.boosterDPCMult, "DPC +", true},
        {slot.boosterCritClickChance, "Critical Click +", true},
        {slot.boosterTreasureChance, "Find Item +", true},
        {slot.boosterGoldGainedMult, "Gold Gained +", true},
        {slot.boosterBonusGoldAfterMult, "Pay Time +", true},
    };
    std::string text;
    for (const Entry& e : entries) {
        // Written as a negated test so that a value that is not a number is left out along with
        // zero and negative ones.
        if (!(e.value > 0)) continue;
        if (!text.empty()) text += ", ";
        text += e.text;
        text += e.percentage ? wholeText(e.value * 100) + "%" : wholeText(e.value);
    }
    return text.empty() ? text : "Combo : " + text;
}

// ------------------------------------------------------------ layout

void ZL_ShowBuildMenuBar::resize() {
    // The background is made in initSprite; until then there is nothing to place.
    if (!m_background) return;
    const double s = ZL_World::screenScale();
    // The content is scaled by s, so the screen width is turned into design units first: 640 at
    // scale 2 gives 320.
    const double width = ZL_World::GAME_WIDTH / s;
    auto* content = static_cast<qp::Sprite*>(m_background->parent());
    content->setScale(s);
    m_background->setWidth(width);
    if (m_titleStrip->texture()) {
        m_titleStrip->setWidth(width);
        m_titleStrip->setPosition(0, 1);
    }
    m_arrow->setPosition(std::round((width - (m_arrow->texture() ? m_arrow->width() : 0)) / 2), 1);
    m_tileLayer->setPosition(MARGIN, TOP_ROW);
    const double buttonX = width - MARGIN - BUTTON_WIDTH;
    m_buttonBuild->setPosition(buttonX, TOP_ROW);
    m_buttonDestroy->setPosition(buttonX, TOP_ROW);
    m_buttonUpgrade->setPosition(buttonX, TOP_ROW + BUTTON_HEIGHT + BUTTON_GAP);
    m_stats->sprite()->setPosition(std::round((width - ZL_StatGrid::WIDTH) / 2), STATS_TOP);
    // Comes after the background has its new width, from which the level label is aligned to the
    // right.
    layoutTexts();

    // Up, the panel's top is on a whole pixel, rounded down the screen: its
    // pixel texts stay sharp, and a renderer that cuts the strip's position
    // and height to whole pixels still covers the screen's last row.
    const double up = std::ceil(ZL_World::GAME_HEIGHT - PANEL_HEIGHT * s);
    if (!m_laidOut) {
        m_laidOut = true;
        m_toY = up;
    }
    // A slide in progress keeps its course.
    if (!(m_slide && !m_slide->hasEnded())) m_sprite->setY(m_hiding ? ZL_World::GAME_HEIGHT : up);
}

void ZL_ShowBuildMenuBar::layoutTexts() {
    if (!m_background) return;
    const double width = m_background->width();
    m_labelName->setPosition(MARGIN, 5);
    m_labelLevel->setPosition(std::round(width - MARGIN - m_labelLevel->width()), 5);
    // Follows the placing of the level label, which is handed over for the plate to be fitted to.
    ZL_LevelPlate::fit(*m_levelStrip, *m_labelLevel, width, MARGIN, 1);
    const double textLeft = MARGIN + TILE_SIZE + MARGIN;
    m_labelDesc->setPosition(textLeft, TOP_ROW);
    // An empty description takes no height, so the combo line moves up to 26 + 0 + 2 = 28; under a
    // description 20 high it stands at 48.
    const double descHeight = m_labelDesc->text().empty() ? 0 : m_labelDesc->height();
    m_labelCombo->setPosition(textLeft, TOP_ROW + descHeight + 2);
    m_labelSkill->setPosition(MARGIN, SKILL_TOP);
    double x = MARGIN;
    const double iconTop = SKILL_TOP + m_labelSkill->height() + 2;
    for (const auto& icon : m_skills) {
        icon->setPosition(x, iconTop);
        // An icon without a picture still takes a full place of ZL_SkillIcon::SIZE, so that the
        // next one does not land on top of it.
        x += (icon->frames().empty() || !icon->texture() ? ZL_SkillIcon::SIZE : icon->width()) + SKILL_GAP;
    }
}

// ------------------------------------------------------------ slides

void ZL_ShowBuildMenuBar::slideTo(double y, double seconds, bool endsHidden) {
    // The earlier slide is stopped first, or two tweens would pull y in different directions.
    if (m_slide) m_slide->kill();
    m_slide = qp::defaultJuggler().tween(m_sprite, seconds, qp::Transition::EaseOut, this);
    m_slide->to("y", y);
    if (!endsHidden) return;
    // The callback is held by the tween and may outlive the panel. A weak pointer lets it notice
    // this without keeping the panel alive, and this is used only once the lock has succeeded.
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    m_slide->onComplete([self, this] {
        std::shared_ptr<ZL_MenuBar> alive = self.lock();
        if (!alive) return;
        // The screen height is read again, because a resize during the slide leaves the tween's
        // old target in place.
        m_sprite->setY(ZL_World::GAME_HEIGHT);
        // Done at the end of the slide, so the worker stays in the picture while the panel moves
        // down.
        removeBuildingClip();
    });
}

void ZL_ShowBuildMenuBar::show() {
    // A panel that is already up does not slide again. One that is still going down jumps to the
    // bottom edge first and makes the whole way up.
    if (m_hiding) {
        m_sprite->setY(ZL_World::GAME_HEIGHT);
        slideTo(m_toY, SLIDE_UP_SECONDS, false);
    }
    m_sprite->setVisible(true);
    m_hiding = false;
}

void ZL_ShowBuildMenuBar::hide() {
    // A second call while the panel goes down or is down would restart the slide and repeat the
    // click.
    if (m_hiding) return;
    slideTo(ZL_World::GAME_HEIGHT, SLIDE_DOWN_SECONDS, true);
    // Set at the start of the slide, not at its end, so refreshDesc stops at once. The sprite
    // stays visible and merely rests below the screen.
    m_hiding = true;
    ZL_Sound::playClickSfx();
}

// ------------------------------------------------------------ frame and buttons

void ZL_ShowBuildMenuBar::update(int) {
    if (!m_sprite->visible() || ZL_Status::levels.empty()) return;
    // The slot's time text changes while the panel is open, so it is copied every frame instead of
    // waiting for a refresh.
    if (m_prevSlotVar) m_stats->setValue(ZL_StatGrid::DURATION, m_prevSlotVar->stringTime);
    // Price and gold are compared anew each frame, so the button follows gold earned or spent
    // elsewhere.
    if (m_prevUpgrade) m_buttonUpgrade->setEnabled(ZL_Status::gold() >= m_prevUpgrade->calculatePrice());
}

void ZL_ShowBuildMenuBar::onBuildPressed() {
    // The panel changes none of its own state here; the game state decides what happens next, and
    // without one only the click is heard.
    if (m_gameState) m_gameState->doSomething("showUpgradeMenuWithBuild");
    ZL_Sound::playClickSfx();
}

void ZL_ShowBuildMenuBar::onUpgradePressed() {
    // A copy of its own keeps the worker alive and the same through the calls below, even if one
    // of them replaces m_prevUpgrade.
    const std::shared_ptr<ZL_Upgrade> upgrade = m_prevUpgrade;
    if (!upgrade) return;
    // One level at the single price, whatever multiple the worker list is
    // set to. The button's state is a frame old: the purchase tests the gold
    // again.
    if (upgrade->buyLevels(0)) {
        // Runs before createClip, so that the figures and the next price are read after the
        // recalculation.
        if (m_gameState) m_gameState->doSomething("recalcUpgrades");
        createClip(upgrade, m_prevSlotVar);
        ZL_Sound::playBuySfx();
    } else {
        ZL_Sound::playDeniedSfx();
    }
}

void ZL_ShowBuildMenuBar::onDestroyPressed() {
    ZL_Sound::playDeniedSfx();
    // Dropped at once, so that update and refreshDesc no longer work with the worker while the
    // slot is being emptied.
    m_prevUpgrade.reset();
    // The slot shown is the one emptied, wherever the selection moved since.
    if (m_prevSlotVar) ZL_Static::selectedSlotIndex = m_prevSlotVar->buildingIndex;
    // Comes after the selection has been set, since the message itself carries no slot.
    if (m_gameState) m_gameState->doSomething("destroyBuilding");
}

namespace {

// Red while a touch hovers or has begun on the object, white once none does;
// true when a touch ended on it.
bool tintAndEnded(const qp::TouchEvent& event, qp::DisplayObject& target, uint32_t tint) {
    auto* image = dynamic_cast<qp::Image*>(&target);
    const bool pressed = event.getTouch(&target, qp::TouchPhase::Hover) || event.getTouch(&target, qp::TouchPhase::Began);
    const bool moving = event.getTouch(&target, qp::TouchPhase::Moved) != nullptr;
    const bool ended = event.getTouch(&target, qp::TouchPhase::Ended) != nullptr;
    if (image && pressed) image->setColor(tint);
    else if (image && !moving) image->setColor(0xFFFFFF);
    return ended;
}

}  // namespace

void ZL_ShowBuildMenuBar::onArrowTouched(const qp::TouchEvent& event) {
    if (!tintAndEnded(event, *m_arrow, PRESSED_TINT)) return;
    hide();
    // If the event also held a hover or a new touch, tintAndEnded has just coloured the arrow, so
    // it is set back to white by hand.
    m_arrow->setColor(0xFFFFFF);
    ZL_Sound::playClickSfx();
}

void ZL_ShowBuildMenuBar::onSkillTouched(const qp::TouchEvent& event, ZL_CustomClip& icon) {
    if (!tintAndEnded(event, icon, PRESSED_TINT)) return;
    // The icon is used once more after this call, so it has to outlive the opening of the dialog.
    ZL_SkillIcon::openDialog(icon);
    icon.setColor(0xFFFFFF);
}
