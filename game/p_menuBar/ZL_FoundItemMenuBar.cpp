/*
 * Runs the dialog that presents a find, a chest or diamonds, and carries out what the player
 * decides. createImage() fills in picture, texts and two command strings; the buttons look up the
 * stored command to open a chest, store it, collect diamonds or just close. A chest opened for
 * diamonds draws a grade from its tier's bands and an artifact of that grade, and both this way
 * and the tutorial's gift end in giveCollectible(). shiftObj marks that the shown record heads
 * ZL_Status::foundItems, and the record leaves the queue once it is resolved.
 */
#include "p_menuBar/ZL_FoundItemMenuBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_static/ZL_TutorialTargets.h"
#include "p_static/ZL_XmlRecord.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/LayoutGroup.h"

namespace {

using Tier = ZL_FoundItemMenuBar::Tier;

// bg06_Box is 48 x 48 with a 12-pixel wooden frame; bg05_Box2 is 32 x 32
// with an 8-pixel rim.
const qp::Rect BOX_GRID{12, 12, 24, 24};
const qp::Rect WELL_GRID{8, 8, 16, 16};

// Design units inside the box.
constexpr double FRAME = 12;
constexpr double INSET = 4;
// Measured from the box's outer edge, so the title starts 2 units inside the 12-unit frame.
constexpr double TITLE_TOP = 14;
constexpr double TITLE_GAP = 6;
constexpr double COLUMN_GAP = 6;
constexpr double PICTURE_GAP = 4;
constexpr double WELL_PADDING = 5;

constexpr double TEXT_LEFT = FRAME + INSET;
constexpr double WELL_LEFT = TEXT_LEFT + ZL_FoundItemMenuBar::TEXT_WIDTH + COLUMN_GAP;
constexpr double WELL_WIDTH = ZL_FoundItemMenuBar::BUTTON_WIDTH + 2 * WELL_PADDING;
// Comes to TEXT_WIDTH + BUTTON_WIDTH + 48: 16 at the left, 6 between the columns, 10 of padding in
// the well and 16 at the right. The width is fixed; only the height follows the content.
constexpr double BOX_WIDTH = WELL_LEFT + WELL_WIDTH + INSET + FRAME;
// Sized for the pair even when OK stands alone, so a diamond find has the
// same box as a chest.
constexpr double WELL_MIN_HEIGHT =
    2 * ZL_FoundItemMenuBar::BUTTON_HEIGHT + ZL_FoundItemMenuBar::BUTTON_GAP + 2 * WELL_PADDING;

// One tier of chest: its price, the grade bands of the draw (a draw above
// `above` gives `grade`, tried in order; the last band takes the rest), its
// stored counter, its event and the names it reports.
struct GradeBand {
    // Compared strictly, so a draw of exactly 94 falls to the next band. The last band's -1 is
    // never compared.
    double above;
    const char* grade;
};
// A tier with three bands leaves the fourth entry zeroed, its grade a null pointer, so bandCount
// must match the bands listed. Counter and event are held by address, which lets the table be
// built before the strings it points to.
struct TierRow {
    Tier tier;
    const char* openCommand;
    const char* storeCommand;
    double price;
    GradeBand bands[4];
    int bandCount;
    int32_t* stored;
    const std::string* event;
    const char* opened;
    const char* storedName;
};

// The bands must stand in falling order, since the first one exceeded wins. For draws spread
// evenly over 0 to 100, Gold gives A in 6 percent, B in 14, C in 30 and D in the other 50;
// Platinum gives S in 4, A in 16 and B in 80. The price is in diamonds.
const TierRow TIERS[] = {
    {Tier::Bronze, "openBronzeChest", "storeBronzeChest", 1, {{94, "D"}, {80, "E"}, {-1, "F"}}, 3,
     &ZL_Status::chestBronzeNum, &ZL_FoundItemMenuBar::CHEST_BRONZE, "Bronze Chest Opened", "Bronze Chest Stored"},
    {Tier::Silver, "openSilverChest", "storeSilverChest", 2, {{94, "C"}, {80, "D"}, {-1, "E"}}, 3,
     &ZL_Status::chestSilverNum, &ZL_FoundItemMenuBar::CHEST_SILVER, "Silver Chest Opened", "Silver Chest Stored"},
    {Tier::Gold, "openGoldChest", "storeGoldChest", 3, {{94, "A"}, {80, "B"}, {50, "C"}, {-1, "D"}}, 4,
     &ZL_Status::chestGoldNum, &ZL_FoundItemMenuBar::CHEST_GOLD, "Gold Chest Opened", "Gold Chest Stored"},
    {Tier::Platinum, "openPlatinumChest", "storePlatinumChest", 4, {{96, "S"}, {80, "A"}, {-1, "B"}}, 3,
     &ZL_Status::chestPlatinumNum, &ZL_FoundItemMenuBar::CHEST_PLATINUM, "Platinum Chest Opened",
     "Platinum Chest Stored"},
};

const TierRow& rowOf(Tier tier) {
    for (const TierRow& row : TIERS)
        if (row.tier == tier) return row;
    // A tier without a row is treated as Bronze, so callers need no null check.
    return TIERS[0];
}

const TierRow* rowByOpenCommand(const std::string& command) {
    for (const TierRow& row : TIERS)
        if (command == row.openCommand) return &row;
    return nullptr;
}

const TierRow* rowByStoreCommand(const std::string& command) {
    for (const TierRow& row : TIERS)
        if (command == row.storeCommand) return &row;
    return nullptr;
}

// The two tutorial steps at which a bronze chest holds the fixed gift and cannot be stored.
bool isGiftStep(int32_t step) { return step == 3 || step == 9; }

// The head of the queue leaves once the record it showed is resolved.
void takeShownRecord(bool& shiftObj) {
    // The flag is cleared along with the removal, so a second call for the same find takes nothing
    // more off the queue.
    if (!shiftObj) return;
    shiftObj = false;
    auto& queue = ZL_Status::foundItems;
    if (!queue.empty()) queue.erase(queue.begin());
}

}  // namespace

ZL_FoundItemMenuBar::ZL_FoundItemMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_FoundItemMenuBar::~ZL_FoundItemMenuBar() = default;

const std::string& ZL_FoundItemMenuBar::gradeFor(Tier tier, double r) {
    const TierRow& row = rowOf(tier);
    int band = row.bandCount - 1;
    // Stops short of the last band, which is the default set above. In a Bronze chest 97 gives D,
    // 85 gives E, and 80 exceeds neither limit and gives F.
    for (int i = 0; i + 1 < row.bandCount; ++i) {
        if (r > row.bands[i].above) {
            band = i;
            break;
        }
    }
    // Goes through the index to return a reference to the shared grade string, which outlives the
    // call; the table itself holds only a character pointer.
    return ZL_Collectible::grades[static_cast<size_t>(ZL_Collectible::gradeIndex(row.bands[band].grade))];
}

// ------------------------------------------------------------ build

void ZL_FoundItemMenuBar::initSprite() {
    // Takes every touch that misses the panel, so nothing beneath is touched.
    m_dimLayer = std::make_shared<qp::Quad>(ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT, 0x000000);
    m_dimLayer->setAlpha(DIM_ALPHA);
    m_sprite->addChild(m_dimLayer);

    m_panel = std::make_shared<qp::Sprite>();
    m_panel->setName("panel");
    m_sprite->addChild(m_panel);
    m_box = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg06_Box"), BOX_GRID);
    m_panel->addChild(m_box);
    m_well = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg05_Box2"), WELL_GRID);
    m_panel->addChild(m_well);

    m_title = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldFormat);
    m_title->setName("title");
    m_panel->addChild(m_title);
    m_picture = std::make_shared<qp::Image>(nullptr);
    m_picture->setName("picture");
    m_picture->setScale(PICTURE_SCALE);
    m_panel->addChild(m_picture);
    m_description = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontWhiteCenterDesc);
    m_description->setName("description");
    // With the wrap width fixed, a longer text makes the label higher, and resize() takes the
    // box's height from it.
    m_description->setWrapWidth(TEXT_WIDTH);
    m_panel->addChild(m_description);

    m_buttonGroup = std::make_shared<qp::ui::LayoutGroup>(qp::ui::LayoutDirection::Vertical);
    m_buttonGroup->setGap(BUTTON_GAP);
    m_buttonGroup->setHorizontalAlign(qp::ui::HorizontalAlign::Center);
    m_panel->addChild(m_buttonGroup);
    m_okButton = std::make_shared<qp::ui::Button>();
    m_okButton->setName("buttonOk");
    m_okButton->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    m_okButton->setLabel("OK");
    // OK goes in first and so stands on top. Cancel is appended again whenever createImage()
    // brings it back, which keeps this order.
    m_buttonGroup->addChild(m_okButton);
    m_cancelButton = std::make_shared<qp::ui::Button>();
    m_cancelButton->setName("buttonCancel");
    m_cancelButton->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    m_cancelButton->setLabel("Cancel");
    m_buttonGroup->addChild(m_cancelButton);

    m_sprite->setVisible(false);
}

void ZL_FoundItemMenuBar::initListeners() {
    // Registered once for the dialog's life: the handlers read the stored commands at each press,
    // so a new find needs no new listeners.
    listen(*m_okButton, qp::Event::TRIGGERED, [this] { onOkButtonTriggered(); });
    listen(*m_cancelButton, qp::Event::TRIGGERED, [this] { onCancelButtonTriggered(); });
}

void ZL_FoundItemMenuBar::destroyListeners() {
}

void ZL_FoundItemMenuBar::publishTutorialTarget() {
    std::weak_ptr<ZL_MenuBar> weak = weak_from_this();
    // A weak pointer, so the registration does not keep the dialog alive. A dialog that is gone or
    // hidden gives no place to point at.
    ZL_TutorialTargets::put(ZL_TutorialTargets::FOUND_ITEM_OPEN, [weak]() -> std::optional<qp::Rect> {
        auto dialog = std::static_pointer_cast<ZL_FoundItemMenuBar>(weak.lock());
        if (!dialog || !dialog->sprite()->visible()) return std::nullopt;
        return dialog->okButton()->bounds(nullptr);
    });
    m_publishedTarget = true;
}

void ZL_FoundItemMenuBar::destroy() {
    // Only the dialog that published the target withdraws it; another instance may be destroyed
    // without taking it away.
    if (m_publishedTarget) ZL_TutorialTargets::remove(ZL_TutorialTargets::FOUND_ITEM_OPEN);
    m_publishedTarget = false;
    ZL_MenuBar::destroy();
}

void ZL_FoundItemMenuBar::createImage(const std::string& imageName, const std::string& title,
                                      const std::string& description, const std::string& okCommand,
                                      const std::string& cancelCommand, const std::string& okButtonLabel,
                                      const std::string& cancelButtonLabel, bool cancelButtonVisible,
                                      const std::string& okParameter, const std::string&) {
    // An empty name means no picture, and resize() then gives the text the whole column.
    m_picture->setTexture(imageName.empty() ? nullptr : ZL_World::texture(imageName));
    m_title->setText(title);
    m_description->setText(description);
    m_okCommand = okCommand;
    m_cancelCommand = cancelCommand;
    m_okParameter = okParameter;
    m_okButton->setLabel(okButtonLabel);
    m_cancelButton->setLabel(cancelButtonLabel);
    // Out of the column rather than invisible, so OK alone is centred.
    const bool cancelInGroup = m_cancelButton->parent() == m_buttonGroup.get();
    // The parent check makes repeated calls with the same setting harmless: Cancel is added or
    // removed only when its state changes.
    if (cancelButtonVisible && !cancelInGroup) m_buttonGroup->addChild(m_cancelButton);
    if (!cancelButtonVisible && cancelInGroup) m_buttonGroup->removeChild(m_cancelButton.get());
    // Last, because the texts, the texture and the number of buttons all enter into the layout.
    resize();
}

void ZL_FoundItemMenuBar::show() { m_sprite->setVisible(true); }

void ZL_FoundItemMenuBar::hide() { hideComplete(); }

void ZL_FoundItemMenuBar::resize() {
    // Nothing is built yet, so there is nothing to place.
    if (!m_panel) return;
    m_dimLayer->setPosition(0, 0);
    m_dimLayer->setWidth(ZL_World::GAME_WIDTH);
    m_dimLayer->setHeight(ZL_World::GAME_HEIGHT);

    const double pictureWidth = m_picture->texture() ? m_picture->width() : 0;
    const double pictureHeight = m_picture->texture() ? m_picture->height() : 0;
    const double textHeight = m_description->height();
    // The gap counts only with a picture. A picture 32 high and a text 40 high make 32 + 4 + 40 =
    // 76; the text alone makes 40.
    const double columnHeight = pictureHeight + (pictureHeight > 0 ? PICTURE_GAP : 0) + textHeight;
    const double contentTop = TITLE_TOP + m_title->height() + TITLE_GAP;
    const double contentHeight = std::max(columnHeight, WELL_MIN_HEIGHT);
    // With a title 16 high, contentTop is 14 + 16 + 6 = 36. If the content is 100 high, the box is
    // 36 + 100 + 4 + 12 = 152.
    const double boxHeight = contentTop + contentHeight + INSET + FRAME;

    m_box->setSize(BOX_WIDTH, boxHeight);
    // Whole design units keep the pixel art's lines even.
    m_title->setPosition(std::round((BOX_WIDTH - m_title->width()) / 2), TITLE_TOP);
    // Centres the column beside the well. For a column of 76 in a content height of 100 it starts
    // at 36 + 12 = 48; the picture ends at 80 and the text begins at 48 + 76 - 40 = 84.
    const double columnTop = contentTop + std::round((contentHeight - columnHeight) / 2);
    m_picture->setPosition(TEXT_LEFT + std::round((TEXT_WIDTH - pictureWidth) / 2), columnTop);
    m_description->setPosition(TEXT_LEFT, columnTop + columnHeight - textHeight);
    m_well->setSize(WELL_WIDTH, contentHeight);
    m_well->setPosition(WELL_LEFT, contentTop);
    // Brings the group's size up to date before it is read below, since createImage() may just
    // have added or removed Cancel.
    m_buttonGroup->validate();
    m_buttonGroup->setPosition(WELL_LEFT + std::round((WELL_WIDTH - m_buttonGroup->layoutWidth()) / 2),
                               contentTop + std::round((contentHeight - m_buttonGroup->layoutHeight()) / 2));

    // Everything inside the panel is in design units and the scale sits on the panel alone, so the
    // box's size is multiplied by it only for centring on the screen.
    const double scale = ZL_World::screenScale();
    m_panel->setScale(scale);
    m_panel->setPosition(std::round((ZL_World::GAME_WIDTH - BOX_WIDTH * scale) / 2),
                         std::round((ZL_World::GAME_HEIGHT - boxHeight * scale) / 2));
}

// ------------------------------------------------------------ buttons

void ZL_FoundItemMenuBar::onOkButtonTriggered() {
    const std::string command = m_okCommand;
    // Tested before the table lookup, which would match this command too and open an ordinary
    // chest, passing over the tutorial's gift.
    if (command == "openBronzeChest") {
        openBronzeChestPressed();
    } else if (const TierRow* row = rowByOpenCommand(command)) {
        openChest(row->tier);
    } else if (command == "getGem") {
        getGem();
    } else {
        // A command that is none of the above, the empty one included, simply closes the dialog.
        hide();
    }
    ZL_Sound::playClickSfx();
}

// At a gift step the bronze chest's Cancel does nothing at all: it returns before the chest is
// stored, the dialog closed or the click played. Otherwise the dialog closes, whether or not the
// command names a chest.
void ZL_FoundItemMenuBar::onCancelButtonTriggered() {
    const std::string command = m_cancelCommand;
    if (const TierRow* row = rowByStoreCommand(command)) {
        // The tutorial's chest must be opened.
        if (row->tier == Tier::Bronze && isGiftStep(ZL_Status::tutorialCounter)) return;
        storeChest(row->tier);
    }
    hide();
    ZL_Sound::playClickSfx();
}

void ZL_FoundItemMenuBar::openBronzeChestPressed() {
    // Whether the chest then opens, falls short or is the gift.
    ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_ARTIFACT);
    // Kept in a local because the counter is overwritten below while the command still depends on
    // the old step: 3 leads to 4 and "putTutorial4", 9 to 10 and "putTutorial10".
    const int32_t step = ZL_Status::tutorialCounter;
    if (!isGiftStep(step)) {
        openBronzeChest();
        return;
    }
    // The gift costs no diamonds and comes at its highest level; the 1 has no effect while the
    // last argument is true.
    openChestWithCollectibleID(GIFT_ID, 1, true);
    ZL_Status::tutorialCounter = step == 3 ? 4 : 10;
    if (m_gameState) m_gameState->doSomething(step == 3 ? "putTutorial4" : "putTutorial10");
}

void ZL_FoundItemMenuBar::getGem() {
    double count = 1;
    // No parameter means one diamond; a parameter that is not a number counts as 0. Zero and
    // negative amounts add nothing, yet the find is still resolved and the dialog closed.
    if (!m_okParameter.empty() && !ZL_XmlRecord::parseNumber(m_okParameter, count)) count = 0;
    const int32_t whole = qp::toInt32(count);
    if (whole > 0) ZL_Status::diamondIncrease(whole);
    // The sound belongs to a find from the queue; a dialog filled in some other way pays out
    // without it.
    if (shiftObj) {
        ZL_Sound::playCringSfx();
        takeShownRecord(shiftObj);
    }
    hide();
}

void ZL_FoundItemMenuBar::storeChest(Tier tier) {
    const TierRow& row = rowOf(tier);
    // Raises the tier's counter through the pointer in its row. Closing the dialog is left to the
    // Cancel handler.
    ++*row.stored;
    takeShownRecord(shiftObj);
    ZL_AnalyticManager::getInstance().trackEvent("Store Chest", row.storedName);
}

// ------------------------------------------------------------ openings

void ZL_FoundItemMenuBar::openChest(Tier tier, bool force) {
    const TierRow& row = rowOf(tier);
    // Written before the diamond check, so it tells how the latest attempt was made even when that
    // one is refused.
    ZL_Static::forceOpenChest = force;
    // Short of the price, only the warning appears: the dialog is not closed here and the find
    // keeps its place in the queue. Having exactly the price is enough, and a forced opening skips
    // both this check and the payment.
    if (!force && ZL_Status::diamond() < row.price) {
        ZL_Static::showWarning(SHORT_OF_DIAMONDS, "openPremium", "", "PREMIUM");
        return;
    }
    // The draw comes before the price: the loaded tables hold an artifact of
    // every grade, but should they hold none at all, no diamond is lost.
    const double r = qp::Random::next() * 100;
    ZL_XmlRecordPtr record = ZL_Status::drawCollectibleRecord(gradeFor(tier, r));
    if (!record) return;
    if (!force) ZL_Status::diamondDecrease(row.price);
    // A new object for each opening, so drawing the same record twice gives two separate
    // artifacts.
    auto card = std::make_shared<ZL_Collectible>(record);
    ZL_AnalyticManager& analytics = ZL_AnalyticManager::getInstance();
    analytics.trackEvent("Artifact Collected", "Found " + card->name);
    analytics.trackEvent("Open Chest", row.opened);
    giveCollectible(card, *row.event);
}

void ZL_FoundItemMenuBar::openChestWithCollectibleID(const std::string& id, double level, bool maxedLevel) {
    ZL_XmlRecordPtr record = ZL_Static::collectibles.find(id);
    // An unknown id gives nothing: no artifact, no event and no change to the queue.
    if (!record) return;
    auto card = std::make_shared<ZL_Collectible>(record);
    // The highest level wins over the level passed in. A level of 1 needs no change, as the
    // artifact is left the way its constructor made it.
    if (maxedLevel) card->changeLevel(card->maxLevel);
    else if (level != 1) card->changeLevel(level);
    giveCollectible(card, CHEST_BRONZE);
}

void ZL_FoundItemMenuBar::giveCollectible(const std::shared_ptr<ZL_Collectible>& card, const std::string& event) {
    // In the stash before the event goes out, so that a listener finds the artifact there. The
    // dialog is hidden before the event as well, and nothing after it hides the dialog again.
    ZL_Static::pushCollectibles(card);
    hide();
    eventDispatcher->dispatchEventWith(event);
    if (std::shared_ptr<ZL_ShowCollectibleDescPopUpBar> popUp = ZL_Static::showCollectiblePopUp)
        popUp->pendingCollectible(card);
    // Does nothing when the chest did not come from the queue, as with one opened from the stored
    // counters.
    takeShownRecord(shiftObj);
    // Counts every artifact given here, the tutorial's gift and forced openings included.
    ZL_Status::cardCollected += 1;
}
