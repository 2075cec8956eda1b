/*
 * Runs one bonus roll from the opening of the dialog to its saved result. showAnimate() rolls
 * through randomize() and setUpOutcome(), which fill one shared roll record, and then lays out and
 * opens the box. An answer goes to acceptEffect() for the plain effect or to bonusDouble() for the
 * doubled or skipped one; timed effects pass on to the banner, which reads the same record. The
 * free button works in two steps: it notes the roll's serial, and a later grant counts only while
 * that roll is on show and unanswered. ZL_Status::bonusActive goes up with the roll and comes down
 * with an instant answer or at the end of the countdown.
 */
#include "p_menuBar/ZL_BonusMenuBar.h"

#include <cmath>
#include <cstdio>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_AnimateTextMenuBar.h"
#include "p_menuBar/ZL_BonusTextMenuBar.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_RewardAds.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/TtfTextField.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

// The box art's border, as every dialog on it slices it.
const qp::Rect BOX_GRID{12, 12, 24, 24};
// Positions count from the box's top left corner, before the content is scaled. 25 + 200 leaves 25
// on the right of the 250 wide box, so the wrapped description stands centred.
constexpr double TITLE_Y = 5, DESCRIPTION_X = 25, DESCRIPTION_Y = 128, DESCRIPTION_WIDTH = 200;
constexpr double PICTURE_SCALE = 2;
constexpr double OPEN_SECONDS = 0.5, CLOSE_SECONDS = 0.3, MASK_SECONDS = 0.5;
constexpr double OPEN_START_SCALE = 0.1, CLOSE_END_SCALE = 0.01;
constexpr const char* CATEGORY = "Bonus MoleRat";

// A whole number from 0 to modulo - 1, taken from the first four decimals of the random value:
// 0.42175 gives 4217, and 4217 % 5 is 2.
int32_t draw(int32_t modulo) { return static_cast<int32_t>(std::floor(qp::Random::next() * 10000)) % modulo; }

// Left-aligned because resize() centres the price itself, from the field's textWidth().
qp::TextFormat priceFormat() {
    qp::TextFormat f;
    f.font = "Verdana";
    f.size = 12;
    f.color = 0xFFFFFF;
    f.align = qp::TextFormat::Align::Left;
    return f;
}

}  // namespace

ZL_BonusMenuBar::ZL_BonusMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

// "%.15g" drops trailing zeros and the point: 10 becomes "10", 2.5 stays "2.5". From 1e15 on it
// switches to exponent form, so large gold amounts go through convertNum() instead.
std::string ZL_BonusMenuBar::plainNumber(double v) {
    char text[32];
    // The longest result, with sign, point, 15 digits and a three-digit exponent, is 22
    // characters, so 32 bytes hold it with its end mark.
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// Builds the tree once, hidden and without texts; labels, picture and button sizes follow with
// each roll. The order of adding is the drawing order: the mask lies under the content, and the
// box is the content's child 0, on which setPicture() relies.
void ZL_BonusMenuBar::initSprite() {
    // Takes every touch meant for what lies below, whatever its alpha.
    m_mask = std::make_shared<qp::Quad>(ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT, 0x000000);
    m_mask->setName("mask");
    m_mask->setAlpha(MASK_ALPHA);
    m_sprite->addChild(m_mask);

    // Holds the whole dialog except the mask, so that the opening and closing tweens can scale it
    // while the mask merely fades.
    m_content = std::make_shared<qp::Sprite>();
    m_content->setName("content");
    m_sprite->addChild(m_content);
    m_box = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg06_Box"), BOX_GRID);
    m_box->setSize(BOX_WIDTH, BOX_HEIGHT);
    m_content->addChild(m_box);

    m_title = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldCenterFormat);
    m_title->setName("title");
    m_title->setWrapWidth(BOX_WIDTH);
    m_title->setPosition(0, TITLE_Y);
    m_content->addChild(m_title);
    m_description = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldCenterFormat);
    m_description->setName("description");
    m_description->setWrapWidth(DESCRIPTION_WIDTH);
    m_description->setPosition(DESCRIPTION_X, DESCRIPTION_Y);
    m_content->addChild(m_description);

    // The buttons are made without label or size: setUpOutcome() gives the texts and resize() the
    // size that follows from them.
    auto makeButton = [this](const char* name) {
        auto b = std::make_shared<qp::ui::Button>();
        b->setName(name);
        m_content->addChild(b);
        return b;
    };
    m_buttonAd = makeButton("buttonAd");
    m_buttonGem = makeButton("buttonGem");
    m_buttonAccept = makeButton("buttonAccept");

    m_labelPrice = std::make_shared<qp::TtfTextField>("", priceFormat());
    m_labelPrice->setName("labelPrice");
    m_labelPrice->setVisible(false);
    m_content->addChild(m_labelPrice);
    m_sprite->setVisible(false);
}

// The advertisement's outcome comes back as an event of the shared ZL_RewardAds object, not as a
// return value, so these handlers can run long after the press, with another roll on show.
void ZL_BonusMenuBar::initListeners() {
    listen(*m_buttonAd, qp::Event::TRIGGERED, [this] { onButtonAd(); });
    listen(*m_buttonGem, qp::Event::TRIGGERED, [this] { onButtonGem(); });
    listen(*m_buttonAccept, qp::Event::TRIGGERED, [this] { onButtonAccept(); });
    qp::EventDispatcher& ads = ZL_RewardAds::getInstance().events();
    listen(ads, ZL_RewardAds::NEUTRAL_AD_GRANTED, [this] { onNeutralGranted(); });
    listen(ads, ZL_RewardAds::NEUTRAL_AD_FAILED, [this] { onNeutralFailed(false); });
    listen(ads, ZL_RewardAds::NEUTRAL_AD_UNAVAILABLE, [this] { onNeutralFailed(true); });
    // A dismissed advertisement is no answer: the roll stays open and the free button may ask
    // again. A grant that comes after this finds serial 0 and does not touch the roll.
    listen(ads, ZL_RewardAds::NEUTRAL_AD_DISMISSED, [this] { m_adRequestSerial = 0; });
}

// The juggler is shared and works on the mask and the content by itself, so their tweens are taken
// out before the base class tears the menu down.
void ZL_BonusMenuBar::destroy() {
    qp::defaultJuggler().removeTweens(m_content.get());
    qp::defaultJuggler().removeTweens(m_mask.get());
    ZL_MenuBar::destroy();
}

// Visibility alone, with no roll, layout or tween; a new roll opens through showAnimate().
void ZL_BonusMenuBar::show() { m_sprite->setVisible(true); }

// m_answered starts as true, so before the first roll this hides like a plain menu.
void ZL_BonusMenuBar::hide() {
    // The back key would otherwise lose the mole rat for the session: the
    // roll stays open until it is answered.
    if (!m_answered && m_sprite->visible()) return;
    m_sprite->setVisible(false);
}

// The counter is 0 whenever a lock begins, since it is reset on release and stands still while
// unlocked. With steps of 16 ms the 125th reaches 2,000 and releases the buttons. A new roll does
// not shorten a lock that is still running.
void ZL_BonusMenuBar::update(int elapsedTime) {
    if (m_ableToPressAd) return;
    m_counterBonusButton += elapsedTime;
    if (m_counterBonusButton >= LOCK_MS) {
        m_counterBonusButton = 0;
        m_ableToPressAd = true;
    }
}

// Needs the roll's texts and m_isSale, so it has to run after setUpOutcome(). Before initSprite()
// there is nothing to lay out and it returns.
void ZL_BonusMenuBar::resize() {
    if (!m_content) return;
    m_mask->setPosition(0, 0);
    m_mask->setWidth(ZL_World::GAME_WIDTH);
    m_mask->setHeight(ZL_World::GAME_HEIGHT);

    // The diamond button is its label plus the padding; the others match it.
    qp::ui::Label measure(m_buttonGem->defaultLabel() ? m_buttonGem->defaultLabel()->text() : std::string(),
                          ZL_Static::bitmapFontGoldCenterFormat);
    // The padding is a total for both sides. The size comes from the text and not from the button,
    // so calling this again does not make the buttons grow.
    const double w = std::round(measure.width() + BUTTON_PADDING), h = std::round(measure.height() + BUTTON_PADDING);
    for (const auto& b : {m_buttonAd, m_buttonGem, m_buttonAccept}) b->setSize(w, h);
    // A sale has no diamond answer, so the free button, then the buy button, stands alone in the
    // middle.
    if (m_isSale) {
        m_buttonGem->setVisible(false);
        m_buttonAd->setPosition(std::round((BOX_WIDTH - w) / 2), BUTTON_Y);
    } else {
        m_buttonGem->setVisible(true);
        // Both buttons and the gap are centred as one block. With w = 90 the block is 210 wide:
        // the left button starts at 20, the right one at 20 + 90 + 30 = 140, and 20 remain after
        // it.
        const double left = std::round((BOX_WIDTH - (2 * w + BUTTON_GAP)) / 2);
        m_buttonAd->setPosition(left, BUTTON_Y);
        m_buttonGem->setPosition(left + w + BUTTON_GAP, BUTTON_Y);
    }
    m_buttonAccept->setPosition(std::round((BOX_WIDTH - w) / 2), BUTTON_Y + h + ACCEPT_GAP);
    // The price goes right under the description, whose height depends on how its text wraps, so
    // that text must be set by now.
    if (m_labelPrice->visible())
        m_labelPrice->setPosition(DESCRIPTION_X + std::round((DESCRIPTION_WIDTH - m_labelPrice->textWidth()) / 2),
                                  DESCRIPTION_Y + m_description->height());

    // Centred on the screen, pivot at the box's centre, so it grows about it.
    m_content->setPivotX(BOX_WIDTH / 2);
    m_content->setPivotY(BOX_HEIGHT / 2);
    m_content->setPosition(std::round(ZL_World::GAME_WIDTH / 2), std::round(ZL_World::GAME_HEIGHT / 2));
}

// The order matters: randomize() sets the texts, resize() measures them, and the start values are
// in place before the sprite becomes visible, so no frame shows the dialog at full size.
void ZL_BonusMenuBar::showAnimate() {
    randomize();
    resize();
    // A closing tween may still run from the roll before. Left in place it would pull against the
    // opening and at its end call hideComplete() on the new roll.
    qp::defaultJuggler().removeTweens(m_content.get());
    qp::defaultJuggler().removeTweens(m_mask.get());
    const double s = ZL_World::screenScale();
    m_mask->setAlpha(0);
    m_content->setScale(OPEN_START_SCALE);
    m_sprite->setVisible(true);
    qp::defaultJuggler().tween(m_mask, OPEN_SECONDS, qp::Transition::Linear)->fadeTo(MASK_ALPHA);
    qp::defaultJuggler().tween(m_content, OPEN_SECONDS, qp::Transition::BounceOut)->scaleTo(s);
}

// Works on a dialog that is visible; otherwise no tween starts and hideComplete() is not called.
// The roll's answer must be marked by the caller, as this method does not look at it.
void ZL_BonusMenuBar::hideAnimate() {
    if (!m_sprite->visible()) return;
    qp::defaultJuggler().removeTweens(m_content.get());
    qp::defaultJuggler().removeTweens(m_mask.get());
    // The tween can outlive the menu. The weak pointer is tested before `this` is used and does
    // not keep the menu alive.
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    qp::defaultJuggler()
        .tween(m_content, CLOSE_SECONDS, qp::Transition::CircOut)
        ->scaleTo(CLOSE_END_SCALE)
        .onComplete([self, this] {
            if (self.lock()) hideComplete();
        });
    qp::defaultJuggler().tween(m_mask, MASK_SECONDS, qp::Transition::Linear)->fadeTo(0);
}

// Chooses the outcome, fills the record and saves it before the player has answered. A penalty
// left open at a restart is therefore still in the record that checkInitialBonus() reads.
void ZL_BonusMenuBar::randomize() {
    // Set anew for each roll, because a sale changes this label to "SKIP IT".
    m_buttonAccept->setLabel("ACCEPT", ZL_Static::bitmapFontGoldCenterFormat);
    // One value decides the kind: below 0.05 a sale, from 0.05 to below 0.2 a penalty, from 0.2 a
    // bonus. While no products are loaded the sale's share falls to the penalties, so 0.03 is then
    // a penalty.
    const double r = qp::Random::next();
    const bool sale = r < 0.05 && ZL_PremiumMenuBar::productLoaded;
    bool bonus = r >= 0.2;
    // Turns a penalty among the first two rolls into a bonus. A sale is tested first below and
    // still wins, and it uses up one of the two as well.
    if (bonusAwal < 2) {
        bonus = true;
        ++bonusAwal;
    }
    int32_t index = 9;
    // Indexes follow `options`: 0 to 4 are bonuses, 5 to 8 penalties, 9 the sale.
    if (!sale) index = bonus ? draw(5) : draw(4) + 5;
    // The record is rewritten in place, not replaced, so ZL_Status::objBonus and the banner's obj
    // see the new roll if they already point to it.
    m_chosenOption->type = options[static_cast<size_t>(index)];
    setUpOutcome(index);

    // Counts from 1 upwards, which leaves 0 free to mean that no advertisement is asked for.
    ++m_rollSerial;
    m_answered = false;
    ZL_Status::bonusActive = true;
    ZL_Status::objBonus = m_chosenOption;
    ZL_Status::saveGameAndBackup();
}

// Replaces the former picture, if there is one, and centres the new one across the box. A width()
// of 40 is drawn 80 wide and starts at (250 - 80) / 2 = 85.
void ZL_BonusMenuBar::setPicture(const std::string& name, double y) {
    if (m_picture) m_content->removeChild(m_picture.get());
    m_pictureName = name;
    m_picture = std::make_shared<qp::Image>(ZL_World::texture(name));
    m_picture->setName("picture");
    m_picture->setScale(PICTURE_SCALE);
    m_picture->setPosition(std::round((BOX_WIDTH - m_picture->width() * PICTURE_SCALE) / 2), y);
    // Under the texts and the buttons.
    m_content->addChildAt(m_picture, 1);
}

// Turns an index into record values, picture and texts. A case writes just the fields its type
// needs; the others keep the values of an earlier roll, so a reader must look at `type` before it
// uses quantity, typeChest or stringText.
void ZL_BonusMenuBar::setUpOutcome(int32_t index) {
    ZL_BonusRoll& o = *m_chosenOption;
    // Hidden first, since the sale case alone shows it and resize() places it just when visible.
    m_labelPrice->setVisible(false);
    m_isSale = index == 9;
    m_bonusIsAPenalty = index >= 5 && index <= 8;
    static constexpr double UP_DPC[] = {10, 15, 25}, UP_DPS[] = {2, 5, 8}, DOWN[] = {30, 50, 70};
    std::string picture = "icon_DPC_Increase", title, description;
    double pictureY = 35;
    switch (index) {
        case 0: {
            // Gives 1 to 5: 4217.5 leaves 2.5 and is rounded up to 3. An exact multiple of 5
            // leaves 0, which the next line raises to 1.
            double q = std::ceil(std::fmod(qp::Random::next() * 10000, 5));
            if (q == 0) q = 1;
            o.quantity = q;
            o.time = 0;
            picture = "icon_Diamonds01";
            pictureY = 50;
            title = "Bonus Diamond";
            description = "A fortune came upon you! You found " + plainNumber(q) + " Diamond";
            break;
        }
        case 1: {
            // Three times gpd, without its sign. Below a million it is rounded up to whole gold,
            // so 0.4 gives 1.2 and then 2; larger amounts keep their fraction. A gpd of 0 gives 0
            // gold.
            double q = std::fabs(3 * ZL_Status::gpd);
            if (q < 1000000) q = std::ceil(q);
            o.quantity = q;
            o.time = 0;
            picture = "icon_TreasureChest";
            title = "Bonus Gold";
            description = "You gained some gold! You got " + ZL_Static::convertNum(q) + " Gold";
            break;
        }
        case 2:
        case 3: {
            // Both boosts share this branch and differ in table, caption and picture. stringText
            // is the caption the banner shows during the countdown.
            const bool dpc = index == 2;
            const double q = (dpc ? UP_DPC : UP_DPS)[draw(3)];
            o.quantity = q;
            o.time = BONUS_MS;
            o.stringText = std::string(dpc ? "DPC x" : "DPS x") + plainNumber(q);
            picture = dpc ? "icon_DPC_Increase" : "icon_DPS_Increase";
            title = dpc ? "Damage/Click Increase" : "Damage/Second Increase";
            description = std::string(dpc ? "You gained power! Current Dmg/Click x"
                                          : "Your equipment got boosted! Current Dmg/Sec x") +
                          plainNumber(q) + " for 60 seconds";
            break;
        }
        case 4: {
            // c runs from 0 to 99: 0 to 84 are 85 Silver cases, 85 to 96 are 12 Gold, 97 to 99 are
            // 3 Platinum. The picture below repeats the same limits, so change both together.
            const int32_t c = draw(100);
            o.typeChest = c <= 84 ? "Silver" : c <= 96 ? "Gold" : "Platinum";
            o.time = 0;
            picture = c <= 84 ? "TreasureChest-Silver" : c <= 96 ? "TreasureChest-Gold" : "PlatinumChest";
            title = "Found a Chest";
            description = "It's-A-Chest! You found a " + o.typeChest + " Chest";
            break;
        }
        case 5:
            o.time = PENALTY_MS;
            o.stringText = "Equipment Inactive";
            picture = "icon_Equip_Inactive";
            title = "Equipments Inactive";
            description = "Your equipments need some service, they will be inactive for 2 minutes";
            break;
        case 6:
            picture = "icon_Equip_Destroy";
            title = "Equipment Destroyed";
            description = "One of your equipments broke and will be destroyed";
            break;
        case 7:
        case 8: {
            const bool dpc = index == 7;
            // A percentage to take away, not a factor: 30 is shown as "-30%" and becomes 1 - 30 /
            // 100 = 0.7 when the penalty is applied.
            const double q = DOWN[draw(3)];
            o.quantity = q;
            o.time = PENALTY_MS;
            o.stringText = std::string(dpc ? "DPC -" : "DPS -") + plainNumber(q) + "%";
            picture = dpc ? "icon_DPC_Decrease" : "icon_DPS_Decrease";
            title = dpc ? "Damage/Click Decrease" : "Damage/Second Decrease";
            description = dpc ? "You can't tap as effective as usual, your Dmg/Click reduced by " + plainNumber(q) +
                                    "% for 2 minutes"
                              : "Your equipment are overheating! it reduces their Dmg/Sec by " + plainNumber(q) +
                                    "% for 2 minutes";
            break;
        }
        default: {
            const int32_t k = draw(3);
            // Kept outside the record, because onButtonAd() needs it to find the product to buy.
            chosenProductIndex = k;
            o.stringText = strTitles[static_cast<size_t>(k)];
            picture = textureNames[static_cast<size_t>(k)];
            pictureY = 22;
            title = std::string("Big Sale ") + strTitles[static_cast<size_t>(k)];
            description = std::string("Get ") + productValues[static_cast<size_t>(k)] + " Diamonds for only";
            // The sale packs are entries 6 to 8 of inAppIds, in the order of strTitles. The size
            // test keeps a shorter list from being read past its end.
            const std::string id = static_cast<size_t>(6 + k) < ZL_Static::inAppIds.size()
                                       ? ZL_Static::inAppIds[static_cast<size_t>(6 + k)]
                                       : std::string();
            // Looked up with find(), so a missing price does not add an entry to the list; the
            // field then says so in words.
            const auto price = ZL_Static::premiumPriceList.find(id);
            m_labelPrice->setText(price != ZL_Static::premiumPriceList.end() ? price->second : "Price not loaded");
            m_labelPrice->setVisible(true);
            break;
        }
    }
    setPicture(picture, pictureY);
    m_title->setText(title);
    m_description->setText(description);
    const auto& format = ZL_Static::bitmapFontGoldCenterFormat;
    // The same two buttons serve a sale with other texts. The diamond button gets none here, as
    // resize() hides it.
    if (m_isSale) {
        m_buttonAd->setLabel("BUY IT", format);
        m_buttonAccept->setLabel("SKIP IT", format);
    } else {
        m_buttonAd->setLabel(m_bonusIsAPenalty ? "SKIP IT\nFOR FREE" : "DOUBLE IT\nFOR FREE", format);
        m_buttonGem->setLabel(m_bonusIsAPenalty ? "SKIP IT\nx2 DIAMOND" : "DOUBLE IT\nx2 DIAMOND", format);
    }
}

// Names the reward the advertisement pays, so its amounts must match what bonusDouble() gives: a
// dpcUp of 15 reads "Gain DPC x30". A sale has no texts because its button buys instead of showing
// an advertisement.
std::pair<std::string, std::string> ZL_BonusMenuBar::adTexts() const {
    const ZL_BonusRoll& o = *m_chosenOption;
    const double q2 = 2 * o.quantity;
    if (o.type == "bonusDiamond") return {"Bonus Diamond", "Get " + plainNumber(q2) + " Diamonds"};
    if (o.type == "bonusGold") return {"Bonus Gold", "Get " + ZL_Static::convertNum(q2) + " Gold"};
    if (o.type == "dpcUp") return {"Increase DPC", "Gain DPC x" + plainNumber(q2)};
    if (o.type == "dpsUp") return {"Increase DPS", "Gain DPS x" + plainNumber(q2)};
    if (o.type == "bonusChest") return {"Bonus Chest", "Get 2 " + o.typeChest + " Chests"};
    if (o.type == "inactive")
        return {"Equipments need service", "Fix your equipments, so they are ready to be used again"};
    if (o.type == "destroyEquipment")
        return {"One of your equipment is destroyed", "Shield your equipments so they don't get destroyed"};
    if (o.type == "dpcDown") return {"DPC Reduced", "Make your DPC as effective as usual"};
    if (o.type == "dpsDown") return {"DPS Reduced", "Make your DPS back to normal"};
    return {};
}

void ZL_BonusMenuBar::track(const std::string& category, const std::string& name) {
    ZL_AnalyticManager::getInstance().trackEvent(category, name);
}

void ZL_BonusMenuBar::restoreMusic() {
    if (ZL_Sound::musicTransform) {
        ZL_Sound::musicTransform->volume = ZL_Sound::musicLevel;
        ZL_Sound::applyMusicTransform();
    }
}

// Without the dialog menu the message is dropped, while the effect that goes with it still takes
// place.
void ZL_BonusMenuBar::bonusDialog(const std::string& text, const std::string& okLabel) {
    if (ZL_Static::bonusTextMenuBar) ZL_Static::bonusTextMenuBar->showWarning(text, "", "", okLabel, "CANCEL", false);
}

void ZL_BonusMenuBar::saveBoth() {
    ZL_Status::saveGameAndBackup();
}

// The factor in ZL_Status must be set before this call, because startCounter() recomputes the
// totals from it. With the lead-in that happens two seconds later, when "READY!" and "GO!" are
// over.
void ZL_BonusMenuBar::startBanner(bool withLeadIn) {
    const std::shared_ptr<ZL_AnimateTextMenuBar>& banner = ZL_Static::animateTextMenuBar;
    if (!banner) return;
    // Handed over before the start, since the countdown takes its time and caption from the
    // record.
    banner->obj = m_chosenOption;
    banner->show();
    if (withLeadIn)
        banner->setReady();
    else
        banner->startCounter();
}

// Can also be pressed while an advertisement is pending. The roll then counts as answered, and a
// grant that comes later is dropped.
void ZL_BonusMenuBar::onButtonAccept() {
    if (m_answered || !m_ableToPressAd) return;
    m_ableToPressAd = false;
    track(CATEGORY, m_bonusIsAPenalty ? "Accept Penalty" : "Accept Bonus");
    restoreMusic();
    ZL_Sound::playClickSfx();
    m_answered = true;
    acceptEffect();
    hideAnimate();
    // Last, so that the saved state holds the effect as well as the roll.
    saveBoth();
}

// Applies the roll at its plain value. Instant outcomes clear bonusActive here; the timed ones
// leave it set, and the banner clears it when its countdown ends.
void ZL_BonusMenuBar::acceptEffect() {
    ZL_BonusRoll& o = *m_chosenOption;
    const double q = o.quantity;
    if (o.type == "bonusDiamond") {
        ZL_Status::diamondIncrease(q);
        bonusDialog(ZL_Static::convertNum(q) + " Diamond have been added", "NICE");
        ZL_Status::bonusActive = false;
        track(CATEGORY, "Bonus Diamond");
    } else if (o.type == "bonusGold") {
        ZL_Status::goldIncrease(q);
        bonusDialog(ZL_Static::convertNum(q) + " Gold have been added", "NICE");
        ZL_Status::bonusActive = false;
        track(CATEGORY, "Bonus Gold");
    } else if (o.type == "dpcUp") {
        ZL_Status::dpcMultiplier = q;
        startBanner(true);
        track(CATEGORY, "Bonus DPC Up");
    } else if (o.type == "dpsUp") {
        ZL_Status::dpsMultiplier = q;
        startBanner(false);
        track(CATEGORY, "Bonus DPS Up");
    } else if (o.type == "bonusChest") {
        if (o.typeChest == "Silver")
            ZL_Status::chestSilverNum += 1;
        else if (o.typeChest == "Gold")
            ZL_Status::chestGoldNum += 1;
        else
            ZL_Status::chestPlatinumNum += 1;
        bonusDialog("You got 1 " + o.typeChest + " Chest", "NICE");
        ZL_Status::bonusActive = false;
        track(CATEGORY, "Bonus " + o.typeChest + " Chest");
    } else if (o.type == "inactive") {
        // A factor of 0 takes the whole output away, so this type needs no quantity. The separate
        // flag marks the penalty as inactive equipment, apart from a mere reduction.
        ZL_Status::dpsMultiplier = 0;
        ZL_Status::inactive = true;
        startBanner(false);
        track(CATEGORY, "Penalty Inactive Received");
    } else if (o.type == "destroyEquipment") {
        destroyOneWorker();
        ZL_Status::bonusActive = false;
        track(CATEGORY, "Penalty Destroy Building Received");
    } else if (o.type == "dpcDown") {
        // q is a percentage, so 70 leaves a factor of about 0.3.
        ZL_Status::dpcMultiplier = 1 - q / 100;
        startBanner(false);
        track(CATEGORY, "Penalty DPC Down Received");
    } else if (o.type == "dpsDown") {
        ZL_Status::dpsMultiplier = 1 - q / 100;
        startBanner(false);
        track(CATEGORY, "Penalty DPS Down Received");
    } else {
        ZL_Status::bonusActive = false;
    }
}

// The shared ending of a paid skip and a granted advertisement. Callers check first that the roll
// is still open; marking it at once keeps a second answer from paying again.
void ZL_BonusMenuBar::bonusDouble() {
    m_answered = true;
    track(CATEGORY, "Bonus Received");
    ZL_BonusRoll& o = *m_chosenOption;
    // Doubles the amount, not the duration: a dpcUp of 25 becomes x50 and still lasts 60 seconds.
    const double q2 = 2 * o.quantity;
    if (o.type == "bonusDiamond") {
        ZL_Status::diamondIncrease(q2);
        bonusDialog(ZL_Static::convertNum(q2) + " Diamond have been added", "NICE");
        ZL_Status::bonusActive = false;
        track(CATEGORY, "Bonus Double Diamond");
    } else if (o.type == "bonusGold") {
        ZL_Status::goldIncrease(q2);
        bonusDialog(ZL_Static::convertNum(q2) + " Gold have been added", "NICE");
        ZL_Status::bonusActive = false;
        track(CATEGORY, "Bonus Double Gold");
    } else if (o.type == "dpcUp") {
        ZL_Status::dpcMultiplier = q2;
        // The caption was written for the single value during the roll, so it is rewritten before
        // the banner shows it.
        o.stringText = "DPC x" + plainNumber(q2);
        startBanner(true);
        track(CATEGORY, "Bonus Double DPC Up");
    } else if (o.type == "dpsUp") {
        ZL_Status::dpsMultiplier = q2;
        o.stringText = "DPS x" + plainNumber(q2);
        startBanner(false);
        track(CATEGORY, "Bonus Double DPS Up");
    } else if (o.type == "bonusChest") {
        if (o.typeChest == "Silver")
            ZL_Status::chestSilverNum += 2;
        else if (o.typeChest == "Gold")
            ZL_Status::chestGoldNum += 2;
        else
            ZL_Status::chestPlatinumNum += 2;
        bonusDialog("You got 2 " + o.typeChest + " Chest", "NICE");
        ZL_Status::bonusActive = false;
        track(CATEGORY, "Bonus Double " + o.typeChest + " Chest");
    } else {
        static constexpr std::pair<const char*, const char*> SKIPS[] = {
            {"inactive", "Penalty Inactive Skipped"},
            {"destroyEquipment", "Penalty Destroy Building Skipped"},
            {"dpcDown", "Penalty DPC Down Skipped"},
            {"dpsDown", "Penalty DPS Down Skipped"},
            {"discountDiamond", "Discount Diamond"},
        };
        // checkInitialBonus() goes by the type alone, so it is the time of 0 that leaves a skipped
        // penalty nothing to count down after a restart.
        if (o.type != "discountDiamond") o.time = 0;
        ZL_Status::bonusActive = false;
        for (const auto& [type, event] : SKIPS)
            if (o.type == type) track(CATEGORY, event);
    }
    hideAnimate();
    saveBoth();
}

// Tries the slots in random order until one holds an upgrade. DESTROY_ORDER serves as the pool to
// draw from.
void ZL_BonusMenuBar::destroyOneWorker() {
    const auto& slots = ZL_InGameStateSlots::buildingSlots;
    if (!slots.empty()) {
        std::vector<int32_t> candidates(DESTROY_ORDER.begin(), DESTROY_ORDER.end());
        while (!candidates.empty()) {
            // 0.7345 gives 734, and 734 % 10 picks entry 4, which is slot 6. The divisor is the
            // number of slots still left, so the index stays in range as the pool shrinks.
            const auto i = static_cast<size_t>(std::floor(qp::Random::next() * 1000)) % candidates.size();
            const int32_t slotIndex = candidates[i];
            ZL_SlotVariable* slot =
                static_cast<size_t>(slotIndex) < slots.size() ? slots[static_cast<size_t>(slotIndex)] : nullptr;
            if (slot && slot->upgrade) {
                // doSomething() takes just the command, so the slot has to be named here before
                // the call.
                ZL_Static::selectedSlotIndex = slotIndex;
                if (m_gameState) m_gameState->doSomething("destroyBuilding");
                bonusDialog("One of your equipments has been destroyed", "OK");
                return;
            }
            // An unsuitable slot leaves the pool, so none is tried twice and the loop ends after
            // at most ten draws.
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    bonusDialog("Lucky you! You don't have any equipment to destroy", "PHEW");
}

// On a sale this is the final answer. Otherwise it just asks for an advertisement: the roll stays
// unanswered, and the effect waits for onNeutralGranted().
void ZL_BonusMenuBar::onButtonAd() {
    if (m_answered || !m_ableToPressAd) return;
    // One advertisement at a time: while one is asked for, a press only clicks.
    if (m_adRequestSerial != 0) {
        ZL_Sound::playClickSfx();
        return;
    }
    m_ableToPressAd = false;
    ZL_Sound::playClickSfx();
    if (m_isSale) {
        // Pressing BUY IT settles the roll whatever becomes of the purchase, so the offer does not
        // come back if the player cancels it.
        m_answered = true;
        ZL_Status::bonusActive = false;
        const int32_t k = chosenProductIndex;
        const auto id = static_cast<size_t>(6 + k);
        if (ZL_Static::premiumMenuBar && k >= 0 && id < ZL_Static::inAppIds.size())
            ZL_Static::premiumMenuBar->purchaseProduct(ZL_Static::inAppIds[id]);
        static constexpr const char* NAMES[] = {"Sack of Diamonds 50% off Buy Button Pressed",
                                                "Pot of Diamonds 50% off Buy Button Pressed",
                                                "Chest of Diamonds 50% off Buy Button Pressed"};
        if (k >= 0 && k < 3) track("Buy Button", NAMES[k]);
        hideAnimate();
        saveBoth();
        return;
    }
    track(CATEGORY, m_bonusIsAPenalty ? "Skip it For Free Pressed" : "Double it For Free Pressed");
    // Noted before the request goes out, so that an event raised during the call already finds the
    // roll it belongs to.
    m_adRequestSerial = m_rollSerial;
    const auto [caption, body] = adTexts();
    ZL_RewardAds::getInstance().showNeutralVideoEventHandler(caption, body);
}

// Does not look at the press lock; m_answered alone keeps a second press from paying twice.
void ZL_BonusMenuBar::onButtonGem() {
    if (m_answered) return;
    ZL_Sound::playClickSfx();
    // Too few diamonds is no answer: nothing is taken, and the roll stays open behind the warning.
    if (ZL_Status::diamond() < 2) {
        ZL_Static::showWarning("You don't have enough diamond!\n Do you want to buy more?", "openPremium", "",
                               "PREMIUM", "CANCEL", true);
    } else {
        // Paid before bonusDouble(), which saves, so price and reward reach the stores together.
        // With 5 diamonds and a roll of 3 the player ends at 5 - 2 + 6 = 9.
        ZL_Status::diamondDecrease(2);
        bonusDouble();
        track(CATEGORY, m_bonusIsAPenalty ? "Skip it x2 Diamond Pressed" : "Double it x2 Diamond Pressed");
    }
    restoreMusic();
}

// The event is tracked even when its grant is dropped for the roll.
void ZL_BonusMenuBar::onNeutralGranted() {
    track("Ads", "Success Rewarded Ads");
    // Only the grant asked for the roll on show, while it waits for its answer.
    const bool forThisRoll = m_adRequestSerial != 0 && m_adRequestSerial == m_rollSerial && !m_answered;
    // Cleared after the comparison above, which needs it. If roll 4 asked and roll 5 is now on
    // show, 4 and 5 differ: nothing is paid, and roll 5 may ask for its own advertisement.
    m_adRequestSerial = 0;
    if (forThisRoll) bonusDouble();
    restoreMusic();
}

// Leaves the roll unanswered, so the player can try again once the press lock is over or choose
// another answer.
void ZL_BonusMenuBar::onNeutralFailed(bool unavailable) {
    track("Ads", unavailable ? "Unavailable Rewarded Ads" : "Failed Rewarded Ads");
    m_adRequestSerial = 0;
    restoreMusic();
    bonusDialog(unavailable ? "No Ad available at the moment" : "Ad is failed to show", "OK");
}

// Resumes a penalty without opening the dialog: m_answered is not touched, so there is no roll to
// answer.
void ZL_BonusMenuBar::checkInitialBonus() {
    // Takes over the stored record itself, so that menu, status and banner share one object. This
    // happens for the types dropped below too; the next roll then overwrites that record.
    if (ZL_Status::objBonus) m_chosenOption = ZL_Status::objBonus;
    const ZL_BonusRoll& o = *m_chosenOption;
    if (o.type != "inactive" && o.type != "dpcDown" && o.type != "dpsDown") return;
    ZL_Status::bonusActive = true;
    if (ZL_Static::animateTextMenuBar) ZL_Static::animateTextMenuBar->obj = m_chosenOption;
    if (o.type == "inactive") {
        ZL_Status::dpsMultiplier = 0;
        ZL_Status::inactive = true;
    } else if (o.type == "dpcDown") {
        // The same formulas as in acceptEffect(), since the factor is worked out again from the
        // stored percentage; the two places must stay alike.
        ZL_Status::dpcMultiplier = 1 - o.quantity / 100;
    } else {
        ZL_Status::dpsMultiplier = 1 - o.quantity / 100;
    }
    // Comes after the factors, which startCounter() needs for the totals. There is no lead-in, as
    // the countdown goes on from the stored time.
    if (ZL_Static::animateTextMenuBar) {
        ZL_Static::animateTextMenuBar->show();
        ZL_Static::animateTextMenuBar->startCounter();
    }
}
