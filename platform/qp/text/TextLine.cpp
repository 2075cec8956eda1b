/*
 * Splits text into lines by measured width and works out where a line starts in its box.
 * breakLines cuts the text into paragraphs at newlines and hands each to breakParagraph, which
 * appends at least one line, so blank paragraphs keep their height. Ranges are offsets into the
 * whole text, and widths come only from the caller's callback.
 */
#include "qp/text/TextLine.h"

#include <algorithm>
#include <cmath>

namespace qp {

namespace {

// Measured widths carry rounding from scaled advances; a line that fits
// exactly must not wrap because of it.
constexpr double kFitSlack = 1e-9;

void breakParagraph(std::u32string_view text, size_t b, size_t e, double wrap,
                    const std::function<double(std::u32string_view)>& width, std::vector<TextLine>& lines) {
    auto run = [&](size_t from, size_t to) { return width(text.substr(from, to - from)); };
    // Without wrapping, a paragraph of nothing but spaces becomes an empty line of width 0, and
    // the callback is not asked about an empty run.
    if (wrap <= 0) {
        size_t end = e;
        while (end > b && text[end - 1] == U' ') --end;
        lines.push_back({b, end, end > b ? run(b, end) : 0});
        return;
    }
    size_t lineStart = b, lineEnd = b;
    double lineWidth = 0;
    bool hasWord = false;
    // The open line now runs from lineStart to `end`.
    auto extend = [&](size_t end, double w) {
        lineEnd = end;
        lineWidth = w;
        hasWord = true;
    };
    size_t i = b;
    while (true) {
        size_t ws = i;
        while (ws < e && text[ws] == U' ') ++ws;
        if (ws >= e) break;
        size_t we = ws;
        while (we < e && text[we] != U' ') ++we;
        i = we;

        // Measured from the line's start, so inner spaces, indentation and kerning count. With 10
        // per character and a wrap of 30, "ab cd" is 50 wide: "ab" closes as [0, 2) and "cd" opens
        // at 3.
        double candidate = run(lineStart, we);
        if (candidate <= wrap + kFitSlack) {
            extend(we, candidate);
            continue;
        }
        // When the first word does not fit behind its indentation there is no line to close, and
        // the indentation is dropped.
        if (hasWord) lines.push_back({lineStart, lineEnd, lineWidth});
        hasWord = false;
        lineStart = ws;
        double word = run(ws, we);
        if (word <= wrap + kFitSlack) {
            extend(we, word);
            continue;
        }
        // Too long for any line: as many characters per line as fit; the
        // last piece stays open so the next word may join it.
        for (size_t s = ws; s < we;) {
            // Taking one character before any check guarantees progress even when that character
            // alone is wider than the wrap.
            size_t k = s + 1;
            double w = run(s, k);
            while (k < we) {
                double next = run(s, k + 1);
                if (next > wrap + kFitSlack) break;
                ++k;
                w = next;
            }
            if (k < we) {
                lines.push_back({s, k, w});
            } else {
                lineStart = s;
                extend(k, w);
            }
            s = k;
        }
    }
    // Every word leaves a line open, so hasWord is false here only for a paragraph without words.
    if (hasWord) lines.push_back({lineStart, lineEnd, lineWidth});
    else lines.push_back({b, b, 0});
}

}  // namespace

std::vector<TextLine> breakLines(std::u32string_view text, double wrapWidth,
                                 const std::function<double(std::u32string_view)>& width) {
    std::vector<TextLine> lines;
    if (text.empty()) return lines;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find(U'\n', pos);
        size_t end = nl == std::u32string_view::npos ? text.size() : nl;
        // Also drops a '\r' that ends the text without a newline. The check against pos keeps
        // `end` inside the paragraph.
        if (end > pos && text[end - 1] == U'\r') --end;
        breakParagraph(text, pos, end, wrapWidth, width, lines);
        if (nl == std::u32string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

double alignedLineX(TextFormat::Align align, double boxWidth, double lineWidth) {
    double slack = 0;
    if (align == TextFormat::Align::Center) slack = (boxWidth - lineWidth) / 2;
    else if (align == TextFormat::Align::Right) slack = boxWidth - lineWidth;
    // Centring 41 in 100 leaves 29.5, which rounds to 30.
    return std::max(0.0, std::round(slack));
}

}  // namespace qp
