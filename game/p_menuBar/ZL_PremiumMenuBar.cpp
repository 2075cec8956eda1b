/*
 * Sells diamond packs and credits them to the run. A press on BUY only starts a store purchase;
 * the diamonds come later, when a listing of owned orders arrives and creditOrders() enters the
 * new ones in the ledger. That listing is then saved, and its orders wait in m_pendingAcks until
 * the notices for the main and the backup write decide whether the store is told. The product
 * table drives rows, prices, credits and analytics through one shared index. Apart from this path,
 * a helper ad gives a fixed reward.
 */
#include "p_menuBar/ZL_PremiumMenuBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_PurchaseLedger.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_AndroidIAB.h"
#include "p_util/ZL_IABInventory.h"
#include "p_util/ZL_IABItemDetails.h"
#include "p_util/ZL_IABPurchaseFailure.h"
#include "p_util/ZL_PurchaseKillPoint.h"
#include "p_util/ZL_RewardAds.h"
#include "qp/core/Log.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/TtfTextField.h"
#include "qp/services/ServiceLog.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"

namespace {

// The first NUM_ROWS entries become the rows, in this order, so a pack without a row must stay
// behind them. The number is what gets credited; the amount in the reward text is for display and
// must be kept equal by hand. The default price shows until the store reports its own.
const std::array<ZL_PremiumMenuBar::Product, ZL_PremiumMenuBar::NUM_PRODUCTS> PRODUCTS{{
    {"com.hobnet.quarvel.diamond01", 10, "PILE OF DIAMOND", "10 \nDiamonds", "$ 0.99", "icon_ItemShopDiamonds01",
     "Pile of Diamonds"},
    {"com.hobnet.quarvel.diamond02", 35, "BOX OF DIAMOND", "35 \nDiamonds", "$ 2.99", "icon_ItemShopDiamonds02",
     "Box of Diamonds"},
    {"com.hobnet.quarvel.diamond03", 150, "BAG OF DIAMOND", "150 \nDiamonds", "$ 9.99", "icon_ItemShopDiamonds03",
     "Bag of Diamonds"},
    {"com.hobnet.quarvel.diamond04", 350, "SACK OF DIAMOND", "350 \nDiamonds", "$ 19.99", "icon_ItemShopDiamonds04",
     "Sack of Diamonds"},
    {"com.hobnet.quarvel.diamond05", 1000, "POT OF DIAMOND", "1,000 \nDiamonds", "$ 49.99", "icon_ItemShopDiamonds05",
     "Pot of Diamonds"},
    {"com.hobnet.quarvel.diamond06", 2500, "CHEST OF DIAMOND", "2,500 \nDiamonds", "$ 99.99",
     "icon_ItemShopDiamonds06", "Chest of Diamonds"},
    {"com.hobnet.quarvel.diamond04disc", 350, "", "", "", "", "Sack of Diamonds 50% Off"},
    {"com.hobnet.quarvel.diamond05disc", 1000, "", "", "", "", "Pot of Diamonds 50% Off"},
    {"com.hobnet.quarvel.diamond06disc", 2500, "", "", "", "", "Chest of Diamonds 50% Off"},
}};

// Design units inside a row.
constexpr double ICON_LEFT = 10, TEXT_GAP = 8, REWARD_TOP = 25;
// Inside the BUY button: the caption at 4 and the price at 19 share its height of 35.
constexpr double BUY_ICON_LEFT = 4, CAPTION_TOP = 4, PRICE_TOP = 19;
const qp::Rect BOX_GRID{2, 2, 2, 2};
const qp::Rect WELL_GRID{8, 8, 16, 16};

// Without the pop-up the message is dropped; the diamonds are credited by the callers beforehand
// and do not depend on it.
void showAdded(int64_t diamonds) {
    if (ZL_Static::warningTextMenuBar)
        ZL_Static::warningTextMenuBar->showWarning(std::to_string(diamonds) + " Diamonds have been added", "", "",
                                                   "NICE!", "CANCEL", false);
}

}  // namespace

// Keeps the pieces of a row that layoutRow() and setPrice() must reach again after building.
struct ZL_PremiumMenuBar::Row {
    int index = 0;
    std::shared_ptr<qp::Sprite> sprite;
    std::shared_ptr<qp::NineSliceImage> box;
    std::shared_ptr<qp::Sprite> content;
    std::shared_ptr<qp::ui::Button> buy;
    std::shared_ptr<qp::Image> buyIcon;
    std::shared_ptr<qp::TtfTextField> price;
};

const std::array<ZL_PremiumMenuBar::Product, ZL_PremiumMenuBar::NUM_PRODUCTS>& ZL_PremiumMenuBar::products() {
    return PRODUCTS;
}

// Compares the whole id, so a discounted pack is not mistaken for the full-price one whose id it
// extends. Callers treat -1 as an order or product that is not theirs.
int ZL_PremiumMenuBar::productIndex(const std::string& productId) {
    for (int i = 0; i < NUM_PRODUCTS; ++i)
        if (productId == PRODUCTS[static_cast<size_t>(i)].id) return i;
    return -1;
}

ZL_PremiumMenuBar::ZL_PremiumMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

// Defined here because Row and ZL_MenuFrame are incomplete in the header, and the unique_ptr
// members need both to delete them.
ZL_PremiumMenuBar::~ZL_PremiumMenuBar() = default;

// ------------------------------------------------------------ build

void ZL_PremiumMenuBar::initSprite() {
    // The frame comes first, since addRow() puts its rows into the frame's content list.
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Premium));
    for (int i = 0; i < NUM_ROWS; ++i) addRow(i);
}

// Builds a row at its fixed design-unit positions and leaves all that depends on the screen's
// width or the price text to layoutRow(). Must be called with rising indices, because the row is
// appended and its place in m_rows has to match the product table.
void ZL_PremiumMenuBar::addRow(int index) {
    const Product& p = PRODUCTS[static_cast<size_t>(index)];
    auto row = std::make_unique<Row>();
    row->index = index;
    row->sprite = std::make_shared<qp::Sprite>();
    row->sprite->setName(p.id);
    // The dark rows' box is a well with an 8-pixel rim: sliced at 2 its
    // middle would stretch the rim's shading across the row.
    row->box = std::make_shared<qp::NineSliceImage>(ZL_World::textureIfPresent(index % 2 == 0 ? "bg05_Box" : "bg05_Box2"),
                                                    index % 2 == 0 ? BOX_GRID : WELL_GRID);
    row->box->setName("box");
    row->sprite->addChild(row->box);

    row->content = std::make_shared<qp::Sprite>();
    row->content->setName("content");
    auto icon = std::make_shared<qp::Image>(ZL_World::textureIfPresent(p.icon));
    icon->setName("icon");
    icon->setTouchable(false);
    row->content->addChild(icon);
    // With no icon texture a width of 40 is assumed, so the texts start at 10 + 40 + 8 = 58 and
    // the row keeps its shape.
    const double textLeft = ICON_LEFT + (icon->texture() ? icon->width() : 40) + TEXT_GAP;
    icon->setX(ICON_LEFT);
    auto title = std::make_shared<qp::ui::Label>(p.title, ZL_Static::bitmapFontPinkFormat);
    title->setName("labelTitle");
    title->setPosition(textLeft, 0);
    row->content->addChild(title);
    auto reward = std::make_shared<qp::ui::Label>(p.rewardText, ZL_Static::bitmapFontGoldDoubleFormat);
    reward->setName("labelReward");
    reward->setPosition(textLeft, REWARD_TOP);
    row->content->addChild(reward);
    // The icon stands centred beside the two texts.
    const double textHeight = REWARD_TOP + reward->height();
    if (icon->texture()) icon->setY(std::round((textHeight - icon->height()) / 2));
    row->sprite->addChild(row->content);

    row->buy = std::make_shared<qp::ui::Button>();
    row->buy->setName(std::string("buy:") + p.id);
    row->buy->setSize(BUY_WIDTH, BUY_HEIGHT);
    row->buyIcon = std::make_shared<qp::Image>(ZL_World::textureIfPresent("icon_btnBuy"));
    row->buyIcon->setName("icon");
    row->buyIcon->setTouchable(false);
    // Without the texture a height of 24 stands in: (35 - 24) / 2 = 5.5, rounded to 6.
    const double iconSide = row->buyIcon->texture() ? row->buyIcon->height() : 24;
    row->buyIcon->setPosition(BUY_ICON_LEFT, std::round((BUY_HEIGHT - iconSide) / 2));
    row->buy->addChild(row->buyIcon);
    auto caption = std::make_shared<qp::ui::Label>("BUY", ZL_Static::bitmapFontGoldFormat);
    row->buy->addLabel("labelName", caption);
    qp::TextFormat priceFormat;
    priceFormat.font = "Verdana";
    priceFormat.size = PRICE_SIZE;
    priceFormat.color = 0xFFFFFF;
    priceFormat.align = qp::TextFormat::Align::Left;
    row->price = std::make_shared<qp::TtfTextField>(p.defaultPrice, priceFormat);
    row->price->setName("labelPrice");
    row->price->setTouchable(false);
    row->buy->addChild(row->price);
    row->sprite->addChild(row->buy);

    listen(*row->buy, qp::Event::TRIGGERED, [this, index] { buyRow(index); });

    // Laid out before it enters the list, so the list receives a row that already has its size and
    // scale.
    layoutRow(*row);
    m_frame->contentList()->addItem(row->sprite);
    m_rows.push_back(std::move(row));
}

void ZL_PremiumMenuBar::initListeners() {
    qp::EventDispatcher& billing = ZL_AndroidIAB::getInstance().events();
    // Missing details still go to priceRows() as null, which leaves the prices alone but marks the
    // products as loaded.
    listen(billing, ZL_AndroidIAB::ITEM_DETAILS_LOADED, [this](qp::Event& e) {
        const auto* details = e.dataAs<ZL_IABItemDetails>();
        priceRows(details ? &details->products : nullptr);
    });
    listen(billing, ZL_AndroidIAB::PURCHASE_SUCCEEDED, [](qp::Event&) {
        ZL_PurchaseKillPoint::at("successHeard");
        // The listing that follows credits the purchase.
        ZL_Status::saveGameAndBackup();
    });
    listen(billing, ZL_AndroidIAB::PURCHASE_FAILED, [](qp::Event& e) {
        const auto* failure = e.dataAs<ZL_IABPurchaseFailure>();
        // A failure without data, or for an id outside the table, is not reported to analytics.
        const int i = failure ? productIndex(failure->productID) : -1;
        if (i >= 0)
            ZL_AnalyticManager::getInstance().trackEvent(
                "Android Failed Purchase", std::string("Failed Purchase of ") + PRODUCTS[static_cast<size_t>(i)].analyticsName);
    });
    listen(billing, ZL_AndroidIAB::INVENTORY_LOADED, [this](qp::Event& e) { onInventory(e); });
    listen(ZL_RewardAds::getInstance().events(), ZL_RewardAds::HELPER_AD_GRANTED, [this] { onHelperGranted(); });

    // The lock below keeps the bar alive while a notice is handled, and a notice after its end is
    // ignored. The bar must already be owned by a shared_ptr here: otherwise the weak pointer is
    // empty and no order would ever be acknowledged.
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    m_saveObserver = ZL_Status::addSaveNoticeObserver([self, this](const ZL_Status::SaveNotice& n) {
        if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) onSaveNotice(n.ticket, n.ok);
    });
}

void ZL_PremiumMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
    if (m_saveObserver) ZL_Status::removeSaveNoticeObserver(m_saveObserver);
    // Zero means no observer, so a second call does not remove it twice.
    m_saveObserver = 0;
    // Orders still waiting are dropped without being acknowledged, so they stay owned and turn up
    // in a later listing.
    m_pendingAcks.clear();
}

void ZL_PremiumMenuBar::destroy() {
    ZL_MenuBar::destroy();
    for (const auto& row : m_rows) {
        // The list is given a raw pointer, so the row must leave it before m_rows lets go of the
        // sprite. Afterwards numRows() is 0, and the lookups return null and buyRow() buys
        // nothing.
        if (m_frame && m_frame->contentList()) m_frame->contentList()->removeItem(row->sprite.get());
    }
    m_rows.clear();
}

// ------------------------------------------------------------ layout

void ZL_PremiumMenuBar::resize() {
    if (!m_frame) return;
    m_frame->resize();
    for (const auto& row : m_rows) layoutRow(*row);
    m_frame->contentList()->invalidate();
}

// Fits a row to the current screen; called at building, on resize and when a price changes. The
// sprite is scaled by s, so the width is first divided by it: a game width of 640 at scale 2 gives
// (640 - 60) / 2 = 290 units, and BUY stands at x 290 - 5 - 100 = 185, y 28.
void ZL_PremiumMenuBar::layoutRow(Row& row) {
    const double s = ZL_World::screenScale();
    const double width = (ZL_World::GAME_WIDTH - ROW_SIDE * s) / s;
    row.sprite->setScale(s);
    row.box->setSize(width, ROW_HEIGHT);
    row.content->setY(std::round((ROW_HEIGHT - row.content->height()) / 2));
    row.buy->setPosition(std::round(width - BUY_RIGHT - BUY_WIDTH), std::round((ROW_HEIGHT - BUY_HEIGHT) / 2));
    // "BUY" and the price centred in the room right of the dollar icon.
    const double roomLeft = row.buyIcon->x() + (row.buyIcon->texture() ? row.buyIcon->width() : 24);
    // With the texture missing, the room starts at 4 + 24 = 28 and is 72 wide, so a caption 30
    // wide lands at x 49.
    const double room = BUY_WIDTH - roomLeft;
    if (qp::TextField* caption = row.buy->label("labelName"))
        caption->setPosition(std::round(roomLeft + (room - caption->width()) / 2), CAPTION_TOP);
    row.price->setPosition(std::round(roomLeft + (room - row.price->textWidth()) / 2), PRICE_TOP);
}

void ZL_PremiumMenuBar::setPrice(Row& row, const std::string& price) {
    // An unchanged price costs no new layout; a changed one has a different width and must be
    // centred again.
    if (row.price->text() == price) return;
    row.price->setText(price);
    layoutRow(row);
}

// ------------------------------------------------------------ prices

void ZL_PremiumMenuBar::priceRows(const std::vector<ZL_IABProduct>* list) {
    if (list)
        for (const ZL_IABProduct& product : *list) {
            const int i = productIndex(product.id);
            // Skips unknown ids and the packs without a row, so the discounted packs' prices do
            // not enter premiumPriceList here. After destroy() there are no rows and everything is
            // skipped.
            if (i < 0 || i >= numRows()) continue;
            setPrice(*m_rows[static_cast<size_t>(i)], product.price);
            ZL_Static::premiumPriceList[product.id] = product.price;
        }
    // Set for a null list too. This is the screen's own flag; purchaseGate() asks the wrapper's
    // flag of the same name instead.
    productLoaded = true;
}

// ------------------------------------------------------------ open, close, frame

void ZL_PremiumMenuBar::show() {
    m_sprite->setVisible(true);
    ZL_AnalyticManager::getInstance().trackScreen("Premium Screen");
    if ((ZL_Status::tutorialCounter == 0 || ZL_Status::tutorialCounter == 1) && m_gameState)
        m_gameState->doSomething("makeTutorialInvisible");
    ZL_AndroidIAB& iab = ZL_AndroidIAB::getInstance();
    // Takes over details the wrapper already holds, as their event may have come before this
    // opening.
    priceRows(iab.purchaseObjects ? &*iab.purchaseObjects : nullptr);
    if (iab.isAvailable) {
        // Billing that is not running is started again; if it runs but lacks the product details,
        // those are requested. The inventory is asked for in both cases, so an opening also picks
        // up owned orders that have not been credited yet.
        if (!iab.isBillingRunning()) iab.startBillingAgain();
        else if (!iab.productLoaded) iab.loadProductAgain();
        iab.loadInventory();
    }
    if (m_adAbleToShowUp) {
        ZL_RewardAds::getInstance().showHelperVideo();
        // Marks the next ad reward as diamonds; onHelperGranted() pays nothing under another type.
        ZL_Static::adType = ZL_Static::FREE_DIAMOND;
    }
}

void ZL_PremiumMenuBar::hide() {
    m_sprite->setVisible(false);
    ZL_Sound::playClickSfx();
}

void ZL_PremiumMenuBar::update(int elapsedTime) {
    if (m_sprite->visible()) m_frame->updateGoldDiamond();
    // Runs while the screen is hidden too, so the wait is counted from the first update and not
    // from the opening. With updates of 16 ms the 625th reaches 10000 and lets the ad show;
    // counting then stops.
    if (!m_adAbleToShowUp) {
        m_delayBeforeAdCanShowUpCounter += elapsedTime;
        if (m_delayBeforeAdCanShowUpCounter >= AD_DELAY_MS) {
            m_delayBeforeAdCanShowUpCounter = 0;
            m_adAbleToShowUp = true;
        }
    }
}

// ------------------------------------------------------------ buying

bool ZL_PremiumMenuBar::purchaseGate() const {
    const ZL_AndroidIAB& iab = ZL_AndroidIAB::getInstance();
    // All three must hold, since a purchase needs a running connection and known products.
    return iab.isAvailable && iab.isBillingRunning() && iab.productLoaded;
}

void ZL_PremiumMenuBar::purchaseProduct(const std::string& productID) {
    if (purchaseGate()) ZL_AndroidIAB::getInstance().purchaseItem(productID);
}

void ZL_PremiumMenuBar::buyRow(int index) {
    // Checked against the rows and not the table, so the packs without a row cannot be bought by
    // index.
    if (index >= 0 && index < numRows()) purchaseProduct(PRODUCTS[static_cast<size_t>(index)].id);
    ZL_Sound::playClickSfx();
}

// ------------------------------------------------------------ crediting

void ZL_PremiumMenuBar::onInventory(qp::Event& e) {
    // Turns a listing into credits, then a save, then an entry that waits for that save's two
    // tickets. The credit must come before the save, or the written ledger and diamonds would lack
    // these orders and the store could consume a purchase the save does not hold.
    const auto* inventory = e.dataAs<ZL_IABInventory>();
    if (!inventory) return;
    // Before the load has finished a save would be refused (or write a fresh
    // run): the orders stay owned for a later listing.
    if (!ZL_Status::ableToSave) {
        if (!inventory->purchases.empty()) qp::logInfo("premium: a listing before the load credits nothing");
        return;
    }
    PendingAck pending;
    const int64_t total = creditOrders(*inventory, pending);
    if (total > 0) {
        ZL_PurchaseKillPoint::at("credited");
        showAdded(total);
    }
    // Saves even when nothing new was credited: orders already in the ledger still need two
    // successful writes before they can be acknowledged.
    const ZL_Status::SaveTickets tickets = ZL_Status::saveGameAndBackup();
    pending.mainTicket = tickets.main;
    pending.backupTicket = tickets.backup;
    // A listing without usable orders has nothing to acknowledge, so its tickets are not kept.
    if (!pending.orders.empty()) m_pendingAcks.push_back(std::move(pending));
}

int64_t ZL_PremiumMenuBar::creditOrders(const ZL_IABInventory& inventory, PendingAck& pending) {
    // The credits hold no crash point (the first comes after them): the
    // stand-ins' lines of their events reach the log in one write.
    qp::services::ServiceLog::Batch oneLogWrite;
    ZL_PurchaseLedger& ledger = ZL_PurchaseLedger::getInstance();
    int64_t total = 0;
    // For example, a listing with a new order for 10 diamonds and one for 150 already in the
    // ledger credits 10 and returns 10, but puts both orders into pending.
    for (const ZL_IABPurchase& purchase : inventory.purchases) {
        const int i = productIndex(purchase.itemId);
        // Without a known product there is no amount, and without an order id nothing to enter in
        // the ledger. Such an order is neither credited nor acknowledged.
        if (i < 0 || purchase.transactionID.empty()) {
            qp::logInfo("premium: owned order left alone: \"" + purchase.itemId + "\" \"" + purchase.transactionID +
                        "\"");
            continue;
        }
        // add() both tests and records the order, so a repeated id, even within the same listing,
        // is credited once.
        if (ledger.add(purchase.transactionID)) {
            const Product& p = PRODUCTS[static_cast<size_t>(i)];
            ZL_Status::diamondIncrease(p.diamonds);
            total += p.diamonds;
            ZL_AnalyticManager::getInstance().trackEvent("Android Successful Purchase",
                                                         std::string("Successful Purchase of ") + p.analyticsName);
        }
        // Outside the credit check on purpose: an order credited earlier whose acknowledgement
        // never went out gets another chance here.
        pending.orders.push_back(purchase.transactionID);
    }
    return total;
}

// The main write's result is noted and the backup's settles the entry, so the main notice has to
// come first; otherwise mainOk is still false and nothing is acknowledged. With tickets 7 and 8, a
// good 7 followed by a good 8 acknowledges the orders, while a failed 8 just drops the entry.
// Tickets of other saves match no entry and pass through.
void ZL_PremiumMenuBar::onSaveNotice(uint64_t ticket, bool ok) {
    for (auto it = m_pendingAcks.begin(); it != m_pendingAcks.end(); ++it) {
        if (ticket == it->mainTicket) {
            it->mainOk = ok;
            return;
        }
        if (ticket != it->backupTicket) continue;
        // Moved out because the orders are needed after erase() destroys the entry. The erase also
        // invalidates the iterator, which is why this branch ends in a return instead of going on
        // with the loop.
        const PendingAck done = std::move(*it);
        m_pendingAcks.erase(it);
        // Both writes hold the ledger with these orders: the store may
        // consume them. Otherwise they stay owned and the next listing finds
        // them credited (or credits them, when the run's credit was lost).
        if (ok && done.mainOk) {
            ZL_PurchaseKillPoint::at("saved");
            for (const std::string& order : done.orders) ZL_AndroidIAB::getInstance().acknowledge(order);
            ZL_PurchaseKillPoint::at("acknowledged");
        }
        return;
    }
}

void ZL_PremiumMenuBar::onHelperGranted() {
    // The ad helper's event carries no purpose, so adType decides whether this screen pays the
    // reward.
    if (ZL_Static::adType != ZL_Static::FREE_DIAMOND) return;
    ZL_Status::diamondIncrease(10);
    showAdded(10);
}

// ------------------------------------------------------------ lookups

qp::Sprite* ZL_PremiumMenuBar::row(int index) const {
    // The pointer is borrowed: the row keeps ownership, so callers must not hold it past
    // destroy(). An index without a row gives null, as in the two lookups below.
    return index >= 0 && index < numRows() ? m_rows[static_cast<size_t>(index)]->sprite.get() : nullptr;
}

qp::ui::Button* ZL_PremiumMenuBar::buyButton(int index) const {
    return index >= 0 && index < numRows() ? m_rows[static_cast<size_t>(index)]->buy.get() : nullptr;
}

qp::TtfTextField* ZL_PremiumMenuBar::priceField(int index) const {
    return index >= 0 && index < numRows() ? m_rows[static_cast<size_t>(index)]->price.get() : nullptr;
}

std::string ZL_PremiumMenuBar::priceText(int index) const {
    // An index without a row reads as an empty text, so callers need no null check.
    const qp::TtfTextField* f = priceField(index);
    return f ? f->text() : "";
}
