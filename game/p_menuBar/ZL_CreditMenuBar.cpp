/*
 * Builds one fixed sheet with logos, credits and the legal terms, and puts it as a single item
 * into the scroll list of a shared frame. initSprite() places everything once in design units,
 * partly at fixed coordinates and partly stacked by measured heights. resize() then only scales
 * the sheet and adapts the list around it. initListeners() makes the two address labels open their
 * pages and needs the labels initSprite() has made.
 */
#include "p_menuBar/ZL_CreditMenuBar.h"

#include <cmath>
#include <optional>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/image/Bitmap.h"
#include "qp/render/RenderBackend.h"
#include "qp/render/Texture.h"
#include "qp/runtime/Runtime.h"
#include "qp/services/ServiceSettings.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/VerticalLayout.h"

namespace {

using Settings = qp::services::ServiceSettings;

const qp::Rect BOX_GRID{2, 2, 2, 2};
// shownAddress() breaks an address into two lines right after this piece.
const char* const LEGAL_FOLDER = "derudozor/";

// One role: its caption and the people credited for it, one per line. The
// fixed places of the sheet leave room for exactly these line counts.
struct Role {
    double x, captionY, namesY;
    const char* caption;
    const char* names;
};
// The coordinates are set by hand, not measured. The five artwork lines start at 181 and the next
// caption stands at 246, which gives 13 units a line, so a sixth line would run into that caption.
// Adding a name means moving the entries below it in the same column.
const Role ROLES[] = {
    {ZL_CreditMenuBar::LEFT_COLUMN_X, 134, 149, "Code", "ORREN VASK"},
    {ZL_CreditMenuBar::LEFT_COLUMN_X, 167, 181, "Artwork",
     "MIREL TOSKA\nBANDO KRELL\nISSA VORNE\nPELO GANTRY\nKETTA ULM"},
    {ZL_CreditMenuBar::LEFT_COLUMN_X, 246, 259, "Sound & Music", "DARO FENWICK"},
    {ZL_CreditMenuBar::LEFT_COLUMN_X, 277, 290, "Game Balance", "LUMA OSTRAVEN"},
    {ZL_CreditMenuBar::LEFT_COLUMN_X, 308, 321, "Special Thanks", "THE DIGGER GUILD"},
    {ZL_CreditMenuBar::RIGHT_COLUMN_X, 134, 160, "VP in Charge of Production", "HARLO BRISK"},
    {ZL_CreditMenuBar::RIGHT_COLUMN_X, 180, 193, "Engineering Support", "TIVA MARROW\nOSK PELLIN"},
    {ZL_CreditMenuBar::RIGHT_COLUMN_X, 224, 237, "Associate Producer", "NERA QUILLBY"},
    {ZL_CreditMenuBar::RIGHT_COLUMN_X, 255, 268, "Producer", "GALEN STROUD"},
};

// The picture at 1/factor of its size, averaged down once into a texture
// of its own, so the small logo keeps its detail without filtering at each
// frame. Null when the renderer keeps no pixels to average.
qp::TexturePtr shrunkTexture(const qp::TexturePtr& texture, int factor) {
    qp::Runtime* runtime = qp::Runtime::current();
    // Each step can be missing: the texture, its native side or the pixels kept by it. The caller
    // then falls back to scaling the full picture.
    const qp::Bitmap* atlas = texture && texture->native() ? texture->native()->pixels() : nullptr;
    if (!runtime || !atlas) return nullptr;
    const qp::Rect& r = texture->region();
    // The bitmap has the full size of the picture, while the atlas region may be trimmed. Pasting
    // the region at its offset restores the margins, so the small logo keeps its proportions and
    // its place within them.
    qp::Bitmap whole(static_cast<int>(texture->width()), static_cast<int>(texture->height()));
    whole.blit(atlas->cropped(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                              static_cast<int>(r.height)),
               static_cast<int>(texture->offsetX()), static_cast<int>(texture->offsetY()));
    const qp::Bitmap small = whole.scaledDown(factor);
    // The suffix keeps the name of the small native texture apart from the original's, while the
    // texture returned below carries the original name.
    auto native = runtime->backend().createTexture(small, texture->name() + "@small");
    if (!native) return nullptr;
    // The region covers the whole small bitmap, because this texture shares no atlas with others.
    return std::make_shared<qp::Texture>(native, qp::Rect{0, 0, double(small.width()), double(small.height())},
                                         std::nullopt, texture->name());
}

void openPage(const std::string& address) {
    // The link opener behind the runtime refuses and records an empty or
    // foreign address.
    if (qp::Runtime* runtime = qp::Runtime::current()) runtime->openUrl(address);
}

}  // namespace

// Works from sizes alone, without any display object. The centring counts 30 units beside the two
// widths, and the gap between the logos takes 20 of them. The publisher logo is centred on the
// studio logo's height: with heights 80 and 60 it stands 10 lower than studioY.
ZL_CreditMenuBar::LogoPlaces ZL_CreditMenuBar::placeLogos(double studioWidth, double studioHeight,
                                                          double publisherWidth, double publisherHeight,
                                                          double studioY) {
    LogoPlaces p{};
    p.studioX = (SHEET_WIDTH - (studioWidth + publisherWidth + 30)) / 2;
    p.publisherX = p.studioX + studioWidth + 20;
    p.publisherY = studioY + (studioHeight - publisherHeight) / 2;
    return p;
}

// Only the text for display is made here; a tap opens the address from the settings, not this
// string. An empty address shows the path instead. With "terms" after the folder, the first line
// ends with the folder's slash and the second is "terms".
std::string ZL_CreditMenuBar::shownAddress(const std::string& address, const std::string& path) {
    const std::string shown = address.empty() ? path : address;
    // The last occurrence counts, so an earlier one in the address does not cause the break.
    const size_t folder = shown.rfind(LEGAL_FOLDER);
    if (folder == std::string::npos) return shown;
    const size_t cut = folder + std::string(LEGAL_FOLDER).size();
    // With nothing after the folder, a break would only add an empty second line.
    if (cut >= shown.size()) return shown;
    return shown.substr(0, cut) + "\n" + shown.substr(cut);
}

ZL_CreditMenuBar::ZL_CreditMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_CreditMenuBar::~ZL_CreditMenuBar() = default;

// Valid only once initSprite() has made the frame.
const std::shared_ptr<qp::ui::ScrollContainer>& ZL_CreditMenuBar::contentList() const {
    return m_frame->contentList();
}

// Adds straight to m_sheet, which must exist by then. The label is returned so that the caller can
// measure it or make it touchable.
std::shared_ptr<qp::ui::Label> ZL_CreditMenuBar::addLabel(const std::string& name, const std::string& text,
                                                          double x, double y, double width, bool gold) {
    auto label = std::make_shared<qp::ui::Label>(
        text, gold ? ZL_Static::bitmapFontGoldCenterFormat : ZL_Static::bitmapFontWhiteCenterFormat);
    label->setName(name);
    // The wrapping decides the label's height, and the terms are stacked by that height, so it is
    // set before the label is handed back.
    label->setWrapWidth(width);
    label->setPosition(x, y);
    m_sheet->addChild(label);
    return label;
}

void ZL_CreditMenuBar::initSprite() {
    // The frame comes first, since the sheet is put into its content list at the end.
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Credits));

    m_sheet = std::make_shared<qp::Sprite>();
    m_sheet->setName("creditSheet");
    auto box = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg05_Box"), BOX_GRID);
    box->setName("box");
    box->setSize(SHEET_WIDTH, SHEET_HEIGHT);
    box->setTouchable(false);
    m_sheet->addChild(box);

    auto creditLine = std::make_shared<qp::ui::Label>("A Game by");
    creditLine->setName("labelCredit");
    creditLine->setPosition(std::round((SHEET_WIDTH - creditLine->width()) / 2), CREDIT_LINE_Y);
    m_sheet->addChild(creditLine);

    m_studioLogo = std::make_shared<qp::Image>(ZL_World::texture("Logo-Zelo"));
    m_studioLogo->setName("Logo-Zelo");
    const qp::TexturePtr publisher = ZL_World::texture("new_logo512");
    // The averaged copy is preferred. Without it the full picture is scaled down when drawn, with
    // smoothing on, to the same fraction of its size.
    if (qp::TexturePtr small = shrunkTexture(publisher, PUBLISHER_LOGO_SHRINK)) {
        m_publisherLogo = std::make_shared<qp::Image>(small);
    } else {
        m_publisherLogo = std::make_shared<qp::Image>(publisher);
        m_publisherLogo->setScale(1.0 / PUBLISHER_LOGO_SHRINK);
        m_publisherLogo->setSmoothing(true);
    }
    m_publisherLogo->setName("new_logo512");
    // Starts from the measured height of the line above, so a change of font moves both logos and
    // the studio name with it.
    const double studioY = CREDIT_LINE_Y + creditLine->height() + LOGO_GAP;
    const LogoPlaces places = placeLogos(m_studioLogo->width(), m_studioLogo->height(), m_publisherLogo->width(),
                                         m_publisherLogo->height(), studioY);
    m_studioLogo->setPosition(places.studioX, studioY);
    m_publisherLogo->setPosition(places.publisherX, places.publisherY);
    m_sheet->addChild(m_studioLogo);
    m_sheet->addChild(m_publisherLogo);

    auto studioName = std::make_shared<qp::ui::Label>("ZELO PRODUCTIONS", ZL_Static::bitmapFontGoldFormat);
    studioName->setName("labelStudio");
    // Centred under the studio logo, not on the sheet. A logo 100 wide at x = 40 with a name 80
    // wide puts the name at 50.
    studioName->setPosition(std::round(places.studioX + (m_studioLogo->width() - studioName->width()) / 2),
                            studioY + m_studioLogo->height() + LOGO_GAP);
    m_sheet->addChild(studioName);

    // The captions are all different, so the names built from them identify each label on the
    // sheet. Captions use the white format and the people the gold one.
    for (const Role& role : ROLES) {
        addLabel(std::string("caption ") + role.caption, role.caption, role.x, role.captionY, ROLE_WIDTH, false);
        addLabel(std::string("names ") + role.caption, role.names, role.x, role.namesY, ROLE_WIDTH, true);
    }

    double y = TERMS_Y;
    // y is captured by reference and grows by each label's height, so every piece starts where the
    // one before it ends. If the first two are 24 and 26 high, the third stands at TERMS_Y + 50.
    // An address broken into two lines thus pushes down what follows.
    const auto next = [&](const std::string& name, const std::string& text, bool gold) {
        auto label = addLabel(name, text, TERMS_X, y, TERMS_WIDTH, gold);
        y += label->height();
        return label;
    };
    next("labelTerms1", "By using this app, you are accepting the Terms of Use and Privacy Policy located at", false);
    m_termsLabel = next(TERMS_LABEL, shownAddress(Settings::termsPage(), Settings::TERMS_PATH), true);
    next("labelTerms3", "and", false);
    m_privacyLabel = next(PRIVACY_LABEL, shownAddress(Settings::privacyPage(), Settings::PRIVACY_PATH), true);
    next("labelTerms5", "respectively.", false);
    // The two addresses are the labels that react to taps, so they are made touchable explicitly.
    m_termsLabel->setTouchable(true);
    m_privacyLabel->setTouchable(true);

    // Added last, when the sheet already holds all its parts.
    m_frame->contentList()->addItem(m_sheet);
}

// Dereferences both address labels, so it must run after initSprite().
void ZL_CreditMenuBar::initListeners() {
    // A label triggers when a touch that began on it ends on it, and not
    // after a drag of the list; the address is read again at each tap.
    listen(*m_termsLabel, qp::Event::TRIGGERED, [] { openPage(Settings::termsPage()); });
    // The handlers capture nothing, so they hold no reference to this screen or its labels.
    listen(*m_privacyLabel, qp::Event::TRIGGERED, [] { openPage(Settings::privacyPage()); });
}

void ZL_CreditMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

void ZL_CreditMenuBar::resize() {
    // A resize before initSprite() has neither a frame nor a sheet to work on.
    if (!m_frame) return;
    m_frame->resize();
    const double s = ZL_World::screenScale();
    if (auto* layout = m_frame->contentList()->layoutAs<qp::ui::VerticalLayout>()) {
        layout->setGap(0);
        // The padding lies outside the scaled sheet, so it is multiplied here: at s = 2 an inset
        // of n units becomes 2n.
        layout->setPadding(LIST_INSET * s);
    }
    // One scale on the sheet carries all its parts along, so nothing inside it is placed again.
    // The list is invalidated afterwards, to be arranged by the new size.
    m_sheet->setScale(s);
    m_frame->contentList()->invalidate();
}

void ZL_CreditMenuBar::show() {
    m_sprite->setVisible(true);
    ZL_AnalyticManager::getInstance().trackScreen("Credit Screen");
}

// Only the visibility changes; the sheet stays built for the next show().
void ZL_CreditMenuBar::hide() { m_sprite->setVisible(false); }

void ZL_CreditMenuBar::update(int) {
    // While hidden, the frame's gold and diamond display is left as it was.
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
}
