/*
 * Shows ZL_Status's hp and hpMax as the width of one image and as a text beside a title. build()
 * makes the parts and measures the full fill width, which later widths are scaled from. update()
 * then sets width and text directly, while refill() hands the width to a tween and m_refilling
 * keeps update() off it until the tween completes.
 */
#include "p_gameState/ZL_DensityBar.h"

#include <algorithm>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/TextField.h"

namespace {

// In design units: the empty bar and its fill's inset.
constexpr double FILL_INSET_X = 2, FILL_INSET_Y = 2;
constexpr double REFILL_SECONDS = 2;

}  // namespace

void ZL_DensityBar::build() {
    m_bar = std::make_shared<qp::Sprite>();
    m_bar->setName("densityBar");
    m_bar->setTouchable(false);
    m_empty = std::make_shared<qp::Image>(ZL_World::texture("bar_Empty"));
    m_fill = std::make_shared<qp::Image>(ZL_World::texture("bar_Fill"));
    m_icon = std::make_shared<qp::Image>(ZL_World::texture("icon_AttribDensity"));
    m_fill->setPosition(FILL_INSET_X, FILL_INSET_Y);
    // Measured before anything resizes the fill, so it stays the width of a full bar.
    m_fillWidth = m_fill->width();
    m_bar->addChild(m_empty);
    m_bar->addChild(m_fill);
    // Under the bar's left end, centred on it.
    m_icon->setPosition(-m_icon->width() / 2, (m_empty->height() - m_icon->height()) / 2);
    m_bar->addChild(m_icon);
    m_title = std::make_shared<qp::TextField>("DENSITY : ", ZL_Static::bitmapFontWhiteDesc);
    m_title->setName("densityTitle");
    m_value = std::make_shared<qp::TextField>("", ZL_Static::bitmapFontWhiteDesc);
    m_value->setName("densityValue");
    m_bar->addChild(m_title);
    m_bar->addChild(m_value);
    layout();
}

void ZL_DensityBar::layout() {
    if (!m_bar) return;
    // Centred under the five columns, just below the two rows, in the
    // building layer's design units (the layer is not scaled; the bar is).
    const double s = ZL_World::S();
    m_bar->setScale(s);
    const double barWidth = m_empty->width();
    const double textY = m_empty->height() + 1;
    m_title->setPosition(0, textY);
    m_value->setPosition(m_title->textWidth(), textY);
    // The parent is unscaled, so the offset is multiplied here: a 200-unit bar at scale 2 stands
    // at x = (320 - 200) / 2 * 2 = 120.
    m_bar->setPosition((5 * 64 - barWidth) / 2 * s, 128 * s);
}

void ZL_DensityBar::update() {
    if (!m_fill) return;
    // 50 of 200 gives 0.25; an hpMax of 0 gives an empty bar instead of a division by zero.
    const double share = ZL_Status::hpMax > 0 ? std::clamp(ZL_Status::hp / ZL_Status::hpMax, 0.0, 1.0) : 0.0;
    if (!m_refilling) m_fill->setWidth(m_fillWidth * share);
    m_value->setText(ZL_Static::convertNum(ZL_Status::hp) + "/" + ZL_Static::convertNum(ZL_Status::hpMax));
    if (!m_titleFormatted) {
        m_title->setFormat(ZL_Static::bitmapFontGoldFormat);
        m_titleFormatted = true;
        layout();
    }
    m_value->setX(m_title->textWidth());
}

// Grows from the fill's current width. The text is read at once, so the new layer's density must
// already be set.
void ZL_DensityBar::refill() {
    auto tween = qp::defaultJuggler().tween(m_fill, REFILL_SECONDS, qp::DEFAULT_TRANSITION, m_tweenOwner);
    tween->to("width", m_fillWidth);
    m_refilling = true;
    tween->onComplete([this] { m_refilling = false; });
    m_value->setText(ZL_Static::convertNum(ZL_Status::hp) + "/" + ZL_Static::convertNum(ZL_Status::hpMax));
}

// The zero width before build() also keeps the null fill from being read.
double ZL_DensityBar::fillShare() const { return m_fillWidth > 0 ? m_fill->width() / m_fillWidth : 0; }
