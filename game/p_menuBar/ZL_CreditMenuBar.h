#pragma once
#include <memory>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Image;
class Sprite;
namespace ui {
class Label;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_MenuFrame;

// The credits screen, opened from the journal: the studio's and the
// publisher's logos, the people who made the game by role in two columns,
// and the sentence on the terms of use and the privacy policy with the two
// page addresses, each opened in the browser when a touch on it ends. The
// sheet is laid out once in design units and scaled by S as a whole; it
// never changes, and the scroll position stays between openings.
class ZL_CreditMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_CreditMenuBar"; }
    // Design units of the sheet.
    static constexpr double SHEET_WIDTH = 294, SHEET_HEIGHT = 350;
    static constexpr double CREDIT_LINE_Y = 16, LOGO_GAP = 5;
    static constexpr double ROLE_WIDTH = 122, LEFT_COLUMN_X = 24, RIGHT_COLUMN_X = 150;
    static constexpr double TERMS_WIDTH = 200, TERMS_X = 47, TERMS_Y = 355;
    static constexpr double LIST_INSET = 10;
    // The publisher's logo is drawn at a quarter of its picture.
    static constexpr int PUBLISHER_LOGO_SHRINK = 4;
    inline static const std::string TERMS_LABEL = "labelTerms", PRIVACY_LABEL = "labelPrivacy";

    // Where the logo pair goes, centred on the sheet by the logos' own
    // widths, the publisher's beside the studio's and centred on it.
    struct LogoPlaces {
        double studioX, publisherX, publisherY;
    };
    static LogoPlaces placeLogos(double studioWidth, double studioHeight, double publisherWidth,
                                 double publisherHeight, double studioY);
    // An address as its label shows it: broken after the folder of the
    // legal pages, so the file name stands on a line of its own; the bare
    // path when no site is set.
    static std::string shownAddress(const std::string& address, const std::string& path);

    ZL_CreditMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_CreditMenuBar() override;

    // Visible and reported. No sound.
    void show() override;
    // Invisible, silently, also when already hidden.
    void hide() override;
    void update(int elapsedTime) override;
    void resize() override;

    const ZL_MenuFrame& frame() const { return *m_frame; }
    const std::shared_ptr<qp::Sprite>& sheet() const { return m_sheet; }
    const std::shared_ptr<qp::ui::ScrollContainer>& contentList() const;
    const std::shared_ptr<qp::Image>& studioLogo() const { return m_studioLogo; }
    const std::shared_ptr<qp::Image>& publisherLogo() const { return m_publisherLogo; }
    const std::shared_ptr<qp::ui::Label>& termsLabel() const { return m_termsLabel; }
    const std::shared_ptr<qp::ui::Label>& privacyLabel() const { return m_privacyLabel; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    std::shared_ptr<qp::ui::Label> addLabel(const std::string& name, const std::string& text, double x, double y,
                                            double width, bool gold);

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::shared_ptr<qp::Sprite> m_sheet;
    std::shared_ptr<qp::Image> m_studioLogo, m_publisherLogo;
    std::shared_ptr<qp::ui::Label> m_termsLabel, m_privacyLabel;
};
