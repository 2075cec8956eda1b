#pragma once
#include <memory>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Image;
class NineSliceImage;
class Quad;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qp

// The help card: a modal card in the middle of the screen with the heading
// "HELP", a topic's name, its picture and explanation, and a CLOSE button.
// It knows nothing of the topics; whoever meets a feature fills it
// (createClip) and opens it (showAnimate), or lets requestHelp do both.
//
// Display, bottom to top: a black layer over the whole screen (alpha 0.5
// when fully shown) that takes every touch outside the card, then the card
// group: background, header strip, the header's right-hand piece, title,
// subtitle, description, CLOSE and, when given, the picture, added last so
// it lies above the rest. The group's pivot is the screen's centre, so it
// grows and shrinks about it; its content is drawn at the screen scale.
//
// Opening and closing tween the group's scale and the dim layer's alpha on
// the shared animation clock. An opening always starts over from a small
// card, ending whatever tween ran: a request during the closing animation
// takes the card over and it stays shown.
class ZL_TutorialPicBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_TutorialPicBar"; }
    // Design units.
    static constexpr double CARD_WIDTH = 272;
    static constexpr double FRAME = 8;          // the card background's rim
    static constexpr double HEADER_HEIGHT = 20;  // bg_TitleBuild's height
    static constexpr double GAP = 6;
    static constexpr double TEXT_PADDING = 8;    // beside the description, inside the rim
    static constexpr double BUTTON_WIDTH = 92, BUTTON_HEIGHT = 24;
    static constexpr double DIM_ALPHA = 0.5;
    static constexpr double TWEEN_SECONDS = 0.5;
    static constexpr double OPEN_START_SCALE = 0.1, CLOSE_END_SCALE = 0.01;
    inline static const std::string CARD_TITLE = "HELP";

    ZL_TutorialPicBar(Parent parent, ZL_GameState* gameState);

    // Replaces the picture (none for an empty name), sets the three texts
    // and lays the card out. It does not show the card.
    void createClip(const std::string& imageName, const std::string& title, const std::string& subtitle,
                    const std::string& desc);
    // Lays out, then from a dim layer at alpha 0 and a card at 0.1 of its
    // size grows the card to full size (bounce) and dims the screen to 0.5
    // over 0.5 s.
    void showAnimate();
    // Shrinks the card to 0.01 of its size (circular ease-out) and clears
    // the dim layer over 0.5 s; invisible when the card's tween ends.
    void hideAnimate();

    // At once, without animation (the back key, the play state's set-up).
    void show() override;
    void hide() override;
    void resize() override;
    void destroy() override;

    // The protocol every opener of a help topic follows: when the help slot
    // (ZL_Static::HELP_BUILD ... HELP_COMBO) is still empty and
    // ZL_Status::showTutorialImages is set, marks the slot, fills the card
    // in ZL_Static::tutorialPicBar with the slot's topic under "HELP" and
    // opens it. True when it did (the slot is marked even without a card in
    // the registry, as the slot records that the moment came).
    static bool requestHelp(int helpId);

    // The pieces, for owners and tests.
    const std::shared_ptr<qp::Quad>& dimLayer() const { return m_dimLayer; }
    const std::shared_ptr<qp::Sprite>& cardGroup() const { return m_cardGroup; }
    const std::shared_ptr<qp::Sprite>& card() const { return m_card; }
    const std::shared_ptr<qp::NineSliceImage>& background() const { return m_background; }
    const std::shared_ptr<qp::Image>& headerStrip() const { return m_headerStrip; }
    const std::shared_ptr<qp::Image>& headerEnd() const { return m_headerEnd; }
    const std::shared_ptr<qp::ui::Label>& titleLabel() const { return m_title; }
    const std::shared_ptr<qp::ui::Label>& subtitleLabel() const { return m_subtitle; }
    const std::shared_ptr<qp::ui::Label>& descriptionLabel() const { return m_description; }
    const std::shared_ptr<qp::ui::Button>& closeButton() const { return m_closeButton; }
    // Null while the card has no picture.
    const std::shared_ptr<qp::Image>& picture() const { return m_picture; }
    // The card's height in design units, as of the last layout.
    double cardHeight() const { return m_cardHeight; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    void stopTweens();

    std::shared_ptr<qp::Quad> m_dimLayer;
    std::shared_ptr<qp::Sprite> m_cardGroup;
    std::shared_ptr<qp::Sprite> m_card;
    std::shared_ptr<qp::NineSliceImage> m_background;
    std::shared_ptr<qp::Image> m_headerStrip;
    std::shared_ptr<qp::Image> m_headerEnd;
    std::shared_ptr<qp::ui::Label> m_title;
    std::shared_ptr<qp::ui::Label> m_subtitle;
    std::shared_ptr<qp::ui::Label> m_description;
    std::shared_ptr<qp::ui::Button> m_closeButton;
    std::shared_ptr<qp::Image> m_picture;
    double m_cardHeight = 0;
};
