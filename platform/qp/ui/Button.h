#pragma once
#include <memory>
#include <optional>
#include <string>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/TextField.h"
#include "qp/text/TextFormat.h"
#include "qp/ui/PressTracker.h"
#include "qp/ui/Skins.h"

namespace qp::ui {

// A pressable box: a skin picture for each state, an optional icon, a
// default label centred in it and any number of named labels the caller
// places itself. It is a touch group, so a touch anywhere on it (its size
// box or any child) targets the button itself.
//
// It dispatches Event::TRIGGERED (not bubbling) when a touch that began on
// it ends on it, unless the button was disabled meanwhile or the touch was
// cancelled (TouchCancel.h: a scroll container took the drag over). The
// touch events themselves still bubble on, for containers that scroll and
// for owners that act on the end phase themselves.
//
// Disabled: the disabled look, no state changes, no triggers; it still
// takes the touches, so they do not fall through to what lies beneath.
// Untouchable (setTouchable(false)): the look stays as it is, up normally,
// and touches pass it by.
class Button : public DisplayObjectContainer {
public:
    // Sent (not bubbling) whenever the look changes; data is the ButtonState.
    static constexpr const char* STATE_CHANGE = "buttonStateChange";
    static constexpr const char* DEFAULT_LABEL_NAME = "label";

    // The theme's default skin.
    Button();
    explicit Button(ButtonSkin skin);
    // The theme's bare skin: a touch area with no picture.
    static std::shared_ptr<Button> bare();

    const ButtonSkin& skin() const { return m_skin; }
    void setSkin(ButtonSkin skin);
    ButtonState state() const { return m_state; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // An explicit size; without one the button measures its content (icon
    // and default label plus the theme's padding), at least the theme's
    // default button size.
    void setSize(double width, double height);
    void clearSize();
    double buttonWidth() const;
    double buttonHeight() const;
    // Resize the button (its own size, not its scale).
    void setWidth(double w) override;
    void setHeight(double h) override;

    // Centred in the button, left of the default label when there is one.
    void setIcon(DisplayObjectPtr icon);
    DisplayObject* icon() const { return m_icon.get(); }

    // A label the caller positions itself, named so it can be found again;
    // a label with that name already there is replaced.
    TextField* addLabel(const std::string& name, std::shared_ptr<TextField> label);
    // The label of that name, the default label included; nullptr if none.
    TextField* label(const std::string& name) const;
    void removeLabel(const std::string& name);
    // The default label, named DEFAULT_LABEL_NAME, centred in the button:
    // in the theme's button label format, or in the format given.
    void setLabel(const std::string& text);
    void setLabel(const std::string& text, const TextFormat& format);
    TextField* defaultLabel() const { return m_label.get(); }

    // Brings the skin, the icon and the default label up to date with the
    // size and state. Drawing and measuring do it by themselves; call it to
    // read children's positions right after a change.
    void validate();

    Rect boundsIn(const Matrix& toTarget) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    const char* kind() const override { return "button"; }

private:
    void listen();
    void setState(ButtonState s);
    void onPress(PressTracker::Change c);
    // Content size (icon, gap and default label) without padding.
    double contentWidth() const;
    double contentHeight() const;

    ButtonSkin m_skin;
    ButtonState m_state = ButtonState::Up;
    bool m_enabled = true;
    std::optional<double> m_width, m_height;
    // Taken from the theme when the button is made.
    double m_minWidth, m_minHeight, m_padding, m_iconGap;
    TextFormat m_labelFormat;
    // Drawn under the children but not one of them, so changing the look
    // never changes the tree.
    DisplayObjectPtr m_background;
    ButtonState m_backgroundState = ButtonState::Up;
    bool m_backgroundDirty = true;
    DisplayObjectPtr m_icon;
    std::shared_ptr<TextField> m_label;
    PressTracker m_press{*this};
};

}  // namespace qp::ui
