/*
 * Builds a coloured face with a centred label and turns touches on it into a tap callback. The
 * start of a touch darkens the face; its end restores the colour and, if it lies within the face,
 * runs the handler.
 */
#include "qp/services/PanelButton.h"

#include "qp/display/Quad.h"
#include "qp/display/TextField.h"
#include "qp/input/TouchEvent.h"

namespace qp::services {

namespace {
constexpr uint32_t FACE_COLOUR = 0x3A5F8F;
constexpr uint32_t PRESSED_COLOUR = 0x27415F;
}  // namespace

PanelButton::PanelButton(const std::string& label, double width, double height, double textScale) {
    setName(label);
    setTouchGroup(true);
    m_face = std::make_shared<Quad>(width, height, FACE_COLOUR);
    addChild(m_face);
    TextFormat format;
    format.size = 12 * textScale;
    format.align = TextFormat::Align::Center;
    m_label = std::make_shared<TextField>(label, format);
    m_label->setWrapWidth(width);
    // Centres the label vertically by its measured height: a text 14 high on a button 30 high gets
    // y = 8.
    m_label->setY((height - m_label->textHeight()) / 2);
    addChild(m_label);
    addEventListener(Event::TOUCH, [this](Event& e) { onTouch(e); });
}

const std::string& PanelButton::label() const { return m_label->text(); }

void PanelButton::onTouch(Event& e) {
    auto& te = static_cast<TouchEvent&>(e);
    if (te.getTouch(this, TouchPhase::Began)) m_face->setColor(PRESSED_COLOUR);
    const Touch* ended = te.getTouch(this, TouchPhase::Ended);
    if (!ended) return;
    m_face->setColor(FACE_COLOUR);
    Point p = ended->location(this);
    if (m_face->bounds().contains(p.x, p.y) && m_onTap) {
        // The handler may close the panel and drop this button.
        auto keep = sharedFromThis();
        // Called through a copy, since a handler that sets a new one would otherwise destroy the
        // function being run.
        auto onTap = m_onTap;
        onTap();
    }
}

}  // namespace qp::services
