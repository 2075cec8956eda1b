#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_util/ZL_IABProduct.h"
#include "qp/events/EventDispatcher.h"

struct ZL_IABInventory;

namespace qp {
class TtfTextField;
namespace ui {
class Button;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_MenuFrame;

// The premium screen: six diamond packs sold for real money through
// ZL_AndroidIAB, published as ZL_Static::premiumMenuBar. It owns the store's
// product table (the nine ids of ZL_Static::inAppIds, the last three sold
// only by the bonus pop-up's Big Sale through purchaseProduct).
//
// Diamonds are credited from the owned-items listing only, exactly once per
// store order: each credited order id goes into ZL_PurchaseLedger, which the
// save writes with the diamonds; an order already there is not credited
// again. The orders of a listing are acknowledged to the wrapper (which
// then consumes them) only once the main and the backup writes of the save
// that follows the credit have reached the device; a failed write
// acknowledges nothing, so the order stays owned and the next listing finds
// it in the ledger. A listing heard before saving is allowed credits and
// acknowledges nothing.
//
// Rows are named by product id; each BUY is named "buy:<productId>".
class ZL_PremiumMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_PremiumMenuBar"; }

    struct Product {
        const char* id;
        int32_t diamonds;
        const char* title;       // "" for the packs without a row
        const char* rewardText;
        const char* defaultPrice;
        const char* icon;
        const char* analyticsName;
    };
    static constexpr int NUM_PRODUCTS = 9;
    static constexpr int NUM_ROWS = 6;
    static const std::array<Product, NUM_PRODUCTS>& products();
    // The index of a product id in the table; -1 for none of the nine.
    static int productIndex(const std::string& productId);

    // Design units.
    static constexpr double ROW_HEIGHT = 90, ROW_SIDE = 30;
    static constexpr double BUY_WIDTH = 100, BUY_HEIGHT = 35, BUY_RIGHT = 5;
    static constexpr double PRICE_SIZE = 10;
    static constexpr int32_t AD_DELAY_MS = 10000;

    ZL_PremiumMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_PremiumMenuBar() override;

    void show() override;
    // Hides and clicks, on every call.
    void hide() override;
    void update(int elapsedTime) override;
    void resize() override;
    void destroy() override;

    // Starts the store purchase when billing is available, running and has
    // its product details; otherwise nothing. No sound.
    void purchaseProduct(const std::string& productID);
    // BUY of row i: the same gate, and the click in every case.
    void buyRow(int index);

    // True from the first opening or details report on; the bonus pop-up
    // offers its sale only then.
    inline static bool productLoaded = false;
    bool adAbleToShowUp() const { return m_adAbleToShowUp; }

    // Row i and its texts (tests, the driver).
    int numRows() const { return static_cast<int>(m_rows.size()); }
    qp::Sprite* row(int index) const;
    qp::ui::Button* buyButton(int index) const;
    std::string priceText(int index) const;
    qp::TtfTextField* priceField(int index) const;
    const ZL_MenuFrame& frame() const { return *m_frame; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    struct Row;
    struct PendingAck {
        uint64_t mainTicket = 0, backupTicket = 0;
        bool mainOk = false;
        std::vector<std::string> orders;
    };
    void addRow(int index);
    void layoutRow(Row& row);
    void setPrice(Row& row, const std::string& price);
    void priceRows(const std::vector<ZL_IABProduct>* products);
    bool purchaseGate() const;
    void onInventory(qp::Event& e);
    // The credits of one listing, its orders added to `pending`; the diamonds credited.
    static int64_t creditOrders(const ZL_IABInventory& inventory, PendingAck& pending);
    void onSaveNotice(uint64_t ticket, bool ok);
    void onHelperGranted();

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::vector<std::unique_ptr<Row>> m_rows;
    int32_t m_delayBeforeAdCanShowUpCounter = 0;
    bool m_adAbleToShowUp = false;
    std::vector<PendingAck> m_pendingAcks;
    uint64_t m_saveObserver = 0;
};
