/*
 * Builds the title screen, keeps its clouds moving, and replaces itself with the next state some
 * time after PLAY is pressed. initSprite lays out the layers and calls makeCloud and buildGround;
 * buildGround fills m_grounds, from which changeGroundColor tints the rows. The button's listener
 * only shows the loading text and sets a flag, while update counts the delay down and makes the
 * change. The juggler entries and the shared warning bar lie outside the screen's own sprite, so
 * destroy undoes them itself.
 */
#include "p_gameState/ZL_StartScreenState.h"

#include <cmath>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_Filler.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_Color.h"
#include "p_util/ZL_CustomImage.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Quad.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

// A variable, so another factory can be put in its place. With an empty one the countdown still
// runs out, but no state change follows.
ZL_GameManager::Factory ZL_StartScreenState::nextGameState = [](const ZL_GameManager::Parent& parent) {
    return std::make_shared<ZL_InGameState>(parent);
};

namespace {

const std::string SKY_TEXTURE = "bg_SkyGradient";
const std::string CLOUD_TEXTURES[2] = {"bg_SkyCloud01", "bg_SkyCloud02"};
const std::string TITLE_TEXTURE = "Title";
const std::string GRASS_TEXTURE = "tileGround";
const std::string EARTH_TEXTURE = "TileLayer01";
const std::string ANIMATION_PREFIX = "StartAnimation";
const std::string LOADING_TEXT = "LOADING...\nPLEASE WAIT";

// Design units unless said otherwise.
constexpr double SKY_HEIGHT = 256;
constexpr double TITLE_Y = 35;
constexpr double TITLE_DROP_SECONDS = 1;
constexpr double ANIMATION_FPS = 12;
// The scene's top lies this far above the grass row.
constexpr double ANIMATION_RISE = 15;
// PLAY stands one earth row and this much below the grass row's top.
constexpr double PLAY_BELOW_EARTH = 70;
// Comes on top of the world's scale, so both the button's size and its centring multiply by the
// two.
constexpr double PLAY_SCALE = 2;
constexpr double PLAY_PADDING_X = 10, PLAY_PADDING_Y = 5;
constexpr double LOADING_Y = 220;
// Screen pixels, not scaled.
constexpr double VERSION_X = 10, VERSION_Y = 5;
constexpr double CLOUD_BAND = 160;
constexpr double CLOUD_MARGIN = 10;

// A missing texture counts as 0 wide, which tilesAcross turns into one tile.
double textureWidth(const qp::TexturePtr& t) { return t ? t->width() : 0; }
double textureHeight(const qp::TexturePtr& t) { return t ? t->height() : 0; }

// Tiles of that scaled width across the screen: at least one, so a missing
// picture still leaves a row to tint.
int32_t tilesAcross(double scaledWidth) {
    // Written as a negated test so that NaN as well as 0 ends here and never reaches the division.
    if (!(scaledWidth > 0)) return 1;
    // Rounded up to leave no gap at the right: 640 over tiles of 100 gives 6.4, so 7 tiles, the
    // last running past the edge.
    return qp::toInt32(std::ceil(ZL_World::GAME_WIDTH / scaledWidth));
}

}  // namespace

ZL_StartScreenState::ZL_StartScreenState(std::shared_ptr<qp::DisplayObjectContainer> parent)
    : ZL_GameState(std::move(parent)) {
    // Both are whole pixels fixed at construction. offsetY is added to positions after scaling,
    // and startingY serves only to count the earth rows.
    offsetY = qp::toInt32(50 * ZL_World::S());
    startingY = qp::toInt32(228 * ZL_World::S());
}

ZL_StartScreenState::~ZL_StartScreenState() = default;

void ZL_StartScreenState::init() {
    ZL_GameState::init();
    // Saving is refused while this screen is current, so the fresh game
    // never reaches the stored one; the play screen loads that over it.
    ZL_Status::newGame();
    ZL_AnalyticManager::getInstance().trackScreen("StartScreen");
}

void ZL_StartScreenState::initSprite() {
    const double s = ZL_World::S();
    const double W = ZL_World::GAME_WIDTH, H = ZL_World::GAME_HEIGHT;

    m_layerBackground = std::make_shared<qp::Sprite>();
    m_layerObject = std::make_shared<qp::Sprite>();
    m_layerForeground = std::make_shared<qp::Sprite>();
    // Added back to front, as later children are drawn over earlier ones.
    m_sprite->addChild(m_layerBackground);
    m_sprite->addChild(m_layerObject);
    m_sprite->addChild(m_layerForeground);

    m_background = std::make_shared<qp::Quad>(W, H, BACKGROUND_COLOR);
    m_layerBackground->addChild(m_background);

    // First in the foreground: in front of the sky, ground and scene, behind
    // the title, PLAY and the loading text.
    m_filler = std::make_shared<ZL_Filler>();
    m_layerForeground->addChild(m_filler);

    m_sky = std::make_shared<qp::Image>(ZL_World::texture(SKY_TEXTURE));
    m_sky->setName("sky");
    // Width and height are set apart, so the gradient is stretched to the full width whatever its
    // own proportions.
    m_sky->setWidth(W);
    m_sky->setHeight(SKY_HEIGHT * s);
    m_layerBackground->addChild(m_sky);

    // The sky opens with two clouds already on it.
    for (int i = 0; i < 2; ++i) {
        makeCloud();
        // Spreads the opening clouds over the sky; makeCloud alone would put both at the right
        // edge.
        m_clouds.back()->setX(qp::Random::next() * m_sky->width());
    }

    m_title = std::make_shared<qp::Image>(ZL_World::texture(TITLE_TEXTURE));
    m_title->setName("title");
    m_title->setScale(s);
    // Starts just above the screen, out of sight, for the drop to bring it in.
    m_title->setPosition((W - m_title->width()) / 2, -m_title->height());
    m_layerForeground->addChild(m_title);
    // No pause before the drop and nothing waits for it: PLAY works meanwhile.
    m_titleDrop = qp::defaultJuggler().tween(m_title, TITLE_DROP_SECONDS, qp::Transition::BounceOut, this);
    // Only y is tweened, so the centring set above holds during the drop.
    m_titleDrop->to("y", TITLE_Y * s);

    // Comes before the clip, which shares the object layer and has to be drawn in front of the
    // ground.
    buildGround();

    m_clip = std::make_shared<qp::MovieClip>(ZL_World::textures(ANIMATION_PREFIX), ANIMATION_FPS);
    m_clip->setName("startAnimation");
    m_clip->setLoop(true);
    m_clip->setScale(s);
    // offsetY is already in pixels and so stays outside the multiplication by s.
    m_clip->setPosition((W - m_clip->width()) / 2, (yStart - ANIMATION_RISE) * s + offsetY);
    m_layerObject->addChild(m_clip);
    // The juggler drives the clip's frames, and destroy has to take it out again.
    qp::defaultJuggler().add(m_clip, this);

    auto playLabel = std::make_shared<qp::ui::Label>("PLAY", ZL_Static::bitmapFontGoldFormat);
    m_buttonPlay = std::make_shared<qp::ui::Button>();
    m_buttonPlay->setName("buttonPlay");
    // Padding goes on both sides, in unscaled units: a label of 60 by 20 makes a button of 80 by
    // 30.
    m_buttonPlay->setSize(playLabel->width() + 2 * PLAY_PADDING_X, playLabel->height() + 2 * PLAY_PADDING_Y);
    playLabel->setPosition(PLAY_PADDING_X, PLAY_PADDING_Y);
    m_buttonPlay->addLabel("labelPlay", playLabel);
    m_buttonPlay->setScale(PLAY_SCALE * s);
    // The unscaled width is brought to screen size before centring: 80 at PLAY_SCALE 2 and s 2 is
    // 320, which on a screen of 640 gives x 160.
    m_buttonPlay->setPosition((W - m_buttonPlay->buttonWidth() * PLAY_SCALE * s) / 2,
                              (yStart + GROUND_ROW_HEIGHT + PLAY_BELOW_EARTH) * s + offsetY);
    m_layerForeground->addChild(m_buttonPlay);

    m_labelLoading = std::make_shared<qp::ui::Label>(LOADING_TEXT, ZL_Static::bitmapFontWhiteCenterFormatDouble);
    m_labelLoading->setName("labelLoading");
    m_labelLoading->setScale(s);
    m_labelLoading->setPosition((W - m_labelLoading->width()) / 2, LOADING_Y * s);
    // Made now but kept hidden; onPlayTriggered only has to show it.
    m_labelLoading->setVisible(false);
    m_layerForeground->addChild(m_labelLoading);

    m_labelVersion = std::make_shared<qp::ui::Label>(ZL_Static::version, ZL_Static::bitmapFontGoldFormat);
    m_labelVersion->setName("version");
    m_labelVersion->setScale(s);
    m_labelVersion->setPosition(VERSION_X, VERSION_Y);
    // Goes on the screen's sprite after the three layers, so it is drawn over all of them.
    m_sprite->addChild(m_labelVersion);

    // The volume is loaded before the music is started.
    ZL_Status::loadVolume();
    ZL_Sound::playBackgroundMusic();
}

// Lays one grass row and then enough earth rows to pass the bottom of the screen, storing the
// earth by row because the tint changes from row to row.
void ZL_StartScreenState::buildGround() {
    const double s = ZL_World::S();
    const double H = ZL_World::GAME_HEIGHT;

    const qp::TexturePtr grass = ZL_World::texture(GRASS_TEXTURE);
    const double grassW = textureWidth(grass) * s;
    const double grassY = yStart * s + offsetY;
    double x = 0;
    for (int32_t i = 0, n = tilesAcross(grassW); i < n; ++i) {
        auto tile = std::make_shared<qp::Image>(grass);
        tile->setScale(s);
        tile->setPosition(x, grassY);
        m_layerObject->addChild(tile);
        m_tileGrounds.push_back(tile);
        // Advances by the tile's scaled width, so neighbours meet edge to edge.
        x += tile->width();
    }

    const qp::TexturePtr earth = ZL_World::texture(EARTH_TEXTURE);
    const double earthW = textureWidth(earth) * s;
    const double earthTop = grassY + textureHeight(grass) * s;
    // One row more than the space asks for: 504 pixels left and rows of 128 give 3.94, rounded up
    // to 4, plus 1 is 5.
    const int32_t rows = qp::toInt32(std::ceil((H - startingY) / (GROUND_ROW_HEIGHT * s))) + 1;
    for (int32_t k = 0; k < rows; ++k) {
        std::vector<std::shared_ptr<qp::Image>>& row = m_grounds.emplace_back();
        double tx = 0;
        for (int32_t i = 0, n = tilesAcross(earthW); i < n; ++i) {
            auto tile = std::make_shared<qp::Image>(earth);
            tile->setScale(s);
            // Rows are spaced by GROUND_ROW_HEIGHT, not by the picture's height, so a taller
            // picture is partly covered by the row above it.
            tile->setPosition(tx, earthTop + k * GROUND_ROW_HEIGHT * s);
            // Behind everything so far: the grass row, then the rows above.
            m_layerObject->addChildAt(tile, 0);
            row.push_back(tile);
            tx += tile->width();
        }
    }
    // Has to wait until all rows are there, since the size of a colour step depends on their
    // number.
    changeGroundColor();
}

// Fades the earth from the start colour in the top row to the end colour in the bottom one, each
// channel on its own in equal steps.
void ZL_StartScreenState::changeGroundColor() {
    // The colour constants are packed as red, green and blue bytes from high to low; each is
    // brought into the range 0 to 1.
    const ZL_Color start(((GROUND_COLOR_START >> 16) & 0xFF) / 255.0, ((GROUND_COLOR_START >> 8) & 0xFF) / 255.0,
                         (GROUND_COLOR_START & 0xFF) / 255.0);
    const ZL_Color end(((GROUND_COLOR_END >> 16) & 0xFF) / 255.0, ((GROUND_COLOR_END >> 8) & 0xFF) / 255.0,
                       (GROUND_COLOR_END & 0xFF) / 255.0);
    const double s[3] = {double(start.redByte()), double(start.greenByte()), double(start.blueByte())};
    const double e[3] = {double(end.redByte()), double(end.greenByte()), double(end.blueByte())};
    // The screen always has three rows or more; one row alone stays white.
    const size_t n = m_grounds.size();
    // n rows have n - 1 steps between them, so the last row lands on the end colour; a single row
    // would otherwise divide by zero.
    const double steps = n > 1 ? double(n - 1) : 1;
    double step[3];
    // The step carries no sign and is subtracted below, so no channel of the end colour may be
    // above that of the start colour. From 200 to 100 over five rows the step is 25: 200, 175,
    // 150, 125, 100.
    for (int c = 0; c < 3; ++c) step[c] = std::abs(s[c] - e[c]) / steps;
    for (size_t k = 0; k < n; ++k) {
        const ZL_Color tint((s[0] - step[0] * k) / 255, (s[1] - step[1] * k) / 255, (s[2] - step[2] * k) / 255);
        for (const auto& tile : m_grounds[k]) tile->setColor(tint.rgba());
    }
}

void ZL_StartScreenState::makeCloud() {
    const double s = ZL_World::S();
    auto cloud = std::make_shared<ZL_CustomImage>(ZL_World::texture(CLOUD_TEXTURES[qp::Random::next() < 0.5 ? 0 : 1]));
    cloud->setScale(s);
    // The band is in screen pixels, and the quarter height lets a cloud reach a little above the
    // top.
    cloud->setY(qp::Random::next() * CLOUD_BAND - cloud->height() / 4);
    cloud->setX(ZL_World::GAME_WIDTH);
    // updateClouds reads this entry for each cloud in the list, so it must be set before the cloud
    // goes in. At s 2 it lies between 6 and 26 pixels a second.
    cloud->object.set("speed", (qp::Random::next() * 10 + 3) * s);
    m_layerBackground->addChild(cloud);
    m_clouds.push_back(cloud);
}

void ZL_StartScreenState::updateClouds(int elapsedTime) {
    const double gone = CLOUD_MARGIN * ZL_World::S();
    // From the back, so that erasing an entry leaves the indexes still to come unchanged.
    for (size_t i = m_clouds.size(); i-- > 0;) {
        // A copy of the pointer, not a reference, so the cloud stays valid through the erase.
        const std::shared_ptr<ZL_CustomImage> cloud = m_clouds[i];
        // The speed is per second and the time in milliseconds: 20 over 16 ms moves it 0.32
        // pixels.
        cloud->setX(cloud->x() - cloud->object.value<double>("speed") * elapsedTime / 1000.0);
        // Waits until the cloud is wholly off the left edge and a margin further: 100 wide at a
        // scale of 2, it goes at x -120.
        if (cloud->x() <= -cloud->width() - gone) {
            cloud->removeFromParent();
            m_clouds.erase(m_clouds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // At most one new cloud per update, so two that leave together come back
    // one frame apart.
    if (m_clouds.size() < 2) makeCloud();
}

void ZL_StartScreenState::initMenuBars() {
    ZL_GameState::initMenuBars();
    // A bar may still be left in the shared pointer. The pointer is emptied before the old bar is
    // destroyed, so nobody can reach it there meanwhile, and the local copy keeps it alive until
    // destroy returns.
    if (std::shared_ptr<ZL_WarningTextMenuBar> earlier = ZL_Static::warningTextMenuBar) {
        ZL_Static::warningTextMenuBar.reset();
        earlier->destroy();
    }
    m_warningTextMenuBar = ZL_MenuBar::create<ZL_WarningTextMenuBar>(ZL_Static::layerWarning, this);
    // Shared so that code without access to this screen can reach the bar; destroy takes it back.
    ZL_Static::warningTextMenuBar = m_warningTextMenuBar;
    m_warningTextMenuBar->hide();
}

void ZL_StartScreenState::initListeners() {
    // Weak: a running dispatch may hold the button past the screen.
    std::weak_ptr<ZL_GameState> self = weak_from_this();
    m_playListener = m_buttonPlay->addEventListener(qp::Event::TRIGGERED, [self, this](qp::Event&) {
        // The raw this is used only while the lock holds, which also keeps the screen alive until
        // the handler is done.
        if (std::shared_ptr<ZL_GameState> alive = self.lock()) onPlayTriggered();
    });
}

void ZL_StartScreenState::destroyListeners() {
    if (m_buttonPlay && m_playListener) m_buttonPlay->removeEventListener(m_playListener);
    // Zero stands for no listener, so calling this twice does no harm.
    m_playListener = 0;
}

// Does not change the state itself: that would destroy the screen during the button's own event.
// Leaving it to update also gives the loading text time to appear.
void ZL_StartScreenState::onPlayTriggered() {
    ZL_Sound::playClickSfx();
    ZL_AnalyticManager::getInstance().trackEvent("In-Game Event", "Starting Game");
    m_labelLoading->setVisible(true);
    // Further presses do not restart the countdown.
    m_playClicked = true;
}

void ZL_StartScreenState::update(int elapsedTime) {
    ZL_GameState::update(elapsedTime);
    updateClouds(elapsedTime);
    if (m_playClicked && !m_stateChanged) {
        // Counts only from the press on, in frame time.
        m_playDelay -= elapsedTime;
        if (m_playDelay <= 0) {
            // Set before the change, so no later update can ask for it a second time.
            m_stateChanged = true;
            // This destroys the screen: nothing of it is touched afterwards.
            if (nextGameState) ZL_GameManager::getInstance().changeGameStateInstant(nextGameState, ZL_Static::layerInGame);
            return;
        }
    }
}

void ZL_StartScreenState::destroy() {
    // The juggler was given the clip and the title's tween separately from the display tree, so
    // both are withdrawn before the sprites go.
    if (m_clip) qp::defaultJuggler().remove(m_clip.get());
    if (m_titleDrop) m_titleDrop->kill();
    for (const auto& cloud : m_clouds) cloud->removeFromParent();
    m_clouds.clear();
    if (m_filler) m_filler->destroy();
    ZL_GameState::destroy();
    // Emptied only while it still points to this screen's bar; one that another state has put
    // there is left alone.
    if (m_warningTextMenuBar && ZL_Static::warningTextMenuBar == m_warningTextMenuBar)
        ZL_Static::warningTextMenuBar.reset();
    m_warningTextMenuBar.reset();
}
