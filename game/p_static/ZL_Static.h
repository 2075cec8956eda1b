#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "p_static/ZL_Table.h"
#include "p_static/ZL_XmlRecord.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/events/EventDispatcher.h"
#include "qp/text/TextFormat.h"

namespace qp {
class AssetManager;
class TextField;
}  // namespace qp

class ZL_Upgrade;
class ZL_Collectible;
class ZL_WarningTextMenuBar;
class ZL_BonusTextMenuBar;
class ZL_AchievementPopUpMenuBar;
class ZL_TutorialPicBar;
class ZL_ShopMenuBar;
class ZL_PremiumMenuBar;
class ZL_BonusMenuBar;
class ZL_AnimateTextMenuBar;
class ZL_BuyUpgradeSkillBar;
class ZL_ComboListBar;
class ZL_FoundItemMenuBar;
class ZL_ShowCollectibleDescPopUpBar;
class ZL_ToolTip;

// What the whole game shares, all static and alive for the whole run: the
// six display layers, the bitmap-font text formats, the data tables (lists in
// file order and maps by id), the store product ids, the slots of the shared
// dialogs and panels, the help-card flags and a few cross-screen flags, plus
// the number formatter and the artifact stash insertion.
//
// Start-up calls initLayers(root) and then init(assets) once each, when the
// assets have loaded. The tables are our own files and are checked while
// they load; a broken table stops start-up with a message naming the table,
// the record and the field (init returns it, nothing is thrown).
//
// Calls into classes that other parts of the game provide go through the
// slots of ZL_Hooks.
class ZL_Static {
public:
    // --- Display layers, bottom to top (initLayers stacks them so).
    inline static std::shared_ptr<qp::Sprite> layerInGame = std::make_shared<qp::Sprite>();
    inline static std::shared_ptr<qp::Sprite> layerParticleInGame = std::make_shared<qp::Sprite>();
    inline static std::shared_ptr<qp::Sprite> layerMenuBar = std::make_shared<qp::Sprite>();
    inline static std::shared_ptr<qp::Sprite> layerParticle = std::make_shared<qp::Sprite>();
    inline static std::shared_ptr<qp::Sprite> layerWarning = std::make_shared<qp::Sprite>();
    inline static std::shared_ptr<qp::Sprite> layerTransition = std::make_shared<qp::Sprite>();

    // --- Text formats on the bitmap font "PixelFont" (set by init).
    inline static qp::TextFormat bitmapFontGoldFormat, bitmapFontGoldDoubleFormat, bitmapFontGoldDoubleFormatCenter,
        bitmapFontTitleFormat, bitmapFontUpgradeNameFormat, bitmapFontWhiteRightFormat, bitmapFontPinkFormat,
        bitmapFontRedFormat, bitmapFontSkyRightFormat, bitmapFontGoldRightFormat, bitmapFontGoldThinFormat,
        bitmapFontWhiteCenterFormat, bitmapFontWhiteCenterFormatDouble, bitmapFontGoldCenterFormat,
        bitmapFontBlueDoubleFormat, bitmapFontDepthFormat, bitmapFontWhiteDesc, bitmapFontWhiteCenterDesc,
        bitmapFontGoldDesc;
    inline static const std::string FONT_NAME = "PixelFont";

    // --- Shared dialogs and panels: the registry only holds them; the game
    // state that makes an instance owns it.
    inline static std::shared_ptr<ZL_WarningTextMenuBar> warningTextMenuBar;
    inline static std::shared_ptr<ZL_BonusTextMenuBar> bonusTextMenuBar;
    inline static std::shared_ptr<ZL_AchievementPopUpMenuBar> achievementPopUp;
    inline static std::shared_ptr<ZL_TutorialPicBar> tutorialPicBar;
    inline static std::shared_ptr<ZL_ShopMenuBar> shopMenuBar;
    inline static std::shared_ptr<ZL_PremiumMenuBar> premiumMenuBar;
    inline static std::shared_ptr<ZL_BonusMenuBar> bonusMenuBar;
    inline static std::shared_ptr<ZL_AnimateTextMenuBar> animateTextMenuBar;
    inline static std::shared_ptr<ZL_BuyUpgradeSkillBar> buyUpgradeSkillBar;
    inline static std::shared_ptr<ZL_ComboListBar> combolistBar;
    inline static std::shared_ptr<ZL_FoundItemMenuBar> foundItemMenuBar;
    inline static std::shared_ptr<ZL_ShowCollectibleDescPopUpBar> showCollectiblePopUp;
    inline static std::shared_ptr<ZL_ToolTip> toolTip;
    // "SAVING...\nPLEASE WAIT..." on layerWarning, hidden until a save runs.
    inline static std::shared_ptr<qp::TextField> labelSaving;

    // --- Help cards: an entry is empty until its card was shown, then 1.
    static constexpr int HELP_TAP = 0, HELP_BUILD = 1, HELP_ARTIFACT = 2, HELP_COMBINE = 3, HELP_BONUSMOLE = 4,
                         HELP_SKILL = 5, HELP_ACTIVESKILL = 6, HELP_EQUIP = 7, HELP_COMBO = 8;
    inline static std::vector<std::optional<int32_t>> helpTutorialArray;
    // True when entry `helpId` holds a value (the card was shown).
    static bool isHelpShown(int helpId);
    // Sets entry `helpId` to 1, growing the list as needed.
    static void markHelpShown(int helpId);
    // Headings of the tutorial steps, by index.
    inline static const std::array<std::string, 7> tutorials = {
        "TAP THE GROUND UNTIL IT BREAKS", "UNLOCK & BUILD A WORKER", "OPEN A CHEST", "EQUIP AN ARTIFACT",
        "OPEN A CHEST",                   "COMBINE ARTIFACTS",       "EQUIP AN ARTIFACT"};

    // --- Store. The purchase screens address products by index in inAppIds.
    inline static std::vector<std::string> inAppIds;
    // Product id -> the store's formatted price; empty until the store answers.
    inline static std::map<std::string, std::string> premiumPriceList;

    // --- Cross-screen values.
    inline static const std::string version = "v1.1.2";
    inline static bool combiningCards = false;
    inline static bool forceOpenChest = false;
    inline static int32_t indexCardToDiscard = -1;
    // The play screen's selection, shared with its screens: the slot pressed
    // last (-1 before any, set by the slot panel before it removes the worker
    // it shows) and the worker the worker list asks to build there next.
    inline static int32_t selectedSlotIndex = -1;
    inline static std::shared_ptr<ZL_Upgrade> selectedUpgrade;
    static constexpr int32_t FREE_DIAMOND = 2;
    inline static int32_t adType = 0;
    inline static const std::string BRONZE = "bronze", SILVER = "silver", GOLD = "gold", PLATINUM = "platinum";
    inline static const std::string F = "F", E = "E", D = "D", C = "C", B = "B", A = "A", S = "S";

    // --- Rate-this-app prompt.
    inline static const std::string RATE_TITLE = "Rate Quarvel";
    inline static const std::string RATE_MESSAGE = "If you like this game, please give us a review";
    inline static const std::string RATE_NOW = "Rate Now", RATE_LATER = "Not now", RATE_NEVER = "Don't ask again";
    inline static const std::array<int, 4> RATE_NUMBERS = {10, 0, 0, 1};

    // --- Data tables, filled by the loaders below (ZL_StaticTables.cpp).
    inline static ZL_Table<const ZL_XmlRecord> groundType;    // asset "grounds"
    inline static ZL_Table<const ZL_XmlRecord> groundLevels;  // asset "groundLevels"
    inline static ZL_Table<const ZL_XmlRecord> upgradeSkills;
    inline static ZL_Table<const ZL_XmlRecord> activeSkills;
    inline static std::vector<ZL_XmlRecordPtr> upgradeXML;  // every upgrade record, file order
    inline static ZL_Table<ZL_Upgrade> upgrades;            // the worker objects
    inline static ZL_Table<const ZL_XmlRecord> collectibles;
    // Grade letter "S" ... "F" -> that grade's collectible records, file order.
    inline static std::map<std::string, std::vector<ZL_XmlRecordPtr>> collectibleClass;
    // The achievement records, checked at start-up with the other tables;
    // ZL_Status builds its achievements from them.
    inline static std::vector<ZL_XmlRecordPtr> achievementXML;
    // Asset names of the seven tables, in loading order.
    inline static const std::array<std::string, 7> TABLE_NAMES = {
        "grounds", "groundLevels", "upgradeSkills", "activeSkills", "upgrades", "collectibles", "achievements"};

    // --- Number formatting: 22 suffixes, index k standing for 10^(3k).
    inline static const std::array<std::string, 22> units = {"",   "K",  "M",  "B",  "T",  "R",  "Q",  "X",
                                                             "S",  "C",  "N",  "D",  "U",  "I",  "Tr", "Qu",
                                                             "Qn", "Sx", "Sp", "Ct", "Nv", "Vg"};
    static constexpr int STASH_LIMIT = 100;

    // --- Start-up.
    // Adds the six layers to `parent`, bottom to top. Called once, before init.
    static void initLayers(qp::DisplayObjectContainer& parent);
    // The start-up sequence: theme, data tables, text formats, product ids,
    // billing, device services, rate prompt, rewarded advertisements.
    // Returns "" when it completed, or the message of the first broken table
    // (nothing after the tables runs then).
    [[nodiscard]] static std::string init(const qp::AssetManager& assets);
    // The saving label and the shared tooltip, made on the first call only;
    // the tooltip is a menu bar's piece and comes from ZL_Hooks::makeToolTip
    // (none while that slot is empty).
    static void initLabelSaving();
    // The debug log: it discards its text.
    static void log(const std::string& text) {}

    // --- Table loaders, in the order init runs them. Each reads one table
    // from the asset manager by its asset name, checks it and appends to the
    // registry; "" on success, otherwise a message naming the table, the
    // record and the field, and the registry is left without that table.
    [[nodiscard]] static std::string initGroundType(const qp::AssetManager& assets);
    [[nodiscard]] static std::string initGroundLevels(const qp::AssetManager& assets);
    [[nodiscard]] static std::string initUpgradeSkills(const qp::AssetManager& assets);
    [[nodiscard]] static std::string initActiveSkills(const qp::AssetManager& assets);
    // Builds the worker objects; needs the two skill tables before it. The
    // active skills the workers grant are registered with ZL_Status.
    [[nodiscard]] static std::string initUpgrades(const qp::AssetManager& assets);
    [[nodiscard]] static std::string initCollectibles(const qp::AssetManager& assets);
    [[nodiscard]] static std::string initAchievements(const qp::AssetManager& assets);
    // All seven in order; stops at the first failure.
    [[nodiscard]] static std::string initTables(const qp::AssetManager& assets);
    // Queues the seven tables, <dir>/<name>.xml, under their asset names.
    static void enqueueTables(qp::AssetManager& assets, const std::string& dir);
    // Empties every table (tests; a fresh start-up). Leaves ZL_Status alone.
    static void clearTables();

    // --- Numbers and the stash (ZL_StaticFormat.cpp).
    // The short text of a quantity: cut to two decimals toward minus
    // infinity, with the suffix of the largest factor of 1000 it reaches
    // ("1.23M"; "1000Vg" from 10^66 up the number grows without limit).
    // Negatives and values below 1000 get no suffix. NaN gives "NaN" and an
    // infinity "InfinityVg" / "-Infinity".
    static std::string convertNum(double num);
    // Cuts v to a whole number toward minus infinity (floorDecimal) or toward
    // zero (truncateDecimal), except that a v within four units in the last
    // place of its nearest whole number (|w - v| <= 4 x 2^-52 x |v|) counts
    // as that whole number. Products such as 1.15 x 100 or -0.29 x 100 are
    // whole in decimal but land just off it in binary (114.99999999999999,
    // -28.999999999999996); a plain cut would show them one unit off.
    // Use them for every "cut to hundredths" and every "int(p x 100)%".
    static double floorDecimal(double v);
    static double truncateDecimal(double v);
    // The only way a new artifact enters the stash (ZL_Status::collectibles):
    // at 100 or more it first drops the last unequipped artifact and says so;
    // it appends, sorts, and says so when the stash has become full.
    static void pushCollectibles(std::shared_ptr<ZL_Collectible> collectible);
    // Best first: higher grade, then higher level; ties keep their order.
    static void sortCollectibles();
    // The message dialog through its hook (no-op while the dialog is absent).
    static void showWarning(const std::string& text, const std::string& okCommand = "",
                            const std::string& cancelCommand = "", const std::string& okLabel = "OK",
                            const std::string& cancelLabel = "CANCEL", bool cancelVisible = true);

private:
    static void initTheme();
    static void initTextFormats();
    static void initInAppIds();
    static void loadIABProduct();
    static void initDeviceServices();
    static void initRatePrompt();
    static void initRewardAds();
    static void layoutLabelSaving();

    inline static qp::ListenerId m_labelSavingListener = 0;
};
