/*
 * Lists the textures the tool can make, pairing each name with a frame count, a group and the
 * function that draws it; listing them draws nothing. Fixed pictures sit in a constant array,
 * which textureTable copies into a fresh list before appendTableTextures adds the pictures the
 * data records name. That order settles name clashes in favour of the fixed pictures. textureNames
 * then flattens such a list into final picture names, with frameName numbering the animated ones.
 * A frame count of 0 runs through all of it as the mark of a single picture under its plain name.
 */
#include "assetgen/TextureTable.h"

#include <cstdio>

#include "assetgen/Art.h"
#include "assetgen/BonusArt.h"
#include "assetgen/CardArt.h"
#include "assetgen/CardSlotArt.h"
#include "assetgen/CombineArt.h"
#include "assetgen/ComboListArt.h"
#include "assetgen/CreditArt.h"
#include "assetgen/EnhanceArt.h"
#include "assetgen/FxArt.h"
#include "assetgen/GroundViewArt.h"
#include "assetgen/HudArt.h"
#include "assetgen/IntroArt.h"
#include "assetgen/MoleRatArt.h"
#include "assetgen/PremiumArt.h"
#include "assetgen/JournalArt.h"
#include "assetgen/SocialArt.h"
#include "assetgen/ShopArt.h"
#include "assetgen/StartScreenArt.h"
#include "assetgen/TutorialArt.h"
#include "assetgen/WorkerMenuArt.h"
#include "assetgen/ZoomViewArt.h"

namespace assetgen {

namespace {

using art::ButtonLook;

// A row of the constant array below. It holds only literals and plain pointers so that the array
// can be constexpr, while the table-driven entries need draw functions that carry captured values
// and so go straight into TextureDef. Rows are filled by position, so the order of these fields is
// part of every row: a new field belongs at the end, with a default, or the existing rows stop
// matching.
struct FixedTexture {
    // For a still this is the whole picture name; for an animation it is the prefix that frame
    // numbers are added to, so demo_Miner stands for demo_Miner0001 to demo_Miner0006. Names
    // should be unique among the rows, because textureTable copies them without looking for
    // repeats.
    const char* name;
    // 0 means a still and is not the same as 1: a count of 1 would name its only picture with the
    // suffix 0001. The count should fit what the draw function can animate, which is why some rows
    // take it from a constant declared beside the art, such as art::kStartAnimationFrames.
    int frames;
    // A bare function pointer, so a row can use a lambda only if it captures nothing; anything the
    // picture depends on, such as the grade in the bg_Card rows, is written into the lambda's
    // body. Functions that already have this signature, such as art::miner, are named directly.
    // Frames count from 0, so with 6 frames the last is 5. Stills ignore both arguments.
    qp::Bitmap (*draw)(int frame, int frames);
    // Being last and having a default lets interface rows leave it out. A row for any other group
    // has to name it, as the chests and card backs do; one that forgets still compiles and is
    // filed under Interface.
    TextureGroup group = TextureGroup::Interface;
};

// The fixed pictures: interface, effects and the found things every game has.
constexpr FixedTexture kTextures[] = {
    // Panels and buttons (nine-slice: bg06_Box border 12, bg05_Box2 border 8, buttons border 6).
    {"bg06_Box", 0, [](int, int) { return art::dialogPanel(); }},
    {"bg05_Box2", 0, [](int, int) { return art::buttonWell(); }},
    {"btn_Default", 0, [](int, int) { return art::button(ButtonLook::Up); }},
    {"btn_DefaultDown", 0, [](int, int) { return art::button(ButtonLook::Down); }},
    {"btn_DefaultDisabled", 0, [](int, int) { return art::button(ButtonLook::Disabled); }},
    {"white", 0, [](int, int) { return art::whiteQuad(); }},

    // Icons.
    {"icon_AttribGold", 0, [](int, int) { return art::goldCoin(); }},
    {"icon_AttribDiamond", 0, [](int, int) { return art::diamond(); }},
    {"icon_AttribDmgsec", 0, [](int, int) { return art::damagePerSecondIcon(); }},
    {"icon_AttribDmgclick", 0, [](int, int) { return art::damagePerClickIcon(); }},
    {"icon_Back", 0, [](int, int) { return art::backArrow(); }},
    {"IconBack", 0, [](int, int) { return art::backArrow(); }},

    // Particles and effects.
    {"objParticleRock01", 0, [](int, int) { return art::rock(0); }},
    {"objParticleRock02", 0, [](int, int) { return art::rock(1); }},
    {"SparklingEffect", 8, art::sparkle},

    // Characters and ground.
    {"demo_Miner", 6, art::miner},
    {"bg_DirtBand", 0, [](int, int) { return art::dirtBand(); }},

    // Found things: chests and diamond finds, the money sack and its coins.
    {"TreasureChest-Bronze", 0, [](int, int) { return art::treasureChest(art::ChestKind::Bronze); }, TextureGroup::Treasure},
    {"TreasureChest-Silver", 0, [](int, int) { return art::treasureChest(art::ChestKind::Silver); }, TextureGroup::Treasure},
    {"TreasureChest-Gold", 0, [](int, int) { return art::treasureChest(art::ChestKind::Gold); }, TextureGroup::Treasure},
    {"PlatinumChest", 0, [](int, int) { return art::treasureChest(art::ChestKind::Platinum); }, TextureGroup::Treasure},
    {"icon_Diamonds01", 0, [](int, int) { return art::diamondPile(); }, TextureGroup::Treasure},
    {"MoneySack", 0, [](int, int) { return art::moneySack(); }, TextureGroup::Treasure},
    {"objCoin", 0, [](int, int) { return art::smallCoin(); }, TextureGroup::Treasure},

    // Artifact card backs by grade, F to S, animated at the cards' 12 frames a second.
    {"bg_CardF", 12, [](int f, int n) { return art::cardBack(0, f, n); }, TextureGroup::CardBack},
    {"bg_CardE", 12, [](int f, int n) { return art::cardBack(1, f, n); }, TextureGroup::CardBack},
    {"bg_CardD", 12, [](int f, int n) { return art::cardBack(2, f, n); }, TextureGroup::CardBack},
    {"bg_CardC", 12, [](int f, int n) { return art::cardBack(3, f, n); }, TextureGroup::CardBack},
    {"bg_CardB", 12, [](int f, int n) { return art::cardBack(4, f, n); }, TextureGroup::CardBack},
    {"bg_CardA", 12, [](int f, int n) { return art::cardBack(5, f, n); }, TextureGroup::CardBack},
    {"bg_CardS", 12, [](int f, int n) { return art::cardBack(6, f, n); }, TextureGroup::CardBack},

    // The third picture of every skill icon: the worker's level is too low.
    {"icon_skillLock", 0, [](int, int) { return art::skillLock(); }, TextureGroup::Skill},

    // Tutorial overlay: the tapping hand and its text box (nine-slice, border 2).
    {"Icon_click", 4, art::tutorialHand},
    {"bg05_Box", 0, [](int, int) { return art::tutorialBox(); }},

    // Intros: the parts of the publisher's and the studio's logo clips.
    {"intro_WendleBadge", 0, [](int, int) { return art::wendleBadge(); }},
    {"intro_WendleLetter", 0, [](int, int) { return art::wendleLetter(); }},
    {"intro_WendleFlash", 0, [](int, int) { return art::wendleFlash(); }},
    {"intro_WendleShine", 6, art::wendleShine},
    {"intro_WendleName", 0, [](int, int) { return art::wendleName(); }},
    {"intro_WendleMedia", 0, [](int, int) { return art::wendleMedia(); }},
    {"intro_ZeloRock", 3, art::zeloRock},
    {"intro_ZeloPickaxe", 0, [](int, int) { return art::zeloPickaxe(); }},
    {"intro_ZeloShard01", 0, [](int, int) { return art::zeloShard(0); }},
    {"intro_ZeloShard02", 0, [](int, int) { return art::zeloShard(1); }},
    {"intro_ZeloGem", 0, [](int, int) { return art::zeloGem(); }},
    {"intro_ZeloLetterZ", 0, [](int, int) { return art::zeloLetter('Z'); }},
    {"intro_ZeloLetterE", 0, [](int, int) { return art::zeloLetter('E'); }},
    {"intro_ZeloLetterL", 0, [](int, int) { return art::zeloLetter('L'); }},
    {"intro_ZeloGames", 0, [](int, int) { return art::zeloGames(); }},
    {"intro_ZeloBurst", 0, [](int, int) { return art::zeloBurst(); }},
    {"intro_ZeloDust", 0, [](int, int) { return art::zeloDust(); }},

    // Start screen.
    {"bg_SkyGradient", 0, [](int, int) { return art::skyGradient(); }},
    {"bg_SkyCloud01", 0, [](int, int) { return art::skyCloud(0); }},
    {"bg_SkyCloud02", 0, [](int, int) { return art::skyCloud(1); }},
    {"Title", 0, [](int, int) { return art::titleLogo(); }},
    {"StartAnimation", art::kStartAnimationFrames, art::startAnimation},

    // Ground view.
    // Band tiles and slot tiles of the seven ground types, g1 to g7 (64 x 64).
    {"TileLayer01", 0, [](int, int) { return art::soilBand(art::Soil::Loam); }},
    {"TileLayer02", 0, [](int, int) { return art::soilBand(art::Soil::Clay); }},
    {"TileLayer03", 0, [](int, int) { return art::soilBand(art::Soil::Sandstone); }},
    {"TileLayer04", 0, [](int, int) { return art::soilBand(art::Soil::Slate); }},
    {"TileLayer05", 0, [](int, int) { return art::soilBand(art::Soil::Bluestone); }},
    {"TileLayer06", 0, [](int, int) { return art::soilBand(art::Soil::Basalt); }},
    {"TileLayer07", 0, [](int, int) { return art::soilBand(art::Soil::Core); }},
    {"TileGround01", 0, [](int, int) { return art::slotTile(art::Soil::Loam); }},
    {"TileGround02", 0, [](int, int) { return art::slotTile(art::Soil::Clay); }},
    {"TileGround03", 0, [](int, int) { return art::slotTile(art::Soil::Sandstone); }},
    {"TileGround04", 0, [](int, int) { return art::slotTile(art::Soil::Slate); }},
    {"TileGround05", 0, [](int, int) { return art::slotTile(art::Soil::Bluestone); }},
    {"TileGround06", 0, [](int, int) { return art::slotTile(art::Soil::Basalt); }},
    {"TileGround07", 0, [](int, int) { return art::slotTile(art::Soil::Core); }},
    // The start screen's grass row, the side walls and the margins beyond them.
    {"tileGround", 0, [](int, int) { return art::grassRow(); }},
    {"GroundTileLeftSide01", 0, [](int, int) { return art::sideWall(); }},
    {"BGQuad", 0, [](int, int) { return art::marginQuad(); }},
    // Buried in the bands, by depth.
    {"objInGroundCoin", 0, [](int, int) { return art::buried(art::Buried::Coin); }},
    {"objInGroundGold2", 0, [](int, int) { return art::buried(art::Buried::Gold2); }},
    {"objInGroundGold3", 0, [](int, int) { return art::buried(art::Buried::Gold3); }},
    {"objInGroundBone", 0, [](int, int) { return art::buried(art::Buried::Bone); }},
    {"objInGroundRoot", 0, [](int, int) { return art::buried(art::Buried::Root); }},
    {"objInGroundPipe", 0, [](int, int) { return art::buried(art::Buried::Pipe); }},
    {"objInGroundFossil", 0, [](int, int) { return art::buried(art::Buried::Fossil); }},
    {"objInGroundSkull", 0, [](int, int) { return art::buried(art::Buried::Skull); }},
    {"objInGroundFishFossil", 0, [](int, int) { return art::buried(art::Buried::FishFossil); }},
    {"objInGroundIronOre", 0, [](int, int) { return art::buried(art::Buried::IronOre); }},
    {"objInGroundCrystal", 0, [](int, int) { return art::buried(art::Buried::Crystal); }},
    {"objInGroundGem", 0, [](int, int) { return art::buried(art::Buried::Gem); }},
    {"objInGroundGeode", 0, [](int, int) { return art::buried(art::Buried::Geode); }},
    {"objInGroundMagma", 0, [](int, int) { return art::buried(art::Buried::Magma); }},
    {"objInGroundObsidian", 0, [](int, int) { return art::buried(art::Buried::Obsidian); }},
    {"objInGroundDinoSkull", 0, [](int, int) { return art::buried(art::Buried::DinoSkull); }},
    {"objInGroundCoreGem", 0, [](int, int) { return art::buried(art::Buried::CoreGem); }},
    {"objInGroundMeteorite", 0, [](int, int) { return art::buried(art::Buried::Meteorite); }},
    // Standing on the grid's top edge.
    {"objOnGroundCoin", 0, [](int, int) { return art::decoration(art::Decoration::Coin); }},
    {"objOnGroundGold", 0, [](int, int) { return art::decoration(art::Decoration::Gold); }},
    {"objOnGroundGrass", 0, [](int, int) { return art::decoration(art::Decoration::Grass); }},
    {"objOnGroundFlower", 0, [](int, int) { return art::decoration(art::Decoration::Flower); }},
    {"objOnGroundMushroom", 0, [](int, int) { return art::decoration(art::Decoration::Mushroom); }},
    {"objOnGroundPebbles", 0, [](int, int) { return art::decoration(art::Decoration::Pebbles); }},
    {"objOnGroundBone", 0, [](int, int) { return art::decoration(art::Decoration::Bone); }},
    {"objOnGroundCactus", 0, [](int, int) { return art::decoration(art::Decoration::Cactus); }},
    {"objOnGroundStalagmite", 0, [](int, int) { return art::decoration(art::Decoration::Stalagmite); }},
    {"objOnGroundRock", 0, [](int, int) { return art::decoration(art::Decoration::Rock); }},
    {"objOnGroundCaveMushroom", 0, [](int, int) { return art::decoration(art::Decoration::CaveMushroom); }},
    {"objOnGroundCrystal", 0, [](int, int) { return art::decoration(art::Decoration::Crystal); }},
    {"objOnGroundRuby", 0, [](int, int) { return art::decoration(art::Decoration::Ruby); }},
    {"objOnGroundObsidian", 0, [](int, int) { return art::decoration(art::Decoration::Obsidian); }},
    {"objOnGroundEmber", 0, [](int, int) { return art::decoration(art::Decoration::Ember); }},
    {"objOnGroundVent", 0, [](int, int) { return art::decoration(art::Decoration::Vent); }},
    {"objOnGroundFlame", 0, [](int, int) { return art::decoration(art::Decoration::Flame); }},
    {"objOnGroundLavaRock", 0, [](int, int) { return art::decoration(art::Decoration::LavaRock); }},
    {"objOnGroundCoreCrystal", 0, [](int, int) { return art::decoration(art::Decoration::CoreCrystal); }},
    // The density bar under the grid.
    {"bar_Empty", 0, [](int, int) { return art::barEmpty(); }},
    {"bar_Fill", 0, [](int, int) { return art::barFill(); }},
    {"icon_AttribDensity", 0, [](int, int) { return art::densityIcon(); }},

    // Effects, help cards and menu frame.
    {"fxExplosion", art::fx::kExplosionFrames, art::fx::explosion},
    {"bg_HelpCard", 0, [](int, int) { return art::fx::helpCardBackground(); }},
    {"bg_TitleBuild", 0, [](int, int) { return art::fx::titleBuildStrip(); }},
    {"bg_LevelBuild", 0, [](int, int) { return art::fx::levelBuildPlate(); }},
    {"icon_btnCancel", 0, [](int, int) { return art::fx::cancelIcon(); }},
    {"tutorialDestroySoil", 0, [](int, int) { return art::fx::helpPicture("tutorialDestroySoil"); }},
    {"tutorialBuildWorker", 0, [](int, int) { return art::fx::helpPicture("tutorialBuildWorker"); }},
    {"tutorialNewItem", 0, [](int, int) { return art::fx::helpPicture("tutorialNewItem"); }},
    {"tutorialRandomArtifact", 0, [](int, int) { return art::fx::helpPicture("tutorialRandomArtifact"); }},
    {"tutorialEquipArtifact", 0, [](int, int) { return art::fx::helpPicture("tutorialEquipArtifact"); }},
    {"tutorialEnchance", 0, [](int, int) { return art::fx::helpPicture("tutorialEnchance"); }},
    {"tutorialCombine", 0, [](int, int) { return art::fx::helpPicture("tutorialCombine"); }},
    {"tutorialSkill", 0, [](int, int) { return art::fx::helpPicture("tutorialSkill"); }},
    {"tutorialAutoClick", 0, [](int, int) { return art::fx::helpPicture("tutorialAutoClick"); }},
    {"tutorialCombo", 0, [](int, int) { return art::fx::helpPicture("tutorialCombo"); }},
    {"tutorialMoleRatBonus", 0, [](int, int) { return art::fx::helpPicture("tutorialMoleRatBonus"); }},
    // The menu frame's header, the boost list's currency and the screens' titles.
    {"bg_TitleHeader", 0, [](int, int) { return art::fx::titleHeaderStrip(); }},
    {"ArrowTexture", 0, [](int, int) { return art::fx::arrowChevron(); }},
    {"icon_AttribDerevevi", 0, [](int, int) { return art::fx::dereveviIcon(); }},
    {"TextJournal", 0, [](int, int) { return art::fx::menuTitle("JOURNAL"); }},
    {"TextAchievements", 0, [](int, int) { return art::fx::menuTitle("ACHIEVEMENTS"); }},
    {"TextStatistics", 0, [](int, int) { return art::fx::menuTitle("STATISTICS"); }},
    {"TextOption", 0, [](int, int) { return art::fx::menuTitle("OPTIONS"); }},
    {"TextCredit", 0, [](int, int) { return art::fx::menuTitle("CREDITS"); }},
    {"TextHelp", 0, [](int, int) { return art::fx::menuTitle("HELP"); }},
    {"TextShop", 0, [](int, int) { return art::fx::menuTitle("SHOP"); }},
    {"TextPremium", 0, [](int, int) { return art::fx::menuTitle("PREMIUM"); }},
    {"TextCombolist", 0, [](int, int) { return art::fx::menuTitle("COMBO LIST"); }},
    {"TextUpgrades", 0, [](int, int) { return art::fx::menuTitle("UPGRADES"); }},
    {"TextBoosts", 0, [](int, int) { return art::fx::menuTitle("BOOSTS"); }},

    // In-game bar and HUD. TextBG is also the menus' currency panel (nine-slice, border 4).
    {"TextBG", 0, [](int, int) { return art::valueBox(); }},
    {"btn_HudUp", 0, [](int, int) { return art::hudButton(art::HudButtonLook::Up); }},
    {"btn_HudHover", 0, [](int, int) { return art::hudButton(art::HudButtonLook::Hover); }},
    {"btn_HudDown", 0, [](int, int) { return art::hudButton(art::HudButtonLook::Down); }},
    {"icon_btnUpgrades", 0, [](int, int) { return art::hudIcon(art::HudIcon::Upgrades); }},
    {"icon_btnJournal", 0, [](int, int) { return art::hudIcon(art::HudIcon::Journal); }},
    {"icon_btnArtifacts", 0, [](int, int) { return art::hudIcon(art::HudIcon::Artifacts); }},
    {"icon_btnZoomOut", 0, [](int, int) { return art::hudIcon(art::HudIcon::ZoomOut); }},
    {"icon_btnShop", 0, [](int, int) { return art::hudIcon(art::HudIcon::Shop); }},
    {"icon_btnShopPremium", 0, [](int, int) { return art::hudIcon(art::HudIcon::Premium); }},
    {"icon_btnBoost", 0, [](int, int) { return art::hudIcon(art::HudIcon::Boost); }},
    {"icon_btnPortal", 0, [](int, int) { return art::hudIcon(art::HudIcon::Portal); }},

    // Worker list, slot panel, skill dialog and new-item notice.
    {"bg_IconBuild", 0, [](int, int) { return art::workerTile(); }},
    {"icon_btnBuild", 0, [](int, int) { return art::buildIcon(); }},
    {"icon_btnDestroy", 0, [](int, int) { return art::destroyIcon(); }},
    {"btn_SlideDown0001", 0, [](int, int) { return art::slideDownArrow(); }},
    {"bg06_Box2", 0, [](int, int) { return art::smallBox(); }},
    {"IconDel", 0, [](int, int) { return art::closeIcon(); }},
    {"icon_AttribDuration", 0, [](int, int) { return art::durationIcon(); }},
    {"icon_AttribChestChance", 0, [](int, int) { return art::chestChanceIcon(); }},
    {"objOnGroundTreasureChest1", 0, [](int, int) { return art::chestOnGround(); }, TextureGroup::Treasure},

    // The zoomed-out view: its sky, the planet cut open to the centre, the
    // depth pointer and the plate under its texts, the props circling the
    // planet and the haze over the lower half (the clouds are the sky's).
    {"bg_sky2", 0, [](int, int) { return art::zoomSky(); }},
    {"bg_planet", 0, [](int, int) { return art::planet(); }},
    {"DepthPointer", 0, [](int, int) { return art::depthPointer(); }},
    {"bg_DepthLabel", 0, [](int, int) { return art::depthLabelPlate(); }},
    {"bg_ufo", 0, [](int, int) { return art::ufo(); }},
    {"bg_bird", 0, [](int, int) { return art::bird(); }},
    {"bg_grad01", 0, [](int, int) { return art::zoomForeground(); }},
    // The bonus mole rat: its walk, its holes, its gift sack shut and open,
    // and the tag under its HOLD.
    {"GiftRat", art::molerat::kWalkFrames, art::molerat::giftRat},
    {"BlackHole", 0, [](int, int) { return art::molerat::blackHole(); }},
    {"icon_MoleBagClosed", 0, [](int, int) { return art::molerat::bagClosed(); }},
    {"icon_MoleBagOpen", 0, [](int, int) { return art::molerat::bagOpen(); }},
    {"bg_MoleHoldTag", 0, [](int, int) { return art::molerat::holdTag(); }},
    // Artifact cards: the EQUIP icon, the stash's selection frame (nine-slice,
    // corners 14) and the material and equipped marks on a card.
    {"icon_btnEquip", 0, [](int, int) { return art::equipIcon(); }},
    {"pt_CardSelected", 0, [](int, int) { return art::cardSelectedFrame(); }},
    {"Bg_CardMaterialSelected", 0, [](int, int) { return art::cardMaterialMark(); }},
    {"Icon_EquipCheck", 0, [](int, int) { return art::equipCheck(); }},
    // The journal's tiles.
    {"icon_MenuArtifacts", 0, [](int, int) { return art::journalIcon(art::JournalIcon::Artifacts); }},
    {"icon_MenuAchievement", 0, [](int, int) { return art::journalIcon(art::JournalIcon::Achievement); }},
    {"icon_MenuStatistic", 0, [](int, int) { return art::journalIcon(art::JournalIcon::Statistic); }},
    {"icon_MenuShopPremium", 0, [](int, int) { return art::journalIcon(art::JournalIcon::Premium); }},
    {"icon_MenuShop", 0, [](int, int) { return art::journalIcon(art::JournalIcon::Shop); }},
    {"icon_MenuOptions", 0, [](int, int) { return art::journalIcon(art::JournalIcon::Options); }},
    {"icon_MenuCredits", 0, [](int, int) { return art::journalIcon(art::JournalIcon::Credits); }},
    {"icon_MenuCombo", 0, [](int, int) { return art::journalIcon(art::JournalIcon::Combo); }},
    {"icon_MenuHelp", 0, [](int, int) { return art::journalIcon(art::JournalIcon::Help); }},
    // The combo list's arrows: from one worker to the next, and up at the
    // boosted one.
    {"icon_ArrowDown", 0, [](int, int) { return art::comboArrowDown(); }},
    {"icon_ArrowUp", 0, [](int, int) { return art::comboArrowUp(); }},
    // The credits sheet's logos.
    {"Logo-Zelo", 0, [](int, int) { return art::studioLogo(); }},
    {"new_logo512", 0, [](int, int) { return art::publisherLogo(); }},
    {"icon_btnFBLike", 0, [](int, int) { return art::socialLikeIcon(); }},
    {"icon_btnTwitter", 0, [](int, int) { return art::socialFollowIcon(); }},

    // The shop's rows: gold by size, chests by kind, and the buy buttons' picture.
    {"icon_ItemShopGold01", 0, [](int, int) { return art::shopGold(0); }},
    {"icon_ItemShopGold02", 0, [](int, int) { return art::shopGold(1); }},
    {"icon_ItemShopGold03", 0, [](int, int) { return art::shopGold(2); }},
    {"icon_ItemShopChest01", 0, [](int, int) { return art::shopChest(art::ChestKind::Bronze); }},
    {"icon_ItemShopChest02", 0, [](int, int) { return art::shopChest(art::ChestKind::Silver); }},
    {"icon_ItemShopChest03", 0, [](int, int) { return art::shopChest(art::ChestKind::Gold); }},
    {"icon_ItemShopChest04", 0, [](int, int) { return art::shopChest(art::ChestKind::Platinum); }},
    {"icon_btnBuy", 0, [](int, int) { return art::buyIcon(); }},

    // The bonus mole rat's outcomes.
    {"icon_TreasureChest", 0, [](int, int) { return art::bonus::goldChest(); }},
    {"icon_DPC_Increase", 0, [](int, int) { return art::bonus::damageChange(true, true); }},
    {"icon_DPS_Increase", 0, [](int, int) { return art::bonus::damageChange(false, true); }},
    {"icon_DPC_Decrease", 0, [](int, int) { return art::bonus::damageChange(true, false); }},
    {"icon_DPS_Decrease", 0, [](int, int) { return art::bonus::damageChange(false, false); }},
    {"icon_Equip_Inactive", 0, [](int, int) { return art::bonus::equipmentInactive(); }},
    {"icon_Equip_Destroy", 0, [](int, int) { return art::bonus::equipmentDestroyed(); }},
    // Premium screen: the six diamond packs, growing piles (BUY's picture is the shop's).
    {"icon_ItemShopDiamonds01", 0, [](int, int) { return art::diamondPack(1); }, TextureGroup::Treasure},
    {"icon_ItemShopDiamonds02", 0, [](int, int) { return art::diamondPack(2); }, TextureGroup::Treasure},
    {"icon_ItemShopDiamonds03", 0, [](int, int) { return art::diamondPack(3); }, TextureGroup::Treasure},
    {"icon_ItemShopDiamonds04", 0, [](int, int) { return art::diamondPack(4); }, TextureGroup::Treasure},
    {"icon_ItemShopDiamonds05", 0, [](int, int) { return art::diamondPack(5); }, TextureGroup::Treasure},
    {"icon_ItemShopDiamonds06", 0, [](int, int) { return art::diamondPack(6); }, TextureGroup::Treasure},
    // The artifact screen's Combine tab: its button and the flash of a merge.
    {"icon_btnCombine", 0, [](int, int) { return art::combine::combineIcon(); }},
    {"fx_Combine", art::combine::kMergeFrames, art::combine::mergeFlash},
    // The artifact screen's Enhance tab: ENHANCE's picture and the burst on the target card.
    {"icon_btnEnhance", 0, [](int, int) { return art::enhance::enhanceIcon(); }},
    {"fx_Enhance", art::enhance::kBurstFrames, art::enhance::enhanceBurst},
    // Artifact tabs: the empty card place of a slot.
    {"bg_EmptyCardSlot", 0, [](int, int) { return art::cardSlot(); }},
};

}  // namespace

// Gives the full list for one set of data tables. The fixed part is the same on each call, while
// the rest follows the records, so a renamed or added record changes the result without an edit
// here. The entries carry draw functions, not bitmaps, so building the list costs little and the
// drawing is left to whoever calls them.
std::vector<TextureDef> textureTable(const DataTables& tables) {
    // A new vector for each call, with nothing cached between calls, so a caller may sort, filter
    // or change its list without touching the constant rows or a list handed out earlier.
    std::vector<TextureDef> table;
    // The braces fill a TextureDef by position, in the same order as the entries made in
    // TableArt.cpp: name, frames, draw, group. Changing that struct's field order means changing
    // both places. The plain function pointer is stored in the same field that elsewhere takes
    // capturing lambdas, so users of the list need not know which kind they have.
    for (const FixedTexture& t : kTextures) table.push_back({t.name, t.frames, t.draw, t.group});
    // Has to follow the loop, because the function reads the names already in the list and skips
    // records that repeat one. A record whose textureName is "objCoin" therefore keeps the fixed
    // coin. Called first, it would add its own objCoin and the loop would then append a second.
    // Names are compared as listed, before frame numbers are added, so a record called
    // "demo_Miner0001" is not seen as a repeat of demo_Miner and such names must be kept apart in
    // the data.
    appendTableTextures(tables, table);
    // The order is the same for the same tables: fixed rows as written, then workers, skills,
    // active skills, artifacts and achievements, each in record order.
    return table;
}

// Turns a frame index counted from 0 into a picture name counted from 1: frameName("demo_Miner",
// 0) is "demo_Miner0001" and index 5 gives "demo_Miner0006". It does not know the texture's frame
// count, so the caller has to keep the index in range and must not use it for stills. The fixed
// row btn_SlideDown0001 is one of those: its digits are part of a plain name with 0 frames.
std::string frameName(const std::string& prefix, int frame) {
    // Room for any int: at most ten digits and a sign, plus the terminator, make 12 characters.
    char digits[16];
    // Padding with zeros keeps names in frame order when they are sorted as text, as 0002 comes
    // before 0010 where 2 would come after 10. Four is the least width, not a limit: index 9999
    // gives the five digits 10000, from where text order no longer follows frame order.
    std::snprintf(digits, sizeof digits, "%04d", frame + 1);
    // There is no separator, so a prefix that itself ends in a digit runs into the number: "Rat1"
    // with index 0 becomes "Rat10001". Up to 9999 frames, the last four characters are the frame
    // number.
    return prefix + digits;
}

// Expands a list into one name per picture, without calling any draw function. The result is
// usually longer than the list, so an index into one is not an index into the other: bg_DirtBand,
// a still, and demo_Miner, with 6 frames, are two entries but seven names. Repeats are not
// removed; the names are only as distinct as the entries passed in.
std::vector<std::string> textureNames(const std::vector<TextureDef>& table) {
    std::vector<std::string> names;
    // Taken by reference because an entry owns its name and draw function, which would otherwise
    // be copied for each step. List order is kept, and the frames of one animation stay next to
    // each other in rising order.
    for (const TextureDef& def : table) {
        // Stills need a branch of their own: 0 is a mark here and not a number of pictures, so the
        // frame loop would run no times and the texture would vanish from the result.
        if (def.frames == 0) {
            // The name goes in unchanged, so the start screen's logo is "Title" and not
            // "Title0001".
            names.emplace_back(def.name);
        } else {
            // The loop counts from 0, as the draw functions do, and frameName adds the one.
            // SparklingEffect with 8 frames gives 0001 to 0008, and the picture drawn for frame 2
            // belongs to SparklingEffect0003. Anything that saves or loads frames has to keep to
            // this offset, or each picture ends up under its neighbour's name. A count of 1 gives
            // one numbered name; a negative count gives none.
            for (int f = 0; f < def.frames; ++f) names.push_back(frameName(def.name, f));
        }
    }
    // An empty list gives an empty result, with no placeholder name.
    return names;
}

}  // namespace assetgen
