#pragma once
#include <memory>
#include <string>

namespace qp::ui {
class Button;
}

// The button of a worker row, in the worker list and the boost list: the
// stock button skin (so a disabled one looks disabled), its icon at the
// left, a caption "labelName" in gold over a price "labelPrice" beside it.
// Design units; the row scales it with its screen.
class ZL_RowButton {
public:
    static constexpr double WIDTH = 90, HEIGHT = 42;
    static std::shared_ptr<qp::ui::Button> make(const std::string& name, const std::string& icon);
};
