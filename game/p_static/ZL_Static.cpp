#include "p_static/ZL_Static.h"

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_util/ZL_AndroidIAB.h"
#include "p_util/ZL_DeviceServices.h"
#include "p_util/ZL_RewardAds.h"
#include "qp/services/ServiceSettings.h"
#include "qp/assets/AssetManager.h"
#include "qp/services/RatePromptService.h"
#include "qp/ui/Theme.h"
#include "qp/display/TextField.h"

void ZL_Static::initLayers(qp::DisplayObjectContainer& parent) {
    for (const auto& layer :
         {layerInGame, layerParticleInGame, layerMenuBar, layerParticle, layerWarning, layerTransition})
        parent.addChild(layer);
}

std::string ZL_Static::init(const qp::AssetManager& assets) {
    // The theme must be in place before the first control exists.
    initTheme();
    if (std::string err = initTables(assets); !err.empty()) return err;
    initTextFormats();
    initInAppIds();
    // Billing keeps the product ids for its later product-details requests.
    loadIABProduct();
    initDeviceServices();
    initRatePrompt();
    initRewardAds();
    return {};
}

void ZL_Static::initTheme() {
    // The kit's stock look, drawn from the game's atlas; the game scales its
    // controls itself, so the skins stay at their texture size.
    auto theme = std::make_shared<qp::ui::Theme>();
    theme->setTextureLookup([](const std::string& name) { return ZL_World::textureIfPresent(name); });
    theme->setLabelFormat(qp::TextFormat{FONT_NAME, 12, 0xFFFFFF, qp::TextFormat::Align::Left});
    qp::ui::Theme::install(theme);
}

void ZL_Static::initTextFormats() {
    using Align = qp::TextFormat::Align;
    auto format = [](double size, uint32_t color, Align align = Align::Left) {
        return qp::TextFormat{FONT_NAME, size, color, align};
    };
    // Each format has exactly this colour, whatever its name says.
    bitmapFontGoldFormat = format(12, 0xFFFF00);
    bitmapFontGoldDoubleFormat = format(24, 0xFFFF00);
    bitmapFontGoldDoubleFormatCenter = format(24, 0xFFFF00, Align::Center);
    bitmapFontTitleFormat = format(36, 0xFFFFFF, Align::Center);
    bitmapFontUpgradeNameFormat = format(12, 0xFFD2A6);
    bitmapFontWhiteRightFormat = format(12, 0xFFFFFF, Align::Right);
    bitmapFontPinkFormat = format(12, 0x5CD1A0);
    bitmapFontRedFormat = format(12, 0xCC3300);
    bitmapFontSkyRightFormat = format(12, 0x92E2FA, Align::Right);
    bitmapFontGoldRightFormat = format(12, 0xFFFF00, Align::Right);
    bitmapFontGoldThinFormat = format(12, 0xFFFF00);
    bitmapFontWhiteCenterFormat = format(12, 0xFFFFFF, Align::Center);
    bitmapFontWhiteCenterFormatDouble = format(24, 0xFFFFFF, Align::Center);
    bitmapFontGoldCenterFormat = format(12, 0xFFFF00, Align::Center);
    bitmapFontBlueDoubleFormat = format(24, 0xFF22CC);
    bitmapFontDepthFormat = format(12, 0xFF22CC);
    bitmapFontWhiteDesc = format(12, 0xFFFFFF);
    bitmapFontWhiteCenterDesc = format(12, 0xFFFFFF, Align::Center);
    bitmapFontGoldDesc = format(12, 0xFFFF00);
}

void ZL_Static::initInAppIds() {
    // Indices 6 to 8 are the discounted packs; screens address products by index.
    inAppIds = {"com.hobnet.quarvel.diamond01",     "com.hobnet.quarvel.diamond02",
                "com.hobnet.quarvel.diamond03",     "com.hobnet.quarvel.diamond04",
                "com.hobnet.quarvel.diamond05",     "com.hobnet.quarvel.diamond06",
                "com.hobnet.quarvel.diamond04disc", "com.hobnet.quarvel.diamond05disc",
                "com.hobnet.quarvel.diamond06disc"};
}

void ZL_Static::loadIABProduct() {
    // The first access creates the wrapper, which asks whether billing exists.
    ZL_AndroidIAB& iab = ZL_AndroidIAB::getInstance();
    if (iab.isAvailable) iab.startBillingService(qp::services::ServiceSettings::storePublicKey(), inAppIds);
}

void ZL_Static::initDeviceServices() { ZL_DeviceServices::getInstance().init(); }

void ZL_Static::initRatePrompt() {
    qp::services::RatePromptService& prompt = qp::services::RatePromptService::instance();
    if (!prompt.isSupported()) return;
    prompt.create(qp::services::RatePromptSetup{"", RATE_TITLE, RATE_MESSAGE, RATE_NOW, RATE_LATER, RATE_NEVER,
                                                RATE_NUMBERS});
}

void ZL_Static::initRewardAds() { ZL_RewardAds::getInstance().init(); }

void ZL_Static::initLabelSaving() {
    if (labelSaving) return;
    labelSaving = std::make_shared<qp::TextField>("SAVING...\nPLEASE WAIT...");
    labelSaving->setTouchable(false);
    // Registered before the label joins its layer: when the layer is already
    // on stage, reaching the stage happens inside addChild.
    m_labelSavingListener = labelSaving->addEventListener(qp::Event::ADDED_TO_STAGE, [](qp::Event&) {
        labelSaving->removeEventListener(m_labelSavingListener);
        layoutLabelSaving();
    });
    layerWarning->addChild(labelSaving);
    labelSaving->setVisible(false);
    if (ZL_Hooks::makeToolTip) toolTip = ZL_Hooks::makeToolTip();
}

void ZL_Static::layoutLabelSaving() {
    labelSaving->setFormat(bitmapFontTitleFormat);
    // The full screen width as its box, so the centred lines sit centred on
    // screen; not scaled.
    labelSaving->setWrapWidth(ZL_World::GAME_WIDTH);
    labelSaving->setPosition(0, ZL_World::GAME_HEIGHT * 0.5);
}

bool ZL_Static::isHelpShown(int helpId) {
    return helpId >= 0 && static_cast<size_t>(helpId) < helpTutorialArray.size() &&
           helpTutorialArray[static_cast<size_t>(helpId)].has_value();
}

void ZL_Static::markHelpShown(int helpId) {
    if (helpId < 0) return;
    if (static_cast<size_t>(helpId) >= helpTutorialArray.size()) helpTutorialArray.resize(static_cast<size_t>(helpId) + 1);
    helpTutorialArray[static_cast<size_t>(helpId)] = 1;
}

void ZL_Static::showWarning(const std::string& text, const std::string& okCommand, const std::string& cancelCommand,
                            const std::string& okLabel, const std::string& cancelLabel, bool cancelVisible) {
    // Filled by every ZL_WarningTextMenuBar made (installShowWarningHook).
    if (ZL_Hooks::showWarning)
        ZL_Hooks::showWarning(text, okCommand, cancelCommand, okLabel, cancelLabel, cancelVisible);
}
