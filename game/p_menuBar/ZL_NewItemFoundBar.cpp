/*
 * Drives a small notice that slides in from the left edge while records wait in
 * ZL_Status::foundItems, and passes taps on to that queue. The per-frame check compares the queue
 * length with the sprite's visibility and starts a slide in or out, both through the one shared
 * tween m_slide. Tapping the box only previews the head record and leaves it queued, while TAKE
 * ALL empties the queue itself, so the next check slides the notice out. The tutorial counter
 * gates the check and both taps.
 */
#include "p_menuBar/ZL_NewItemFoundBar.h"

#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_static/ZL_XmlRecord.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

// bg06_Box2: 24 x 24 with a 6-pixel rim.
const qp::Rect BOX_GRID{6, 6, 12, 12};

// The stored-chest counter a chest record's OK command opens; null for a
// record that is no chest.
int32_t* chestCounter(const std::string& okCommand) {
    // The pointer leads to the live counter, so the caller's increment changes ZL_Status directly.
    if (okCommand == "openBronzeChest") return &ZL_Status::chestBronzeNum;
    if (okCommand == "openSilverChest") return &ZL_Status::chestSilverNum;
    if (okCommand == "openGoldChest") return &ZL_Status::chestGoldNum;
    if (okCommand == "openPlatinumChest") return &ZL_Status::chestPlatinumNum;
    return nullptr;
}

}  // namespace

ZL_NewItemFoundBar::ZL_NewItemFoundBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_NewItemFoundBar::~ZL_NewItemFoundBar() = default;

void ZL_NewItemFoundBar::initSprite() {
    // The box goes in first so that it lies beneath the rest. Sizes here are design units;
    // resize() scales the whole sprite.
    m_bg = std::make_shared<qp::NineSliceImage>(ZL_World::textureIfPresent("bg06_Box2"), BOX_GRID);
    m_bg->setName("bg");
    m_bg->setSize(BOX_WIDTH, BOX_HEIGHT);
    m_sprite->addChild(m_bg);

    m_title = std::make_shared<qp::ui::Label>("NEW ITEM!", ZL_Static::bitmapFontGoldFormat);
    m_title->setTouchable(false);
    m_sprite->addChild(m_title);
    m_picture = std::make_shared<qp::Image>(ZL_World::textureIfPresent("objOnGroundTreasureChest1"));
    m_picture->setName("picture");
    m_picture->setTouchable(false);
    m_sprite->addChild(m_picture);
    m_prompt = std::make_shared<qp::ui::Label>("Tap\nHere!!", ZL_Static::bitmapFontWhiteDesc);
    m_prompt->setTouchable(false);
    m_sprite->addChild(m_prompt);

    m_sparkle = std::make_shared<qp::MovieClip>(
        ZL_World::assetManager ? ZL_World::assetManager->getTextures("SparklingEffect") : std::vector<qp::TexturePtr>{},
        SPARKLE_FPS);
    m_sparkle->setName("sparkle");
    m_sparkle->setLoop(true);
    m_sparkle->setTouchable(false);
    m_sprite->addChild(m_sparkle);
    // Registered with this as owner, which is how destroy() finds it again. It stays in the
    // juggler while the notice is hidden.
    qp::defaultJuggler().add(m_sparkle, this);

    m_buttonTakeAll = std::make_shared<qp::ui::Button>();
    m_buttonTakeAll->setName("buttonTakeAll");
    m_buttonTakeAll->setSize(TAKE_ALL_WIDTH, TAKE_ALL_HEIGHT);
    m_buttonTakeAll->setLabel("TAKE ALL");
    m_buttonTakeAll->setVisible(false);
    m_sprite->addChild(m_buttonTakeAll);
}

void ZL_NewItemFoundBar::resize() {
    // Nothing to lay out before initSprite() has run; m_bg is the first piece built and vouches
    // for the others.
    if (!m_bg) return;
    constexpr double PAD = 7;
    m_title->setPosition(std::round((BOX_WIDTH - m_title->width()) / 2), PAD - 1);
    const double pictureTop = PAD + m_title->height() + 2;
    m_picture->setPosition(PAD, pictureTop);
    // Without a texture the picture counts as 24 wide, so the prompt starts at 7 + 24 + 4 = 35.
    const double pictureWidth = m_picture->texture() ? m_picture->width() : 24;
    m_prompt->setPosition(PAD + pictureWidth + 4, pictureTop + 2);
    // The sparkle is centred on the picture.
    const double pictureHeight = m_picture->texture() ? m_picture->height() : 24;
    // A clip larger than the picture gets a negative offset and overhangs evenly: 32 wide over 24
    // gives x = 7 - 4 = 3.
    m_sparkle->setPosition(std::round(PAD + (pictureWidth - m_sparkle->width()) / 2),
                           std::round(pictureTop + (pictureHeight - m_sparkle->height()) / 2));
    m_buttonTakeAll->setPosition(std::round((BOX_WIDTH - TAKE_ALL_WIDTH) / 2), BOX_HEIGHT + 2);
    // The children keep design units and only the sprite is scaled. x is left alone because show()
    // and the slides own it.
    m_sprite->setScale(ZL_World::screenScale());
    m_sprite->setY(std::round(TOP * ZL_World::screenScale()));
}

// In screen pixels, 170 at scale 2. This is how far left the sprite must go for the box to be out
// of sight.
double ZL_NewItemFoundBar::width() const { return BOX_WIDTH * ZL_World::screenScale(); }

void ZL_NewItemFoundBar::stopSlide() {
    // Killed before the handle is dropped, since two live slides would both write x.
    if (m_slide) m_slide->kill();
    m_slide.reset();
}

void ZL_NewItemFoundBar::show() {
    resize();
    m_sprite->setX(-width());
    // Cleared so that the next hide() is not taken for a repeat.
    m_hiding = false;
    stopSlide();
    m_slide = qp::defaultJuggler().tween(m_sprite, SLIDE_IN_SECONDS, qp::Transition::EaseOut, this);
    m_slide->to("x", 0);
    m_sprite->setVisible(true);
    ZL_Sound::playPopupSfx();
}

void ZL_NewItemFoundBar::hide() {
    // checkAnyNewItem() calls this on every frame while the queue is empty and the box still
    // visible. Without the m_hiding test each call would restart the slide and it would never
    // finish.
    if (!m_sprite->visible() || m_hiding) return;
    m_hiding = true;
    stopSlide();
    m_slide = qp::defaultJuggler().tween(m_sprite, SLIDE_OUT_SECONDS, qp::Transition::EaseIn, this);
    m_slide->to("x", -width());
    // The callback holds only a weak reference, so a pending slide does not keep the bar alive,
    // and this is used only once the lock succeeds. m_hiding stays true afterwards until show()
    // clears it.
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    m_slide->onComplete([self, this] {
        if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) m_sprite->setVisible(false);
    });
}

void ZL_NewItemFoundBar::destroy() {
    // Takes out the sparkle and any slide before the base class's own teardown, so the juggler no
    // longer advances them.
    qp::defaultJuggler().removeByOwner(this);
    stopSlide();
    ZL_MenuBar::destroy();
}

void ZL_NewItemFoundBar::checkAnyNewItem() {
    const int32_t step = ZL_Status::tutorialCounter;
    const size_t waiting = ZL_Status::foundItems.size();
    if (step > 2) {
        // A record that arrives during a slide-out matches neither branch, as the sprite is still
        // visible; the notice returns on the first check after the slide ends.
        if (waiting > 0 && !m_sprite->visible()) show();
        else if (waiting == 0 && m_sprite->visible()) hide();
    }
    if (step > 9) {
        if (m_sprite->visible()) m_buttonTakeAll->setVisible(waiting > 1);
    } else {
        m_buttonTakeAll->setVisible(false);
    }
    if (step <= 2) m_sprite->setVisible(false);
}

void ZL_NewItemFoundBar::showFoundItem() {
    const int32_t step = ZL_Status::tutorialCounter;
    if (step == 0 || step == 1) return;
    std::shared_ptr<ZL_FoundItemMenuBar> dialog = ZL_Static::foundItemMenuBar;
    const bool dialogShown = dialog && dialog->sprite() && dialog->sprite()->visible();
    if (dialog && !dialogShown && !ZL_Status::foundItems.empty()) {
        // A copy, so the fields stay valid whatever the dialog calls do to the queue.
        const ZL_FoundItem head = ZL_Status::foundItems.front();
        dialog->createImage(head.imageName, head.title, head.description, head.okCommand, head.cancelCommand,
                            head.okButtonLabel, head.cancelButtonLabel, head.cancelButtonVisible, head.okParameter,
                            "");
        dialog->show();
        dialog->shiftObj = true;
        // Only a bronze chest at the head sends the tutorial request: "putTutorial3" at step 3,
        // "putTutorial9" at step 9.
        if ((step == 3 || step == 9) && head.okCommand == "openBronzeChest" && m_gameState)
            m_gameState->doSomething(step == 3 ? "putTutorial3" : "putTutorial9");
    }
    ZL_Sound::playClickSfx();
}

void ZL_NewItemFoundBar::getAllFoundItems() {
    const int32_t step = ZL_Status::tutorialCounter;
    if (step == 0 || step == 1) return;
    std::shared_ptr<ZL_FoundItemMenuBar> dialog = ZL_Static::foundItemMenuBar;
    const bool dialogShown = dialog && dialog->sprite() && dialog->sprite()->visible();
    auto& queue = ZL_Status::foundItems;
    // An open dialog blocks the sweep, since the record it was opened from may still be queued. A
    // missing dialog counts as not shown.
    if (!dialogShown && !queue.empty()) {
        double diamonds = 0;
        int32_t chests = 0;
        // Newest first; every record is taken exactly once.
        while (!queue.empty()) {
            // Copied before pop_back(), which would leave a reference dangling.
            const ZL_FoundItem item = queue.back();
            queue.pop_back();
            if (int32_t* counter = chestCounter(item.okCommand)) {
                ++*counter;
                ++chests;
            } else if (item.okCommand == "getGem") {
                double count = 0;
                // An amount that cannot be parsed counts as 0, and zero or negative amounts credit
                // nothing, though the record is still used up.
                if (!ZL_XmlRecord::parseNumber(item.okParameter.str(), count)) count = 0;
                const int32_t whole = qp::toInt32(count);
                if (whole > 0) {
                    ZL_Status::diamondIncrease(whole);
                    diamonds += whole;
                }
            }
            // Anything else is no find the game makes: dropped.
        }
        const std::string d = qp::numberToString(diamonds), c = std::to_string(chests);
        std::string text;
        // Two chests and one gem record of 5 give "You found 5 diamonds and 2 treasure chests". If
        // nothing was credited the text stays empty and no message opens.
        if (diamonds > 0 && chests > 0) text = "You found " + d + " diamonds and " + c + " treasure chests";
        else if (diamonds > 0) text = "You found " + d + " diamonds";
        else if (chests > 0) text = "You found " + c + " treasure chests";
        if (!text.empty()) ZL_Static::showWarning(text, "", "", "NICE", "CANCEL", false);
    }
    ZL_Sound::playClickSfx();
}
