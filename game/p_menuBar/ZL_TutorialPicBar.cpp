/*
 * Shows a modal help card over a dimmed screen and closes it again, with or without animation.
 * createClip fills the card and lays it out; showAnimate and hideAnimate tween the group's scale
 * and the dim layer's alpha, while show and hide switch at once. Those four stop running tweens
 * before they act, because they share the same two animated objects. Both ways of closing end in
 * hideComplete. requestHelp is the static way in, which decides whether a topic is due and then
 * fills and opens the shared card.
 */
#include "p_menuBar/ZL_TutorialPicBar.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_HelpTopics.h"
#include "p_static/ZL_Static.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

// bg_HelpCard is 32 x 32 with an 8-pixel rim.
const qp::Rect CARD_GRID{8, 8, 16, 16};

}  // namespace

ZL_TutorialPicBar::ZL_TutorialPicBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

void ZL_TutorialPicBar::initSprite() {
    // Takes every touch that misses the card, whatever its alpha.
    m_dimLayer = std::make_shared<qp::Quad>(ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT, 0x000000);
    m_dimLayer->setAlpha(DIM_ALPHA);
    m_sprite->addChild(m_dimLayer);

    // Two nested sprites keep two scales apart: the group carries the tweened one, the card the
    // screen scale and the offset that centres it. A resize during a tween therefore leaves the
    // animation alone.
    m_cardGroup = std::make_shared<qp::Sprite>();
    m_sprite->addChild(m_cardGroup);
    m_card = std::make_shared<qp::Sprite>();
    m_cardGroup->addChild(m_card);

    m_background = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg_HelpCard"), CARD_GRID);
    m_card->addChild(m_background);
    m_headerStrip = std::make_shared<qp::Image>(ZL_World::texture("bg_TitleBuild"));
    m_card->addChild(m_headerStrip);
    m_headerEnd = std::make_shared<qp::Image>(ZL_World::texture("bg_LevelBuild"));
    m_card->addChild(m_headerEnd);
    m_title = std::make_shared<qp::ui::Label>(CARD_TITLE, ZL_Static::bitmapFontUpgradeNameFormat);
    m_card->addChild(m_title);
    m_subtitle = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldRightFormat);
    m_card->addChild(m_subtitle);
    m_description = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontWhiteCenterDesc);
    // 272 - 16 - 16 = 240 units. The width is fixed, so a longer text makes the card taller, never
    // wider.
    m_description->setWrapWidth(CARD_WIDTH - 2 * FRAME - 2 * TEXT_PADDING);
    m_card->addChild(m_description);

    m_closeButton = std::make_shared<qp::ui::Button>();
    m_closeButton->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    m_closeButton->setIcon(std::make_shared<qp::Image>(ZL_World::texture("icon_btnCancel")));
    m_closeButton->setLabel("CLOSE", ZL_Static::bitmapFontGoldFormat);
    m_card->addChild(m_closeButton);

    m_sprite->setVisible(false);
}

void ZL_TutorialPicBar::initListeners() {
    listen(*m_closeButton, qp::Event::TRIGGERED, [this] { hideAnimate(); });
}

void ZL_TutorialPicBar::destroyListeners() {
}

void ZL_TutorialPicBar::createClip(const std::string& imageName, const std::string& title,
                                   const std::string& subtitle, const std::string& desc) {
    // The card holds its children too, so dropping the pointer alone would leave the old picture
    // on display.
    if (m_picture) {
        m_picture->removeFromParent();
        m_picture.reset();
    }
    if (!imageName.empty()) {
        m_picture = std::make_shared<qp::Image>(ZL_World::texture(imageName));
        m_card->addChild(m_picture);
    }
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    m_description->setText(desc);
    // The picture and the wrapped description decide the card's height, and the subtitle's width
    // its position, so new content needs a new layout.
    resize();
}

void ZL_TutorialPicBar::resize() {
    if (!m_card) return;
    m_dimLayer->setPosition(0, 0);
    m_dimLayer->setWidth(ZL_World::GAME_WIDTH);
    m_dimLayer->setHeight(ZL_World::GAME_HEIGHT);

    // Whole design units keep the pixel art's lines even.
    const double inner = CARD_WIDTH - 2 * FRAME;
    m_headerStrip->setPosition(FRAME, FRAME);
    // Measured on the texture, because the image's own width already includes the scale from an
    // earlier call. The inner width is 272 - 16 = 256, so a texture 64 wide is stretched by 4.
    if (m_headerStrip->texture()) m_headerStrip->setScaleX(inner / m_headerStrip->texture()->width());
    m_headerEnd->setPosition(CARD_WIDTH - FRAME - m_headerEnd->width(), FRAME);
    // A title 12 high gets 8 + (20 - 12) / 2 = 12. The subtitle shares this top edge.
    const double textTop = FRAME + std::round((HEADER_HEIGHT - m_title->height()) / 2);
    m_title->setPosition(FRAME + 6, textTop);
    m_subtitle->setPosition(CARD_WIDTH - FRAME - 6 - m_subtitle->width(), textTop);

    // y runs down the card from 8 + 20 + 6 = 34. With a picture 100 high the description starts at
    // 140; if that is 30 high, the button goes to 178 and the card is 178 + 24 + 6 + 8 = 216 high.
    // Without a picture the same card is 110 high.
    double y = FRAME + HEADER_HEIGHT + GAP;
    if (m_picture) {
        m_picture->setPosition(std::round((CARD_WIDTH - m_picture->width()) / 2), y);
        y += m_picture->height() + GAP;
    }
    m_description->setPosition(FRAME + TEXT_PADDING, y);
    y += m_description->height() + GAP + 2;
    m_closeButton->setPosition(std::round((CARD_WIDTH - BUTTON_WIDTH) / 2), y);
    m_cardHeight = y + BUTTON_HEIGHT + GAP + FRAME;
    m_background->setSize(CARD_WIDTH, m_cardHeight);

    const double s = ZL_World::screenScale();
    m_card->setScale(s);
    // Puts the card's middle on the group's origin, the point the tweens scale about. At scale 2 a
    // card 216 high is moved by -272, -216.
    m_card->setPosition(-std::round(CARD_WIDTH * s / 2), -std::round(m_cardHeight * s / 2));
    m_cardGroup->setPosition(std::round(ZL_World::GAME_WIDTH / 2), std::round(ZL_World::GAME_HEIGHT / 2));
}

// A removed tween no longer reaches its completion call, so a closing cut short by an opening
// cannot hide the card afterwards.
void ZL_TutorialPicBar::stopTweens() {
    qp::defaultJuggler().removeTweens(m_cardGroup.get());
    qp::defaultJuggler().removeTweens(m_dimLayer.get());
}

void ZL_TutorialPicBar::showAnimate() {
    resize();
    stopTweens();
    // The start values are set after stopTweens, or a tween still running could overwrite them.
    m_dimLayer->setAlpha(0);
    m_cardGroup->setScale(OPEN_START_SCALE);
    m_sprite->setVisible(true);
    qp::defaultJuggler().tween(m_dimLayer, TWEEN_SECONDS, qp::Transition::EaseOut)->fadeTo(DIM_ALPHA);
    qp::defaultJuggler().tween(m_cardGroup, TWEEN_SECONDS, qp::Transition::BounceOut)->scaleTo(1);
}

// Sets no start values, so closing in the middle of an opening shrinks the card from the size it
// has reached.
void ZL_TutorialPicBar::hideAnimate() {
    stopTweens();
    qp::defaultJuggler().tween(m_dimLayer, TWEEN_SECONDS, qp::Transition::EaseOut)->fadeTo(0);
    // The callback sits in the shared juggler and may outlive the bar. Locking the weak pointer
    // tells whether the bar still exists and keeps it alive during hideComplete.
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    qp::defaultJuggler()
        .tween(m_cardGroup, TWEEN_SECONDS, qp::Transition::CircOut)
        ->scaleTo(CLOSE_END_SCALE)
        .onComplete([self, this] {
            if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) hideComplete();
        });
}

void ZL_TutorialPicBar::show() {
    stopTweens();
    // An animated closing leaves the layer at alpha 0 and the group at scale 0.01, so both are
    // restored before the card is shown.
    m_dimLayer->setAlpha(DIM_ALPHA);
    m_cardGroup->setScale(1);
    m_sprite->setVisible(true);
}

void ZL_TutorialPicBar::hide() {
    stopTweens();
    hideComplete();
}

void ZL_TutorialPicBar::destroy() {
    // Tweens end before the teardown, so the shared juggler does not go on animating the pieces.
    // The group is null when initSprite never ran.
    if (m_cardGroup) stopTweens();
    ZL_MenuBar::destroy();
    if (m_picture) {
        m_picture->removeFromParent();
        m_picture.reset();
    }
}

bool ZL_TutorialPicBar::requestHelp(int helpId) {
    const ZL_HelpTopic* topic = ZL_HelpTopics::forHelpId(helpId);
    // These tests come before the marking: while tutorial images are off the slot stays empty, and
    // the topic can still open once they are on.
    if (!topic || ZL_Static::isHelpShown(helpId) || !ZL_Status::showTutorialImages) return false;
    ZL_Static::markHelpShown(helpId);
    // The local copy keeps the card alive through both calls below.
    std::shared_ptr<ZL_TutorialPicBar> card = ZL_Static::tutorialPicBar;
    if (!card) return false;
    // The heading is the fixed CARD_TITLE, so the topic's own title goes in as the subtitle.
    card->createClip(topic->picture, CARD_TITLE, topic->title, ZL_HelpTopics::cardText(*topic));
    card->showAnimate();
    return true;
}
