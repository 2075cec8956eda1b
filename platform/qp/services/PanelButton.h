#pragma once
#include <functional>
#include <memory>
#include <string>

#include "qp/display/DisplayObjectContainer.h"

namespace qp {
class Quad;
class TextField;
}  // namespace qp

namespace qp::services {

// A labelled touch area on a stand-in's panel. It is hit as a whole, and it
// counts a tap when a touch that began on it ends inside it, so sliding off
// before lifting the finger taps nothing.
class PanelButton : public Sprite {
public:
    PanelButton(const std::string& label, double width, double height, double textScale);

    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    const std::string& label() const;

    const char* kind() const override { return "panelButton"; }

private:
    void onTouch(Event& e);

    std::shared_ptr<Quad> m_face;
    std::shared_ptr<TextField> m_label;
    std::function<void()> m_onTap;
};

}  // namespace qp::services
