/*
 * Sells gold and chests for diamonds from a scrolling list built out of the ITEMS table.
 * initSprite makes the frame, then the rows, then the found-item dialog, and showing, refreshing
 * and buying need all three. A press runs from a row's button through its listener to buyItem,
 * which takes the diamonds and either adds the gold held in m_goldArray or hands the row to
 * openChest. refreshGold writes m_goldArray and the gold labels together, so what is paid and what
 * is shown come from the same refresh.
 */
#include "p_menuBar/ZL_ShopMenuBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/VerticalLayout.h"

namespace {

// The light box is sliced at its thin rim; the dark well keeps its wide
// bevel, as in the achievement list.
const qp::Rect BOX_GRID{2, 2, 2, 2};
const qp::Rect WELL_GRID{8, 8, 16, 16};

const char* const NOT_ENOUGH_DIAMONDS = "You don't have enough diamond!\n Do you want to buy more?";

// What a row sells and how it reports it. Rows 7 to 10 are ten of the
// chest of the row four above.
struct Item {
    // Texture name; a ten-chest row reuses the picture of its single chest and is told apart by
    // the X10 label added in addRow.
    const char* icon;
    const char* title;
    const char* subtitle;  // the chests' grade range; the gold rows show their amount
    // In diamonds. The constructor copies it for charging and addRow prints it on the button, so
    // both follow this one entry.
    double price;
    const char* pressed;   // the "Buy Button" event
    const char* success;   // the event of a purchase, in the row's category
};
// The position in this table is the row number used for prices, button names, listeners and chest
// kinds, so the order must stay gold, single chests, ten chests. Ten chests cost nine times the
// single price: bronze 3 against 27, platinum 20 against 180.
constexpr Item ITEMS[ZL_ShopMenuBar::NUM_ROWS] = {
    {"icon_ItemShopGold01", "STACK OF GOLD", "", 5, "Gold 1 Buy Button Pressed", "Successful Purchase Gold 1"},
    {"icon_ItemShopGold02", "BAG OF GOLD", "", 10, "Gold 2 Buy Button Pressed", "Successful Purchase Gold 2"},
    {"icon_ItemShopGold03", "CHEST OF GOLD", "", 15, "Gold 3 Buy Button Pressed", "Successful Purchase Gold 3"},
    {"icon_ItemShopChest01", "BRONZE CHEST", "Artf F - D", 3, "Bronze Chest Buy Button Pressed",
     "Successful Purchase Bronze Chest"},
    {"icon_ItemShopChest02", "SILVER CHEST", "Artf E - C", 5, "Silver Chest Buy Button Pressed",
     "Successful Purchase Silver Chest"},
    {"icon_ItemShopChest03", "GOLD CHEST", "Artf D - A", 10, "Gold Chest Buy Button Pressed",
     "Successful Purchase Gold Chest"},
    {"icon_ItemShopChest04", "PLATINUM CHEST", "Artf B - S", 20, "Platinum Chest Buy Button Pressed",
     "Successful Purchase Platinum Chest"},
    {"icon_ItemShopChest01", "BRONZE CHEST x10", "Artf F - D", 27, "Bronze Chest x10 Buy Button Pressed",
     "Successful Purchase Bronze Chest x10"},
    {"icon_ItemShopChest02", "SILVER CHEST x10", "Artf E - C", 45, "Silver Chest x10 Buy Button Pressed",
     "Successful Purchase Silver Chest x10"},
    {"icon_ItemShopChest03", "GOLD CHEST x10", "Artf D - A", 90, "Gold Chest x10 Buy Button Pressed",
     "Successful Purchase Gold Chest x10"},
    {"icon_ItemShopChest04", "PLATINUM CHEST x10", "Artf B - S", 180, "Platinum Chest x10 Buy Button Pressed",
     "Successful Purchase Platinum Chest x10"},
};
// Runs parallel to the first entries of ITEMS: base i belongs to gold row i.
constexpr double GOLD_BASES[ZL_ShopMenuBar::NUM_GOLD_ROWS] = {100, 500, 1000};
// The two starts must stay four apart, the number of chest kinds, because openChest finds the kind
// by a remainder of four.
constexpr int FIRST_SINGLE_CHEST = 3, FIRST_TEN_CHESTS = 7;

// True for the ten-chest rows as well, so code that needs the difference must also ask
// isTenChestRow.
bool isChestRow(int row) { return row >= FIRST_SINGLE_CHEST; }
bool isTenChestRow(int row) { return row >= FIRST_TEN_CHESTS; }

void setText(qp::TextField& label, const std::string& text) {
    if (label.text() != text) label.setText(text);
}

}  // namespace

// Keeps hold of the parts of one row so that layoutRow can place them again after a resize without
// searching by name.
struct ZL_ShopMenuBar::Row {
    std::shared_ptr<qp::Sprite> sprite;
    std::shared_ptr<qp::NineSliceImage> box;
    std::shared_ptr<qp::Image> icon;
    // x10 stays null except in the ten-chest rows; test it before use.
    std::shared_ptr<qp::ui::Label> title, subtitle, x10;
    std::shared_ptr<qp::ui::Button> buttonBuy;
    std::shared_ptr<qp::Image> buttonIcon;
    // These two point at labels that were handed to buttonBuy and are not owned here; they are
    // good only as long as the button lives.
    qp::TextField* caption = nullptr;
    qp::TextField* price = nullptr;
};

ZL_ShopMenuBar::ZL_ShopMenuBar(Parent parent, ZL_GameState* gameState) : ZL_MenuBar(std::move(parent), gameState) {
    for (int i = 0; i < NUM_ROWS; ++i) m_priceArray[static_cast<size_t>(i)] = ITEMS[i].price;
    for (int i = 0; i < NUM_GOLD_ROWS; ++i) m_goldArrayInitial[static_cast<size_t>(i)] = GOLD_BASES[i];
}

// Defined here and not in the header, because destroying the unique pointers needs the full types
// of Row and ZL_MenuFrame.
ZL_ShopMenuBar::~ZL_ShopMenuBar() = default;

// Grows with the square of the layers: base 500 after 3 layers gives 500 + 500 * 0.5 * 9 = 2750,
// and with 0 layers the plain base.
double ZL_ShopMenuBar::goldAmount(double base, double layers) { return std::floor(base + base * 0.5 * layers * layers); }

std::string ZL_ShopMenuBar::buyButtonName(int row) { return "buy:row" + std::to_string(row); }

// A row outside the table costs 0 here, so a caller cannot tell it from a free one; buyItem checks
// the range itself.
double ZL_ShopMenuBar::price(int row) const {
    return row >= 0 && row < NUM_ROWS ? m_priceArray[static_cast<size_t>(row)] : 0;
}

// Needs the frame, so it must not be called before initSprite.
const std::shared_ptr<qp::ui::ScrollContainer>& ZL_ShopMenuBar::contentList() const { return m_frame->contentList(); }

// ------------------------------------------------------------ build

void ZL_ShopMenuBar::initSprite() {
    // Comes first because addRow puts each row into the frame's content list.
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Shop));
    for (int i = 0; i < NUM_ROWS; ++i) addRow(i);
    // Made after the shop's root is on the layer, so it lies just above it.
    m_foundItemMenuBar = ZL_MenuBar::create<ZL_FoundItemMenuBar>(m_parent, m_gameState);
    m_foundItemMenuBar->hide();
}

// Rows must be added in rising index order: row() and buttonBuy() look them up by their place in
// m_rows, while the names and the listener use the index given here.
void ZL_ShopMenuBar::addRow(int index) {
    const Item& item = ITEMS[index];
    auto row = std::make_unique<Row>();
    row->sprite = std::make_shared<qp::Sprite>();
    row->sprite->setName(std::to_string(index));

    // Texture and slicing grid are chosen by the same test and must change together: even rows get
    // the light box, odd rows the dark well.
    row->box = std::make_shared<qp::NineSliceImage>(
        ZL_World::textureIfPresent(index % 2 == 0 ? "bg05_Box" : "bg05_Box2"), index % 2 == 0 ? BOX_GRID : WELL_GRID);
    row->box->setName("box");
    row->box->setTouchable(false);
    row->sprite->addChild(row->box);

    row->icon = std::make_shared<qp::Image>(ZL_World::textureIfPresent(item.icon));
    row->icon->setName("icon");
    row->icon->setTouchable(false);
    row->sprite->addChild(row->icon);
    // Added after the icon, so that the mark lies over the picture.
    if (isTenChestRow(index)) {
        row->x10 = std::make_shared<qp::ui::Label>("X10", ZL_Static::bitmapFontWhiteRightFormat);
        row->x10->setName("labelX10");
        row->x10->setTouchable(false);
        row->sprite->addChild(row->x10);
    }

    row->title = std::make_shared<qp::ui::Label>(item.title, ZL_Static::bitmapFontPinkFormat);
    row->title->setName("labelTitle");
    row->sprite->addChild(row->title);
    row->subtitle = std::make_shared<qp::ui::Label>(item.subtitle, ZL_Static::bitmapFontGoldDoubleFormat);
    row->subtitle->setName("labelSubtitle");
    row->sprite->addChild(row->subtitle);
    // Borrowed from the row, which keeps the label alive; refreshGold writes through this pointer
    // and needs all of them set.
    if (index < NUM_GOLD_ROWS) m_goldLabels[static_cast<size_t>(index)] = row->subtitle.get();

    // The stock skin, so a press shows the kit's pressed look.
    row->buttonBuy = std::make_shared<qp::ui::Button>();
    row->buttonBuy->setName(buyButtonName(index));
    row->buttonBuy->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    row->buttonIcon = std::make_shared<qp::Image>(ZL_World::textureIfPresent("icon_btnBuy"));
    row->buttonIcon->setName("icon");
    row->buttonIcon->setTouchable(false);
    row->buttonBuy->addChild(row->buttonIcon);
    row->caption = row->buttonBuy->addLabel("labelName",
                                            std::make_shared<qp::ui::Label>("BUY", ZL_Static::bitmapFontGoldFormat));
    row->price = row->buttonBuy->addLabel(
        "labelPrice", std::make_shared<qp::ui::Label>(qp::numberToString(item.price) + " Dmnd"));
    row->sprite->addChild(row->buttonBuy);
    // The index is captured by value, since the loop that supplied it is long over when a press
    // arrives.
    listen(*row->buttonBuy, qp::Event::TRIGGERED, [this, index] { buyItem(index); });

    layoutRow(*row);
    m_frame->contentList()->addItem(row->sprite);
    m_rows.push_back(std::move(row));
}

// Nothing to do: each BUY button gets its listener in addRow, together with the button.
void ZL_ShopMenuBar::initListeners() {}

void ZL_ShopMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

// The rows leave the list while m_rows still holds them, because removeItem is given a plain
// pointer; clearing first would leave none to pass.
void ZL_ShopMenuBar::destroy() {
    ZL_MenuBar::destroy();
    for (const auto& row : m_rows) {
        if (m_frame && m_frame->contentList()) m_frame->contentList()->removeItem(row->sprite.get());
    }
    m_rows.clear();
    if (m_foundItemMenuBar) m_foundItemMenuBar->destroy();
}

// ------------------------------------------------------------ layout

void ZL_ShopMenuBar::resize() {
    // A resize that comes before initSprite has nothing to lay out.
    if (!m_frame) return;
    m_frame->resize();
    const double s = ZL_World::screenScale();
    if (auto* layout = m_frame->contentList()->layoutAs<qp::ui::VerticalLayout>()) {
        layout->setGap(0);
        // The list works in screen pixels while the rows scale themselves, so the margin is scaled
        // by hand: 10 at scale 2 becomes 20.
        layout->setPadding(LIST_MARGIN * s);
    }
    for (const auto& row : m_rows) layoutRow(*row);
    // The rows were resized without the list being told, so it is marked for a new arrangement.
    m_frame->contentList()->invalidate();
}

void ZL_ShopMenuBar::layoutRow(Row& row) {
    const double s = ZL_World::screenScale();
    // At a game width of 640 and scale 2 the box is 320 - 30 = 290 wide; the lower bound keeps a
    // very narrow screen from giving a negative width.
    const double boxWidth = std::max(0.0, ZL_World::GAME_WIDTH / s - BOX_INSET);
    row.sprite->setScale(s);
    row.box->setSize(boxWidth, ROW_HEIGHT);

    // Without a texture the icon counts as 48 square, so y is round(9.5) = 10 and the texts begin
    // at 8 + 48 + 5 = 61.
    const double iconW = row.icon->texture() ? row.icon->width() : 48;
    const double iconH = row.icon->texture() ? row.icon->height() : 48;
    const double iconY = std::round((ROW_HEIGHT - iconH) / 2);
    row.icon->setPosition(ICON_LEFT, iconY);
    // Puts the mark's lower right corner on that of the icon.
    if (row.x10) row.x10->setPosition(std::round(ICON_LEFT + iconW - row.x10->width()), iconY + iconH - row.x10->height());
    const double textX = ICON_LEFT + iconW + TEXT_GAP;
    row.title->setPosition(textX, iconY);
    row.subtitle->setPosition(textX, iconY + SUBTITLE_TOP);

    // In a box 290 wide the button stands at x = 290 - 5 - 80 = 205 and y = (67 - 35) / 2 = 16.
    row.buttonBuy->setPosition(std::round(boxWidth - BUTTON_RIGHT - BUTTON_WIDTH), std::round((ROW_HEIGHT - BUTTON_HEIGHT) / 2));
    const double side = row.buttonIcon->texture() ? row.buttonIcon->height() : 22;
    const double pictureW = row.buttonIcon->texture() ? row.buttonIcon->width() : 22;
    row.buttonIcon->setPosition(4, std::round((BUTTON_HEIGHT - side) / 2));
    // BUY and its price centred in the room right of the picture.
    const double left = 4 + pictureW, room = BUTTON_WIDTH - left - 2;
    // With a picture 22 wide, left is 26 and room 52, so a label 30 wide goes to 26 + 11 = 37. A
    // label wider than the room sticks out equally on both sides.
    auto centre = [&](qp::TextField& label, double y) {
        label.setPosition(std::round(left + (room - label.width()) / 2), y);
    };
    centre(*row.caption, 5);
    centre(*row.price, 19);
}

// ------------------------------------------------------------ open, close, frame

void ZL_ShopMenuBar::show() {
    m_sprite->setVisible(true);
    // The rows in place and the amounts written before the first touch can
    // reach them: a press in the frame the shop opens pays what it shows,
    // never the 0 of a refresh that has not run yet.
    m_frame->contentList()->validate();
    refreshGold();
    // Sent at every opening while the counter is 0 or 1, and skipped when there is no game state.
    if (ZL_Status::tutorialCounter == 0 || ZL_Status::tutorialCounter == 1) {
        if (m_gameState) m_gameState->doSomething("makeTutorialInvisible");
    }
    ZL_AnalyticManager::getInstance().trackScreen("Shop Screen");
}

// The rows and the dialog are kept for the next show. The click is played at every call, even if
// the shop was hidden already.
void ZL_ShopMenuBar::hide() {
    m_sprite->setVisible(false);
    ZL_Sound::playClickSfx();
}

void ZL_ShopMenuBar::update(int) {
    // A hidden shop does no work, so its amounts grow stale; that is why show refreshes them
    // itself.
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
    refreshGold();
}

void ZL_ShopMenuBar::refreshGold() {
    for (size_t i = 0; i < NUM_GOLD_ROWS; ++i) {
        // Worked out from the base each time, never from the previous amount, so repeated
        // refreshes add nothing up.
        const double amount = goldAmount(m_goldArrayInitial[i], ZL_Status::hpCounter);
        // The label is laid out again only when its text changes.
        if (amount == m_goldArray[i] && !m_goldLabels[i]->text().empty()) continue;
        m_goldArray[i] = amount;
        setText(*m_goldLabels[i], ZL_Static::convertNum(amount));
    }
}

// ------------------------------------------------------------ buying

void ZL_ShopMenuBar::buyItem(int row) {
    // Must stand before the table lookups; such a row is neither tracked nor saved.
    if (row < 0 || row >= NUM_ROWS) return;
    const Item& item = ITEMS[row];
    ZL_AnalyticManager& analytics = ZL_AnalyticManager::getInstance();
    // Tracked before the balance is tested, so refused presses are counted too.
    analytics.trackEvent("Buy Button", item.pressed);
    const double p = m_priceArray[static_cast<size_t>(row)];
    // A balance equal to the price is enough and leaves 0.
    if (ZL_Status::diamond() >= p) {
        ZL_Status::diamondDecrease(p);
        if (!isChestRow(row)) {
            // Pays the stored amount instead of calculating anew, as the layers may have changed
            // since the label was written.
            ZL_Status::goldIncrease(m_goldArray[static_cast<size_t>(row)]);
        } else {
            const int count = isTenChestRow(row) ? 10 : 1;
            for (int i = 0; i < count; ++i) openChest(row);
        }
        ZL_Sound::playBuySfx();
        analytics.trackEvent(isChestRow(row) ? "Chest Purchase" : "Gold Purchase", item.success);
    } else {
        ZL_Static::showWarning(NOT_ENOUGH_DIAMONDS, "openPremium", "", "PREMIUM");
        ZL_Sound::playDeniedSfx();
    }
    ZL_Status::saveGameAndBackup();
}

void ZL_ShopMenuBar::openChest(int row) {
    using Tier = ZL_FoundItemMenuBar::Tier;
    constexpr Tier TIERS[] = {Tier::Bronze, Tier::Silver, Tier::Gold, Tier::Platinum};
    // Row 4 gives 1 and row 8 gives 5 % 4 = 1, both Silver. TIERS must keep the order of the
    // chests in ITEMS.
    const int kind = (row - FIRST_SINGLE_CHEST) % 4;
    // The dialog is hidden again within each opening, so every round of a ten-chest purchase has
    // to show it anew.
    m_foundItemMenuBar->show();
    m_foundItemMenuBar->openChest(TIERS[kind], true);
}

// ------------------------------------------------------------ lookups

qp::Sprite* ZL_ShopMenuBar::row(int index) const {
    // Measured against the rows built, not NUM_ROWS, so the answer is null before initSprite and
    // after destroy. The size is cast to int to keep a negative index negative in the comparison.
    return index >= 0 && index < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(index)]->sprite.get()
                                                                  : nullptr;
}

qp::ui::Button* ZL_ShopMenuBar::buttonBuy(int index) const {
    return index >= 0 && index < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(index)]->buttonBuy.get()
                                                                  : nullptr;
}

std::string ZL_ShopMenuBar::rowText(int index, const std::string& childName) const {
    qp::Sprite* r = row(index);
    // The cast gives null for children that hold no text, such as "icon" or "box", and these read
    // as an empty string, like an unknown name or row.
    auto* field = r ? dynamic_cast<qp::TextField*>(r->getChildByName(childName)) : nullptr;
    return field ? field->text() : "";
}

std::string ZL_ShopMenuBar::buttonText(int index, const std::string& labelName) const {
    qp::ui::Button* b = buttonBuy(index);
    qp::TextField* field = b ? b->label(labelName) : nullptr;
    return field ? field->text() : "";
}
