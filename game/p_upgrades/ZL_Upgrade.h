#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "p_static/ZL_XmlRecord.h"

class ZL_UpgradeSkill;
class ZL_ActiveSkill;

// One kind of worker, built once at start-up from its `upgrade` record (the
// registry's upgrades table) and kept for the whole run: the record's values,
// its level, lock, boost, passive skills, the active skills they grant and the
// lists of neighbours it boosts. The same objects are the workers of every
// new game; reset() returns one to a locked worker.
class ZL_Upgrade {
public:
    // Runs init, then reset(false). Needs the registry's upgradeXML,
    // upgradeSkills and activeSkills to be loaded.
    explicit ZL_Upgrade(ZL_XmlRecordPtr xml);
    ~ZL_Upgrade();
    ZL_Upgrade(const ZL_Upgrade&) = delete;
    ZL_Upgrade& operator=(const ZL_Upgrade&) = delete;

    // Back to a locked worker at level 0; New Game+ keeps the boost.
    void reset(bool newGamePlus);

    // --- Figures. offsetLevel is added to `level`; the growth factor is
    // level + offsetLevel - 1, so level 1 gives the record's base values.
    // Callers pass 0, or 1 to show a locked worker's level-1 figures. Every
    // formula is evaluated left to right in doubles exactly as written: the
    // published prices and totals depend on that rounding (u2's level-10
    // price is 3695, not 3696).

    // Damage per second; leaves the unlocked skills' dpsIncreaseMultAll sum
    // in allDPSMult.
    double calculateDPS(double offsetLevel);
    // Damage per tap; leaves the dpcIncreaseMultByDps sum in allDPCMultByDPS
    // and clears allDPCMult.
    double calculateDPC(double offsetLevel);
    // Gold drip per second.
    double calculateGPS(double offsetLevel);
    // The worker's gold-gained fraction (grows with whole levels only).
    double calculateGoldGainedMult(double offsetLevel = 0) const;
    // Money-sack gold before the slot's booster; the boost reaches it only
    // through the gold-gained fraction.
    double calculateBonusAfter(double offsetLevel = 0) const;
    // Shift length in ms: capped by activeTimeMax (when above 0) before the
    // boost, so a boosted shift can pass the cap.
    double calculateActiveTime(double offsetLevel = 0) const;
    // Money-sack treasure chance; the same at every level.
    double calculateTreasureChance(double offsetLevel = 0) const;
    // Sets critChanceClick from the unlocked skills.
    void calculateCrit();
    // calculateCrit(), calculateDPC(0) and calculateDPS(0) in one pass over
    // the skills: the same figures, and the same sums left on the worker.
    struct Figures {
        double dpc = 0, dps = 0;
    };
    Figures calculateFigures();

    // --- Gold prices. The single price is floored; the bulk prices are the
    // exact sums of the unfloored single prices and are not floored.
    // The unlock price at level 0, else the price of the next level.
    double calculatePrice(double offsetLevel = 0) const;
    double calculatePrice10() const;
    double calculatePrice100() const;
    double calculatePrice1000() const;
    // Paid every time the worker is placed on a slot.
    double calculateBuildPrice(double offsetLevel = 0) const;

    // --- Purchases with gold, shared by the screens that sell them (the
    // worker list, the slot panel) and by anything that plays the game
    // without them. A multiple is 0 to 3: one, ten, a hundred or a thousand
    // levels. A locked worker is always one unlock at the single price.
    static constexpr int32_t MULTIPLES = 4;
    double purchasePrice(int32_t multiple) const;
    int32_t purchaseLevels(int32_t multiple) const;
    // The purchase for that multiple when the gold covers its price (a price
    // that is no number never does): the price paid, the worker unlocked and
    // its level raised. False, with nothing changed, otherwise.
    bool buyLevels(int32_t multiple);
    // Stands on as many slots as it may.
    bool built() const;
    // The build price paid for a placement when the worker is unlocked, not
    // built and the gold covers it; false, with nothing paid, otherwise.
    // Placing it on the slot stays with the caller.
    bool payBuild();

    // --- Derevevi prices of the next 1, 10, 100, 1000 boost levels (level k
    // costs 2k + 1).
    double calculateBoostPrice() const;
    double calculateBoostPrice10() const;
    double calculateBoostPrice100() const;
    double calculateBoostPrice1000() const;
    // One purchase of the boost list for its buy multiple 0..3 (x1, x10,
    // x100, x1000; any other reads as x1): its Derevevi price and the boost
    // levels it buys.
    double boostPriceFor(int32_t buyMethod) const;
    static int32_t boostLevelsFor(int32_t buyMethod);

    // The four booster texts as the lists are built from them: blanks, tabs,
    // carriage returns and line feeds removed, then split at commas. The
    // empty text gives one empty entry.
    static std::vector<std::string> splitBoosterText(const std::string& text);
    // "x,y" split at the first comma into two numbers; false without a comma
    // or when either part is not a number.
    static bool parsePivot(const std::string& text, double& x, double& y);

    // --- Record values.
    std::string id, name, desc, textureName;
    // "x,y": x is added to the centred position of the building animation,
    // y is the animation's vertical pivot.
    std::string pivot;
    double pivotX = 0, pivotY = 0;
    double dps = 0, dpsMult = 0;
    double dpc = 0, dpcMult = 0;
    double gps = 0, gpsMult = 0;
    double goldGainedMult = 0;
    double bonusGoldAfter = 0, bonusGoldAfterMult = 0;
    double initialPrice = 0, priceMult = 0;
    double buildingPrice = 0, buildingPriceMult = 0;
    double treasureChance = 0;
    double activeTime = 0, activeTimeMult = 0, activeTimeMax = 0;
    std::string adjacentBoosterBuildingId, adjacentBoosterBuildingExceptId, adjacentBoosterName, adjacentBoosterValue;

    // --- State.
    double level = 0;
    bool locked = true;
    bool shown = false;
    int32_t numOfBuilding = 0;
    // The table says otherwise in places; a worker stands on one slot at a time.
    int32_t maxNumOfBuilding = 1;
    double statsMultiplier = 0;
    double statsIncreaseBy = 0.1;
    double boostLevel = 0;

    // Passive skills in record order, each knowing its requirement.
    std::vector<std::shared_ptr<ZL_UpgradeSkill>> skills;
    // The active skills those skills grant, in skill order (this worker's own
    // instances; ZL_Status registers only the first of each id).
    std::vector<std::shared_ptr<ZL_ActiveSkill>> activeSkills;

    // Parallel lists: a neighbour whose worker id is buildingBoosterId[i]
    // receives buildingBoosterValue[i] of the kind buildingBoosterName[i].
    std::vector<std::string> buildingBoosterId;
    std::vector<std::string> buildingBoosterName;
    std::vector<double> buildingBoosterValue;

    // Left by the formulas (calculateDPS, calculateDPC, calculateCrit).
    double allDPSMult = 0;
    double allDPCMultByDPS = 0;
    double allDPCMult = 0;
    double critChanceClick = 0;

    const ZL_XmlRecord& xml() const { return *m_xml; }

private:
    void init();
    void initAdjacentBuildingId();
    bool isAnException(const std::string& upgradeId) const;
    void initSkills();

    ZL_XmlRecordPtr m_xml;
    // adjacentBoosterBuildingExceptId plus the worker's own id.
    std::vector<std::string> m_exceptionIds;
};
