/*
 * Builds the pixel font's glyph patterns from text drawings kept in tables. Base characters are
 * split from strings into rows of equal width; accented letters are then made by laying a small
 * mark over or under a finished base letter, so a change to a base letter also changes its
 * accented forms. The base glyphs must therefore exist before any accented one is composed. Both
 * groups are finally merged and sorted by codepoint. Positions share one row scale, in which row 0
 * is the top of a capital and negative rows lie above it.
 */
#include "assetgen/GlyphTable.h"

#include <algorithm>
#include <string_view>

namespace assetgen {

namespace {

// One hand-drawn glyph as it stands in the table. The view points at a string literal, so it stays
// valid for the whole run and the table can be built at compile time.
struct Source {
    uint32_t cp;
    // The row on which the first pattern row sits: 0 for capitals, 2 for a letter of x-height, 6
    // for the full stop, which needs no blank rows above it.
    int top;
    std::string_view rows;  // '|' between rows
};

// Capitals and digits are 5 wide where they can be, so numbers do not jitter
// as they count up. Lower case sits on rows 2..6 with descenders to 8.
constexpr Source kBase[] = {
    {' ', 0, "..."},
    {'!', 0, "X|X|X|X|X|.|X"},
    {'"', 0, "X.X|X.X"},
    {'#', 0, ".X.X.|.X.X.|XXXXX|.X.X.|XXXXX|.X.X.|.X.X."},
    {'$', 0, "..X..|.XXXX|X.X..|.XXX.|..X.X|XXXX.|..X.."},
    {'%', 0, "XX...|XX..X|...X.|..X..|.X...|X..XX|...XX"},
    {'&', 0, ".XX..|X..X.|X.X..|.X...|X.X.X|X..X.|.XX.X"},
    {'\'', 0, "X|X"},
    {'(', 0, "..X|.X.|X..|X..|X..|.X.|..X"},
    {')', 0, "X..|.X.|..X|..X|..X|.X.|X.."},
    {'*', 1, "..X..|X.X.X|.XXX.|X.X.X|..X.."},
    {'+', 1, "..X..|..X..|XXXXX|..X..|..X.."},
    {',', 5, ".X|.X|X."},
    {'-', 3, "XXXX"},
    {'.', 6, "X"},
    {'/', 0, "....X|...X.|...X.|..X..|.X...|.X...|X...."},
    {'0', 0, ".XXX.|X...X|X..XX|X.X.X|XX..X|X...X|.XXX."},
    {'1', 0, "..X..|.XX..|..X..|..X..|..X..|..X..|.XXX."},
    {'2', 0, ".XXX.|X...X|....X|...X.|..X..|.X...|XXXXX"},
    {'3', 0, "XXXX.|....X|....X|.XXX.|....X|....X|XXXX."},
    {'4', 0, "...X.|..XX.|.X.X.|X..X.|XXXXX|...X.|...X."},
    {'5', 0, "XXXXX|X....|XXXX.|....X|....X|X...X|.XXX."},
    {'6', 0, "..XX.|.X...|X....|XXXX.|X...X|X...X|.XXX."},
    {'7', 0, "XXXXX|....X|...X.|..X..|.X...|.X...|.X..."},
    {'8', 0, ".XXX.|X...X|X...X|.XXX.|X...X|X...X|.XXX."},
    {'9', 0, ".XXX.|X...X|X...X|.XXXX|....X|...X.|.XX.."},
    {':', 2, "X|.|.|X"},
    {';', 2, ".X|..|..|.X|.X|X."},
    {'<', 0, "...X|..X.|.X..|X...|.X..|..X.|...X"},
    {'=', 2, "XXXX|....|XXXX"},
    {'>', 0, "X...|.X..|..X.|...X|..X.|.X..|X..."},
    {'?', 0, ".XXX.|X...X|....X|...X.|..X..|.....|..X.."},
    {'@', 0, ".XXX.|X...X|X.XXX|X.X.X|X.XXX|X....|.XXXX"},
    {'A', 0, ".XXX.|X...X|X...X|XXXXX|X...X|X...X|X...X"},
    {'B', 0, "XXXX.|X...X|X...X|XXXX.|X...X|X...X|XXXX."},
    {'C', 0, ".XXX.|X...X|X....|X....|X....|X...X|.XXX."},
    {'D', 0, "XXXX.|X...X|X...X|X...X|X...X|X...X|XXXX."},
    {'E', 0, "XXXXX|X....|X....|XXXX.|X....|X....|XXXXX"},
    {'F', 0, "XXXXX|X....|X....|XXXX.|X....|X....|X...."},
    {'G', 0, ".XXX.|X...X|X....|X.XXX|X...X|X...X|.XXXX"},
    {'H', 0, "X...X|X...X|X...X|XXXXX|X...X|X...X|X...X"},
    {'I', 0, "XXX|.X.|.X.|.X.|.X.|.X.|XXX"},
    {'J', 0, "...X|...X|...X|...X|...X|X..X|.XX."},
    {'K', 0, "X...X|X..X.|X.X..|XX...|X.X..|X..X.|X...X"},
    {'L', 0, "X...|X...|X...|X...|X...|X...|XXXX"},
    {'M', 0, "X...X|XX.XX|X.X.X|X.X.X|X...X|X...X|X...X"},
    {'N', 0, "X...X|X...X|XX..X|X.X.X|X..XX|X...X|X...X"},
    {'O', 0, ".XXX.|X...X|X...X|X...X|X...X|X...X|.XXX."},
    {'P', 0, "XXXX.|X...X|X...X|XXXX.|X....|X....|X...."},
    {'Q', 0, ".XXX.|X...X|X...X|X...X|X.X.X|X..X.|.XX.X"},
    {'R', 0, "XXXX.|X...X|X...X|XXXX.|X.X..|X..X.|X...X"},
    {'S', 0, ".XXXX|X....|X....|.XXX.|....X|....X|XXXX."},
    {'T', 0, "XXXXX|..X..|..X..|..X..|..X..|..X..|..X.."},
    {'U', 0, "X...X|X...X|X...X|X...X|X...X|X...X|.XXX."},
    {'V', 0, "X...X|X...X|X...X|X...X|X...X|.X.X.|..X.."},
    {'W', 0, "X...X|X...X|X...X|X.X.X|X.X.X|XX.XX|X...X"},
    {'X', 0, "X...X|X...X|.X.X.|..X..|.X.X.|X...X|X...X"},
    {'Y', 0, "X...X|X...X|.X.X.|..X..|..X..|..X..|..X.."},
    {'Z', 0, "XXXXX|....X|...X.|..X..|.X...|X....|XXXXX"},
    {'[', 0, "XXX|X..|X..|X..|X..|X..|XXX"},
    {'\\', 0, "X....|.X...|.X...|..X..|...X.|...X.|....X"},
    {']', 0, "XXX|..X|..X|..X|..X|..X|XXX"},
    {'^', 0, "..X..|.X.X.|X...X"},
    {'_', 7, "XXXXX"},
    {'`', 0, "X.|.X"},
    {'a', 2, ".XXX.|....X|.XXXX|X...X|.XXXX"},
    {'b', 0, "X....|X....|XXXX.|X...X|X...X|X...X|XXXX."},
    {'c', 2, ".XXX|X...|X...|X...|.XXX"},
    {'d', 0, "....X|....X|.XXXX|X...X|X...X|X...X|.XXXX"},
    {'e', 2, ".XXX.|X...X|XXXXX|X....|.XXX."},
    {'f', 0, "..XX|.X..|XXXX|.X..|.X..|.X..|.X.."},
    {'g', 2, ".XXXX|X...X|X...X|X...X|.XXXX|....X|.XXX."},
    {'h', 0, "X....|X....|XXXX.|X...X|X...X|X...X|X...X"},
    {'i', 0, "X|.|X|X|X|X|X"},
    {'j', 0, "..X|...|..X|..X|..X|..X|..X|X.X|.X."},
    {'k', 0, "X...|X...|X..X|X.X.|XX..|X.X.|X..X"},
    {'l', 0, "X.|X.|X.|X.|X.|X.|.X"},
    {'m', 2, "XX.X.|X.X.X|X.X.X|X.X.X|X...X"},
    {'n', 2, "XXXX.|X...X|X...X|X...X|X...X"},
    {'o', 2, ".XXX.|X...X|X...X|X...X|.XXX."},
    {'p', 2, "XXXX.|X...X|X...X|X...X|XXXX.|X....|X...."},
    {'q', 2, ".XXXX|X...X|X...X|X...X|.XXXX|....X|....X"},
    {'r', 2, "X.XX|XX..|X...|X...|X..."},
    {'s', 2, ".XXXX|X....|.XXX.|....X|XXXX."},
    {'t', 0, ".X..|.X..|XXXX|.X..|.X..|.X..|..XX"},
    {'u', 2, "X...X|X...X|X...X|X...X|.XXXX"},
    {'v', 2, "X...X|X...X|X...X|.X.X.|..X.."},
    {'w', 2, "X...X|X...X|X.X.X|X.X.X|.X.X."},
    {'x', 2, "X...X|.X.X.|..X..|.X.X.|X...X"},
    {'y', 2, "X...X|X...X|X...X|X...X|.XXXX|....X|.XXX."},
    {'z', 2, "XXXXX|...X.|..X..|.X...|XXXXX"},
    {'{', 0, "..XX|.X..|.X..|X...|.X..|.X..|..XX"},
    {'|', 0, "X|X|X|X|X|X|X|X|X"},
    {'}', 0, "XX..|..X.|..X.|...X|..X.|..X.|XX.."},
    {'~', 2, ".X...|X.X.X|...X."},
    // Latin-1 punctuation and symbols.
    {0xA1, 0, "X|.|X|X|X|X|X"},
    {0xBF, 0, "..X..|.....|..X..|.X...|X....|X...X|.XXX."},
    {0xA9, 0, ".XXXXX.|X.....X|X..XX.X|X.X...X|X..XX.X|X.....X|.XXXXX."},
    {0xB0, 0, ".X.|X.X|.X."},
    {0xD7, 3, "X.X|.X.|X.X"},
    {0x2022, 2, ".X.|XXX|.X."},
    {0xDF, 0, ".XX..|X..X.|X..X.|X.XX.|X...X|X...X|X.XX."},
    {kMissingGlyph, 0, "XXXXX|X...X|X...X|X...X|X...X|X...X|XXXXX"},
};

// Accents are two rows: over a capital they sit above the cap line, over a
// lower-case letter in the ascender space.
struct Accent {
    // Must hold exactly two rows, because compose() reserves markTop to markTop + 2 for the mark
    // and would write past the glyph's rows with a taller one.
    std::string_view rows;
};
// The marks are objects at namespace scope because the composite table stores their addresses,
// which must be constant and outlive it.
constexpr Accent kGrave{"X.|.X"};
constexpr Accent kAcute{".X|X."};
constexpr Accent kCircumflex{".X.|X.X"};
// The blank first row keeps the dots on the lower of the two rows, close to the letter; compose()
// trims the blank row afterwards.
constexpr Accent kDiaeresis{"...|X.X"};
constexpr Accent kTilde{".X.X|X.X."};

// A recipe for one accented letter: which finished glyph to start from and which mark to add.
struct Composite {
    uint32_t cp;
    // Zero selects the dotless stem that glyphPatterns() supplies. Any other value must be a
    // character of the base table, since the lookup does not test for a miss.
    char base;
    const Accent* accent;  // null for a cedilla
};

// The accented i's name no base letter, because the dot of 'i' on row 0 would collide with the
// mark, which covers rows -1 and 0 there.
constexpr Composite kComposites[] = {
    {0xC0, 'A', &kGrave},      {0xC1, 'A', &kAcute},      {0xC2, 'A', &kCircumflex}, {0xC3, 'A', &kTilde},
    {0xC4, 'A', &kDiaeresis},  {0xC7, 'C', nullptr},      {0xC8, 'E', &kGrave},      {0xC9, 'E', &kAcute},
    {0xCA, 'E', &kCircumflex}, {0xCB, 'E', &kDiaeresis},  {0xCC, 'I', &kGrave},      {0xCD, 'I', &kAcute},
    {0xCE, 'I', &kCircumflex}, {0xCF, 'I', &kDiaeresis},  {0xD1, 'N', &kTilde},      {0xD2, 'O', &kGrave},
    {0xD3, 'O', &kAcute},      {0xD4, 'O', &kCircumflex}, {0xD5, 'O', &kTilde},      {0xD6, 'O', &kDiaeresis},
    {0xD9, 'U', &kGrave},      {0xDA, 'U', &kAcute},      {0xDB, 'U', &kCircumflex}, {0xDC, 'U', &kDiaeresis},
    {0xE0, 'a', &kGrave},      {0xE1, 'a', &kAcute},      {0xE2, 'a', &kCircumflex}, {0xE3, 'a', &kTilde},
    {0xE4, 'a', &kDiaeresis},  {0xE7, 'c', nullptr},      {0xE8, 'e', &kGrave},      {0xE9, 'e', &kAcute},
    {0xEA, 'e', &kCircumflex}, {0xEB, 'e', &kDiaeresis},  {0xEC, 0, &kGrave},        {0xED, 0, &kAcute},
    {0xEE, 0, &kCircumflex},   {0xEF, 0, &kDiaeresis},    {0xF1, 'n', &kTilde},      {0xF2, 'o', &kGrave},
    {0xF3, 'o', &kAcute},      {0xF4, 'o', &kCircumflex}, {0xF5, 'o', &kTilde},      {0xF6, 'o', &kDiaeresis},
    {0xF9, 'u', &kGrave},      {0xFA, 'u', &kAcute},      {0xFB, 'u', &kCircumflex}, {0xFC, 'u', &kDiaeresis},
};

// Cuts a drawing at its bars and pads the rows to one width. For example "X|.X" gives "X." and
// ".X". An empty string gives one empty row, not an empty list, because a row is added before the
// end is tested.
std::vector<std::string> splitRows(std::string_view s) {
    std::vector<std::string> rows;
    size_t start = 0;
    for (;;) {
        const size_t bar = s.find('|', start);
        // The last row has no bar after it, so it takes the rest of the string; the loop ends only
        // after that row has been stored.
        rows.emplace_back(s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // Rows must be equally long: width() measures just the first one, and compose() indexes each
    // row up to that width.
    size_t w = 0;
    for (const auto& r : rows) w = std::max(w, r.size());
    for (auto& r : rows) r.resize(w, '.');
    return rows;
}

// The drawing's top row carries over unchanged; only the row text is converted into owned strings.
GlyphPattern fromSource(const Source& s) { return {s.cp, s.top, splitRows(s.rows)}; }

// Lays a two-row accent (or, with no accent, a cedilla) onto a base letter,
// centred; the glyph grows if the accent is wider than the letter.
GlyphPattern compose(uint32_t cp, const GlyphPattern& base, const Accent* accent) {
    // Decides how high the mark sits. The dotless i has a codepoint outside A to Z, so it takes
    // the lower-case position.
    const bool capital = base.codepoint >= 'A' && base.codepoint <= 'Z';
    const std::vector<std::string> mark = accent ? splitRows(accent->rows) : splitRows(".X|X.");
    const int bw = base.width(), mw = int(mark[0].size());
    // The wider of the two sets the glyph's width. A circumflex (3) on the dotless stem (1) gives
    // 3 columns with the stem moved to column 1; an acute (2) on 'A' (5) leaves the letter where
    // it is.
    const int w = std::max(bw, mw);
    const int bx = (w - bw) / 2;
    // An odd spare column goes to the accent's left: a 2-wide mark on a 5-wide letter starts at (5
    // - 2 + 1) / 2 = 2. The cedilla is pushed one column right of the rounded-down centre, to (5 -
    // 2) / 2 + 1 = 2 under 'C'.
    const int mx = accent ? (w - mw + 1) / 2 : (w - mw) / 2 + 1;
    // Over a capital the mark fills rows -3 and -2 and leaves row -1 blank; over a small letter it
    // fills -1 and 0 and leaves row 1 blank. The cedilla hangs on rows 7 and 8, directly under the
    // baseline row 6.
    const int markTop = accent ? (capital ? -3 : -1) : 7;
    const int top = std::min(base.top, markTop);
    // One past the last used row. For a capital with an acute the span is -3 to 7, ten rows; for a
    // small c with a cedilla it is 2 to 9, seven rows.
    const int bottom = std::max(base.top + int(base.rows.size()), markTop + 2);
    GlyphPattern out{cp, top, std::vector<std::string>(bottom - top, std::string(w, '.'))};
    // Row indices are relative to the new top. The sum mixes int and size_t, so a negative top
    // wraps round and back again; the result is right because neither part starts above `top`.
    for (size_t r = 0; r < base.rows.size(); ++r)
        for (int x = 0; x < bw; ++x)
            if (base.rows[r][x] == 'X') out.rows[base.top + r - top][bx + x] = 'X';
    // Only ink is copied, so the mark's empty cells cannot erase parts of the letter.
    for (size_t r = 0; r < mark.size(); ++r)
        for (int x = 0; x < mw; ++x)
            if (mark[r][x] == 'X') out.rows[markTop + r - top][mx + x] = 'X';
    // Trim rows the accent left empty (the diaeresis uses one row of two).
    while (!out.rows.empty() && out.rows.front().find('X') == std::string::npos) {
        out.rows.erase(out.rows.begin());
        // Moving the top down by one for each row removed keeps the remaining rows at their
        // height: a capital with a diaeresis goes from top -3 to -2.
        ++out.top;
    }
    return out;
}

}  // namespace

// Relies on the rows having equal length and gives 0 for a glyph without rows.
int GlyphPattern::width() const { return rows.empty() ? 0 : int(rows[0].size()); }

// Works in two passes, base glyphs first and accented ones second, because the second pass looks
// its letters up in the result of the first.
std::vector<GlyphPattern> glyphPatterns() {
    std::vector<GlyphPattern> out;
    for (const Source& s : kBase) out.push_back(fromSource(s));
    auto find = [&](char ch) -> const GlyphPattern& {
        return *std::find_if(out.begin(), out.end(), [&](const GlyphPattern& g) { return g.codepoint == uint32_t(ch); });
    };
    // The accented i's stand on a dotless stem.
    const GlyphPattern dotlessI{0x131, 2, {"X", "X", "X", "X", "X"}};
    // Composites are collected apart from `out`, since find() returns references into it and
    // growing it during the loop could leave them dangling.
    std::vector<GlyphPattern> extra;
    for (const Composite& c : kComposites) extra.push_back(compose(c.cp, c.base ? find(c.base) : dotlessI, c.accent));
    out.insert(out.end(), extra.begin(), extra.end());
    // The tables are grouped by kind, not by number: 0xDF stands after 0x2022, for instance.
    // Sorting puts the list in codepoint order, with the missing-glyph box last.
    std::sort(out.begin(), out.end(), [](const GlyphPattern& a, const GlyphPattern& b) { return a.codepoint < b.codepoint; });
    return out;
}

}  // namespace assetgen
