#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "p_singleton/ZL_BuildingSlot.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Quad.h"

namespace qp {
class AssetManager;
class Image;
}  // namespace qp
class ZL_Upgrade;

// The run of one of the ten building slots on screen: on top of the slot's
// data (ZL_BuildingSlot: the worker, the shift, the boosters) its shift
// timer with the remaining-time text and the shift bar, the gold drips while
// the shift runs, and the money sack it leaves when the shift ends.
//
// The play screen makes the ten slots, gives a slot its building container
// and animation when it places a worker, removes the worker after the shift
// ends (createBagOfCoin first) and routes slot taps to clicked().
class ZL_SlotVariable : public ZL_BuildingSlot {
public:
    // The slot area in design units, inside the building container.
    static constexpr double SLOT_SIZE = 64;
    static constexpr int32_t GOLD_DRIP_INTERVAL = 1000;
    // Percent chance of a drip at each test.
    static constexpr double GOLD_DRIP_CHANCE = 25;
    // The shift bar: a dark strip along the bottom of the slot, the white
    // fill inside it with a 1-unit margin.
    static constexpr double BAR_WIDTH = 56, BAR_HEIGHT = 4;
    static constexpr double BAR_FILL_WIDTH = BAR_WIDTH - 2;

    // Builds the shift bar (not yet in any container).
    ZL_SlotVariable();
    // Takes a waiting sack's sparkle off the shared animation clock.
    ~ZL_SlotVariable() override;

    // Starts a shift of `worker`. A rebuilt saved building passes false and
    // keeps the restored activeTimeCounter.
    void initVariables(std::shared_ptr<ZL_Upgrade> worker, bool resetTimeCounter = true);
    // The worker stands on this slot (it counts as built) and starts its
    // shift as initVariables does. Whoever stood there must have left first
    // (removeWorker); the display is the play screen's.
    void placeWorker(std::shared_ptr<ZL_Upgrade> worker, bool resetTimeCounter = true);
    // Each frame while the shift runs: advance the shift, test a gold drip
    // once a second, refresh stringTime and the bar. When the counter reaches
    // activeTime it restarts from 0 and deactivate becomes true.
    void update(int elapsedTime);
    // At the end of a shift: the money sack with the worker's sack gold (the
    // slot's bonus-gold booster included) and the treasure roll, which queues
    // a gem or a chest at once. Nothing without a building container or a
    // worker. A newer sack replaces the slot's earlier one.
    void createBagOfCoin();
    // A tap on the slot: collects the sack's gold, unrounded, when there is a
    // sack; otherwise nothing.
    void clicked();
    // The waiting sack (its property "coin" holds its gold), or null.
    const std::shared_ptr<ZL_CustomSprite>& bagOfCoin() const { return m_bagOfCoin; }

    // The save keeps an uncollected sack (its gold) so that closing the game
    // no longer loses it: the gold of the waiting sack, 0 without one; and
    // the sack put back at load, with no treasure roll (that was rolled when
    // the sack was left). Without a building container an empty one is made;
    // the play screen puts it on the grid.
    bool hasBagOfCoin() const override { return m_bagOfCoin != nullptr; }
    double bagOfCoinGold() const override;
    void restoreBagOfCoin(double coin) override;

    // Remaining shift as hh:mm:ss (more hour digits past 99 hours).
    std::string stringTime;
    // The shift bar; the play screen puts it into the building container.
    std::shared_ptr<qp::Sprite> layerTimer;
    // The building container, 64 x 64 design units, set by the play screen;
    // it outlives the worker and holds the sack and the floating labels.
    std::shared_ptr<qp::Sprite> sprite;
    std::shared_ptr<qp::MovieClip> clip;

    // The bar's fill as a share 0 to 1 of its full length.
    double timerShare() const;

private:
    void buildBagOfCoin(double coin);
    void discardBagOfCoin();
    // The sack's picture and sparkle, made once from the loaded textures and
    // then carried from each sack into the next.
    void makeSackParts();
    void rollTreasure();
    void refreshTime();
    // "+<amount>" beside a coin, rising from the slot and then removed.
    void showFloatingLabel(const std::string& text);

    int32_t m_goldDripCounter = 0;
    std::shared_ptr<qp::Quad> m_timerFill;
    std::shared_ptr<ZL_CustomSprite> m_bagOfCoin;
    std::shared_ptr<qp::MovieClip> m_bagSparkle;
    // The parts and the sack's place on the slot, which they decide, with the
    // textures they were made from: new ones come with new textures.
    std::shared_ptr<qp::Image> m_sackPicture;
    std::shared_ptr<qp::MovieClip> m_sackSparkle;
    std::weak_ptr<qp::AssetManager> m_sackAssets;
    double m_sackX = 0, m_sackY = 0;
};
