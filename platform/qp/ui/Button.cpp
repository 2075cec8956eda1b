/*
 * Turns touches into look changes and triggers, and lays the content out only when somebody
 * measures or draws the button. Listeners set up in the constructor pass touch events, while the
 * button is enabled, to m_press; its answer goes through onPress to setState, which records the
 * state and announces it. The size and skin setters just store values. validate() later brings the
 * background up to date and places the icon and default label, and both boundsIn and render call
 * it first.
 */
#include "qp/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "qp/input/TouchEvent.h"
#include "qp/ui/Theme.h"
#include "qp/ui/TouchCancel.h"

namespace qp::ui {

namespace {

// Where an object's drawn box starts relative to its position (pivots and
// trimmed frames move it), so it can be placed by its box.
Point boxOffset(const DisplayObject& obj, const DisplayObject* space) {
    // An object at x 10 whose box starts at 7 gives -3; to put its box at 20, the caller subtracts
    // that and sets x to 23.
    Rect b = obj.bounds(space);
    return {b.x - obj.x(), b.y - obj.y()};
}

}  // namespace

Button::Button() : Button(Theme::current().buttonSkin()) {}

Button::Button(ButtonSkin skin) : m_skin(std::move(skin)) {
    const Theme& theme = Theme::current();
    const double s = theme.skinScale();
    m_minWidth = theme.buttonWidth() * s;
    m_minHeight = theme.buttonHeight() * s;
    m_padding = theme.buttonPadding() * s;
    m_iconGap = theme.buttonIconGap() * s;
    m_labelFormat = theme.buttonLabelFormat();
    setTouchGroup(true);
    listen();
}

std::shared_ptr<Button> Button::bare() { return std::make_shared<Button>(Theme::current().bareButtonSkin()); }

void Button::listen() {
    // A disabled button does not feed the tracker, so a finger that lands meanwhile is unknown to
    // it, and lifting that finger after the button is enabled again triggers nothing.
    addEventListener(Event::TOUCH, [this](Event& e) {
        if (!m_enabled) return;
        onPress(m_press.onTouch(static_cast<TouchEvent&>(e)));
    });
    addEventListener(TOUCH_CANCELLED, [this](Event& e) {
        if (m_enabled) onPress(m_press.onCancel(e));
    });
    // The tracker has no answer for the mouse leaving, so the look is put back here, and only from
    // Hover: a held button stays Down.
    addEventListener(Event::HOVER_OUT, [this](Event& e) {
        if (e.target() == this && m_state == ButtonState::Hover) setState(ButtonState::Up);
    });
    // A press left in the tracker would make it ignore new fingers while it waited for the old one
    // to end.
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
        m_press.reset();
        if (m_enabled) setState(ButtonState::Up);
    });
}

void Button::onPress(PressTracker::Change c) {
    using C = PressTracker::Change;
    switch (c) {
        case C::Pressed:
        case C::MovedIn:
            setState(ButtonState::Down);
            break;
        case C::MovedOut:
        case C::Released:
        case C::Cancelled:
            setState(ButtonState::Up);
            break;
        // By now the tracker has forgotten the press and the look is Up. The trigger goes last, so
        // a listener that disables the button does not have its Disabled look overwritten here.
        case C::Triggered:
            setState(ButtonState::Up);
            dispatchEventWith(Event::TRIGGERED);
            break;
        case C::Hover:
            if (!m_press.pressed()) setState(ButtonState::Hover);
            break;
        case C::None:
            break;
    }
}

void Button::setState(ButtonState s) {
    // Sends STATE_CHANGE for real changes only: a cancelled press asks for Up twice, at the cancel
    // and when the finger lifts, but is announced once.
    if (s == m_state) return;
    m_state = s;
    dispatchEventWith(STATE_CHANGE, false, s);
}

void Button::setSkin(ButtonSkin skin) {
    m_skin = std::move(skin);
    // validate() otherwise makes a new picture only when the state changes, so a new skin would
    // not show.
    m_backgroundDirty = true;
}

void Button::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // Drops a press in progress, so disabling and enabling again before the finger lifts does not
    // trigger.
    m_press.reset();
    setState(enabled ? ButtonState::Up : ButtonState::Disabled);
}

// Negative sizes become 0. That still counts as an explicit size, so the theme's minimum no longer
// applies until clearSize().
void Button::setSize(double width, double height) {
    m_width = std::max(0.0, width);
    m_height = std::max(0.0, height);
}

void Button::clearSize() {
    m_width.reset();
    m_height.reset();
}

void Button::setWidth(double w) { m_width = std::max(0.0, w); }
void Button::setHeight(double h) { m_height = std::max(0.0, h); }

double Button::contentWidth() const {
    double w = 0;
    if (m_icon) w += m_icon->width();
    if (m_label) w += m_label->width();
    if (m_icon && m_label) w += m_iconGap;
    return w;
}

double Button::contentHeight() const {
    double h = 0;
    if (m_icon) h = std::max(h, m_icon->height());
    if (m_label) h = std::max(h, m_label->height());
    return h;
}

// An explicit width wins even when the content is wider. Otherwise an icon of 20, a gap of 4 and a
// label of 60 make 84, and padding of 10 a side makes 104, unless the minimum is larger. Empty
// content adds no padding and leaves the minimum.
double Button::buttonWidth() const {
    if (m_width) return *m_width;
    double content = contentWidth();
    return std::max(m_minWidth, content > 0 ? content + 2 * m_padding : 0);
}

double Button::buttonHeight() const {
    if (m_height) return *m_height;
    double content = contentHeight();
    return std::max(m_minHeight, content > 0 ? content + 2 * m_padding : 0);
}

void Button::setIcon(DisplayObjectPtr icon) {
    // removeChild gets a raw pointer, so it runs while m_icon still holds the old icon. A null
    // icon just takes the old one away.
    if (m_icon) removeChild(m_icon.get());
    m_icon = std::move(icon);
    if (m_icon) addChild(m_icon);
}

TextField* Button::addLabel(const std::string& name, std::shared_ptr<TextField> label) {
    // Runs before the null check, so passing a null label removes the one of that name.
    removeLabel(name);
    if (!label) return nullptr;
    label->setName(name);
    addChild(label);
    return label.get();
}

// A child of that name that is not a text field also gives nullptr, so removeLabel leaves it in
// place.
TextField* Button::label(const std::string& name) const { return dynamic_cast<TextField*>(getChildByName(name)); }

void Button::removeLabel(const std::string& name) {
    TextField* old = label(name);
    if (!old) return;
    // Keeps contentWidth() and validate() from counting a label that has left the tree.
    if (old == m_label.get()) m_label.reset();
    removeChild(old);
}

// Keeps the format the label already has, so a format given earlier survives a change of text.
void Button::setLabel(const std::string& text) { setLabel(text, m_label ? m_label->format() : m_labelFormat); }

void Button::setLabel(const std::string& text, const TextFormat& format) {
    if (!m_label) {
        auto label = std::make_shared<TextField>(text, format);
        addLabel(DEFAULT_LABEL_NAME, label);
        m_label = label;
        return;
    }
    m_label->setText(text);
    m_label->setFormat(format);
}

void Button::validate() {
    const double w = buttonWidth(), h = buttonHeight();
    if (m_skin.bare) {
        m_background.reset();
    } else if (!m_background || m_backgroundDirty || m_backgroundState != m_state) {
        // Only a new skin or state needs another picture; a change of size alone resizes the
        // existing one below.
        m_background = Theme::current().makeImage(m_skin.image(m_state), w, h);
        m_backgroundState = m_state;
        m_backgroundDirty = false;
    } else {
        m_background->setWidth(w);
        m_background->setHeight(h);
    }

    // Icon and default label side by side, the pair centred; whole units
    // keep pixel text from landing between pixels.
    double x = std::round((w - contentWidth()) / 2);
    // In a button 104 wide, an icon of 20, a gap of 4 and a label of 60 put the icon's box at 10
    // and the label's at 34.
    if (m_icon) {
        Point off = boxOffset(*m_icon, this);
        m_icon->setPosition(x - off.x, std::round((h - m_icon->height()) / 2) - off.y);
        x += m_icon->width() + m_iconGap;
    }
    if (m_label) {
        Point off = boxOffset(*m_label, this);
        m_label->setPosition(x - off.x, std::round((h - m_label->height()) / 2) - off.y);
    }
}

Rect Button::boundsIn(const Matrix& toTarget) const {
    // Measuring places the content first; that changes positions only,
    // never the tree.
    const_cast<Button*>(this)->validate();
    Rect box = toTarget.transformRect(Rect{0, 0, buttonWidth(), buttonHeight()});
    if (numChildren() == 0) return box;
    // Named labels that reach past the button's box widen its bounds, though not buttonWidth().
    return box.unite(DisplayObjectContainer::boundsIn(toTarget));
}

DisplayObject* Button::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Inside the box the children are not asked at all; they matter only where they stick out of
    // it.
    if (Rect{0, 0, buttonWidth(), buttonHeight()}.contains(local.x, local.y)) return this;
    return DisplayObjectContainer::hitTest(local);
}

void Button::render(Painter& painter) {
    validate();
    // The background is not in the child list, so it has to be drawn here, before the children, to
    // lie beneath them.
    if (m_background) renderChild(painter, *m_background);
    DisplayObjectContainer::render(painter);
}

}  // namespace qp::ui
