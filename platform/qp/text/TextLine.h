#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "qp/text/TextFormat.h"

namespace qp {

// One line of laid-out text: code points [begin, end) of the text given to
// breakLines, and the line's advance width.
struct TextLine {
    size_t begin = 0, end = 0;
    double width = 0;

    bool operator==(const TextLine&) const = default;
};

// Splits text into lines at every "\n" (or "\r\n") and, when wrapWidth > 0,
// greedily at spaces so that no line is wider than wrapWidth. A word wider
// than wrapWidth on its own starts a line of its own and is broken between
// characters, at least one per line. The spaces where a line wraps and the
// spaces ending a line are left out of it; spaces opening a paragraph stay
// (they are indentation). An empty text has no lines; a text ending in "\n"
// ends with an empty line. `width` gives the advance of a run of code points
// laid out on its own, so each engine brings its own metrics and kerning.
std::vector<TextLine> breakLines(std::u32string_view text, double wrapWidth,
                                 const std::function<double(std::u32string_view)>& width);

// Where a line of lineWidth starts inside a box of boxWidth: on a whole
// pixel (half a pixel of centring would blur every glyph of pixel text),
// and never left of the box when the line overflows it.
double alignedLineX(TextFormat::Align align, double boxWidth, double lineWidth);

}  // namespace qp
