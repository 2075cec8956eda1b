/*
 * Follows text from UTF-8 bytes through line breaking, font loading and glyph layout to the quads
 * and pixels that bitmap and TrueType text fields draw. Most expected numbers come from a tiny
 * generated font whose advances can be added up by hand, and exact equality is used wherever the
 * layout is meant to be exact. Fake textures and a recording backend let the drawing tests inspect
 * textures and quads without a screen, while the last tests render on a software surface and
 * compare with stored pictures. Text fields find bitmap fonts by name in a registry that outlives
 * each test, so a font has to be registered before it is drawn and is taken out again afterwards.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "qp/display/Stage.h"
#include "qp/display/TextField.h"
#include "qp/display/TtfTextField.h"
#include "qp/image/Bitmap.h"
#include "qp/render/Painter.h"
#include "qp/render/RenderBackend.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/text/BitmapFont.h"
#include "qp/text/TextLine.h"
#include "qp/text/Utf8.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/NullRenderBackend.h"
#include "support/RenderStage.h"

namespace {

using qp::BitmapFont;
using qp::Point;
using qp::Rect;
using qp::TextFormat;
using Align = qp::TextFormat::Align;

// A texture of a given size whose bitmap is a plain public field for tests to read. It does not
// override the pixels() method that KeptPixelsNative does, so a font on it is drawn glyph by glyph
// from the texture.
class FakeNative final : public qp::NativeTexture {
public:
    // Inside the initialiser the name pixels means the parameter, which hides the member. The
    // empty default serves font textures, where only the size matters.
    FakeNative(int w, int h, qp::Bitmap pixels = {}) : m_w(w), m_h(h), pixels(std::move(pixels)) {}
    int width() const override { return m_w; }
    int height() const override { return m_h; }

private:
    int m_w, m_h;

public:
    qp::Bitmap pixels;
};

// A texture that keeps the pixels it was made from, as the SDL backend's do.
class KeptPixelsNative final : public qp::NativeTexture {
public:
    explicit KeptPixelsNative(qp::Bitmap pixels) : m_pixels(std::move(pixels)) {}
    int width() const override { return m_pixels.width(); }
    int height() const override { return m_pixels.height(); }
    // Points into this object, so the result is good only as long as the texture lives.
    const qp::Bitmap* pixels() const override { return &m_pixels; }

private:
    qp::Bitmap m_pixels;
};

// Remembers the textures it made and the quads it was asked to draw.
class RecordingBackend final : public qtest::NullRenderBackend {
public:
    struct Draw {
        const qp::NativeTexture* tex;
        Rect src;
        Point topLeft, bottomRight;
        uint32_t tint;
    };

    RecordingBackend() : NullRenderBackend(400, 400) {}

    std::shared_ptr<qp::NativeTexture> createTexture(const qp::Bitmap& b, const std::string&) override {
        // Takes a copy of the bitmap, as the caller's may be gone by the time a test looks at it.
        auto t = std::make_shared<FakeNative>(b.width(), b.height(), b);
        // Sharing ownership keeps a texture alive after its text field has dropped it. Its address
        // is then not used again, so comparing a draw's tex with created[i] cannot match by
        // chance.
        created.push_back(t);
        return t;
    }
    void drawQuad(const qp::NativeTexture* t, const Rect& src, const Point c[4], uint32_t tint, double, bool,
                  qp::BlendMode) override {
        // Corners 0 and 3 lie opposite each other, which describes an upright quad fully. The
        // texture pointer is borrowed and stays valid through the owner of the texture.
        draws.push_back({t, src, c[0], c[3], tint});
    }

    std::vector<std::shared_ptr<FakeNative>> created;
    std::vector<Draw> draws;
};

// Lines of a captured log that mention `needle`.
int linesMentioning(const std::string& log, const std::string& needle) {
    int n = 0;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        // A last line without a newline still counts. With "a x\nx x" and the needle "x" the
        // result is 2: lines are counted, not hits.
        if (end == std::string::npos) end = log.size();
        if (log.substr(start, end - start).find(needle) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

void renderOnce(qp::RenderBackend& b, qp::DisplayObject& obj) {
    // Starts from a fresh painter and does not add the object's own matrix, so the position of the
    // object plays no part. Tests that check places concatenate the matrix themselves.
    qp::Painter p(b);
    obj.render(p);
}

// A font small enough to reason about: native size 12, lines 14 high; every
// letter is 5x8 pixels and advances 6, except 'W' (7 wide, advances 8);
// space advances 4 and has no pixels; "AV" kerns by -1. Glyph i sits at
// x = 8 * i in the texture.
const char* const kLetters = "abcdefghijklmnopqrstuvwxyzAVW?";

std::string testFontXml(const std::string& size = "12") {
    std::string xml = "<font><info face='Test' size='" + size + "'/><common lineHeight='14' base='11'/><chars>";
    // The 30 letters take 30 * 8 = 240 columns, which fit the 256 of the font texture. The order
    // in kLetters fixes both the place in the texture and the glyph numbers the tests rely on.
    for (int i = 0; kLetters[i]; ++i) {
        char c = kLetters[i];
        bool wide = c == 'W';
        xml += "<char id='" + std::to_string(int(c)) + "' x='" + std::to_string(8 * i) + "' y='0' width='" +
               (wide ? "7" : "5") + "' height='8' xoffset='0' yoffset='2' xadvance='" + (wide ? "8" : "6") + "'/>";
    }
    xml += "<char id='32' x='0' y='0' width='0' height='0' xoffset='0' yoffset='0' xadvance='4'/>";
    // 65 is 'A' and 86 is 'V'. Only this order is listed, so "VA" is not kerned.
    xml += "</chars><kernings><kerning first='65' second='86' amount='-1'/></kernings></font>";
    return xml;
}

std::shared_ptr<BitmapFont> loadFont(const std::string& xml, qp::TexturePtr tex, std::string* err = nullptr) {
    pugi::xml_document doc;
    // Checked apart from the font, so that broken XML in a test is not taken for a description the
    // loader turned down.
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    // The document is destroyed on return, so a font may keep nothing that points into it.
    return BitmapFont::load(doc, std::move(tex), err);
}

qp::TexturePtr fontTexture() {
    return std::make_shared<qp::Texture>(std::make_shared<FakeNative>(256, 16), Rect{0, 0, 256, 16});
}

std::shared_ptr<BitmapFont> testFont() {
    // Built on first use and shared by the tests from then on, so it must not be changed. A test
    // that adds or replaces glyphs makes a font of its own.
    static std::shared_ptr<BitmapFont> font = loadFont(testFontXml(), fontTexture());
    return font;
}

TextFormat fmt(double size, Align align = Align::Left, uint32_t color = 0xFFFFFF) {
    // The name matters where a text field looks its font up. Tests that call a font directly use
    // only the size and the alignment.
    return TextFormat{"TestFont", size, color, align};
}

// --- line breaking ------------------------------------------------------------

std::vector<std::string> brokenLines(const std::string& text, double wrap) {
    std::u32string t = qp::decodeUtf8(text);
    // Every character one unit wide: widths read as character counts.
    auto lines = qp::breakLines(t, wrap, [](std::u32string_view run) { return double(run.size()); });
    std::vector<std::string> out;
    for (const qp::TextLine& l : lines) {
        // A line's begin and end count decoded characters, not bytes, so the piece is cut from the
        // UTF-32 text and then encoded again.
        out.push_back(qp::encodeUtf8(std::u32string_view(t).substr(l.begin, l.end - l.begin)));
        // At one unit a character the width must equal the length of the range. For "  ab  " that
        // is 4: the dropped trailing spaces are in neither.
        EXPECT_EQ(l.width, double(l.end - l.begin)) << text;
    }
    return out;
}

TEST(TextLines, BreaksAtNewlinesAndWrapsAtSpaces) {
    struct Case {
        const char* text;
        double wrap;
        std::vector<std::string> lines;
    };
    // A wrap of 0 means no limit, and a line may fill the limit exactly, as "aa bb" does at 5.
    // Empty text has no lines at all, whereas a newline at the end opens one more, empty line. In
    // "ab cdefghijk l" at 6 the nine-letter word gives "cdefgh" and "ijk", and "ijk l" is 5 wide,
    // so the last word still fits.
    const Case cases[] = {
        {"", 0, {}},
        {"abc", 0, {"abc"}},
        {"ab\ncd", 0, {"ab", "cd"}},
        {"ab\r\ncd", 0, {"ab", "cd"}},
        {"ab\n", 0, {"ab", ""}},
        {"\n\n", 0, {"", "", ""}},
        {"  ab  ", 0, {"  ab"}},  // indentation stays, trailing spaces go
        {"aa bb cc", 5, {"aa bb", "cc"}},
        {"aa bb cc", 100, {"aa bb cc"}},
        {"aa   bb", 5, {"aa", "bb"}},  // spaces at the break are dropped
        {"ab\ncd ef", 3, {"ab", "cd", "ef"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        // The long word starts its own line; its last piece takes the next word.
        {"ab cdefghijk l", 6, {"ab", "cdefgh", "ijk l"}},
        {"ab", 0.5, {"a", "b"}},  // narrower than one character: still progresses
        {"   ", 5, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(brokenLines(c.text, c.wrap), c.lines) << '"' << c.text << "\" wrap " << c.wrap;
}

// --- UTF-8 --------------------------------------------------------------------

TEST(TextUtf8, DecodesValidAndReplacesBrokenSequences) {
    struct Case {
        std::string bytes;
        std::u32string cps;
    };
    // Each byte that cannot be part of a valid sequence becomes one U+FFFD, so the surrogate's
    // three bytes give three. Literals such as "a\xFF" "b" are split because the b would otherwise
    // be read as another hex digit of the escape.
    const Case cases[] = {
        {"aZ", U"aZ"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF" "b", U"a\uFFFD" "b"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},           // truncated at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\x80x", U"\uFFFDx"},                    // stray continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qp::decodeUtf8(c.bytes), c.cps) << c.bytes;
        // Only sound input can make the round trip. A replaced byte is lost, and encoding U+FFFD
        // gives its own three bytes instead.
        if (c.cps.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(qp::encodeUtf8(c.cps), c.bytes);
        }
    }
}

// --- bitmap font: loading -----------------------------------------------------

TEST(BitmapFontLoad, ReadsMetricsGlyphsAndKerning) {
    auto font = testFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face(), "Test");
    EXPECT_EQ(font->nativeSize(), 12);
    EXPECT_EQ(font->lineHeight(), 14);
    EXPECT_EQ(font->baseline(), 11);
    const BitmapFont::Glyph* w = font->glyph('W');
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->xAdvance, 8);
    ASSERT_NE(w->texture, nullptr);
    Rect r = w->texture->region();
    // 'W' is letter 28, so its cell starts at 8 * 28 = 224, and it is 7 wide where other letters
    // are 5.
    EXPECT_EQ((std::vector<double>{r.x, r.y, r.width, r.height}), (std::vector<double>{8.0 * 28, 0, 7, 8}));
    // The space exists as a glyph because it advances the pen, but having no pixels it has no
    // texture. Code that draws must expect null here.
    EXPECT_EQ(font->glyph(' ')->texture, nullptr);
    EXPECT_EQ(font->kerning('A', 'V'), -1);
    EXPECT_EQ(font->kerning('V', 'A'), 0);
    // The lookup itself returns null for a character the font lacks; putting '?' in its place is
    // left to the layout.
    EXPECT_EQ(font->glyph('!'), nullptr);
}

TEST(BitmapFontLoad, NegativeSizeMeansItsMagnitude) {
    auto font = loadFont(testFontXml("-12"), fontTexture());
    ASSERT_NE(font, nullptr);
    // Layout scales by the requested size over the native size, as 24 over 12 doubles, so the sign
    // must be gone before that ratio is taken.
    EXPECT_EQ(font->nativeSize(), 12);
}

TEST(BitmapFontLoad, UnusableDescriptionsAreErrorsNotFonts) {
    struct Case {
        const char* what;
        std::string xml;
        bool withTexture;
    };
    // Each description lacks one thing. The last is the complete test font, so the absent texture
    // alone must make it fail.
    const Case cases[] = {
        {"no <font>", "<TextureAtlas/>", true},
        {"no line height", "<font><info size='12'/><common base='11'/><chars><char id='97'/></chars></font>", true},
        {"no chars", "<font><info size='12'/><common lineHeight='14'/><chars/></font>", true},
        {"no texture", testFontXml(), false},
    };
    for (const Case& c : cases) {
        // A new string for each case, so that a message left by an earlier one cannot satisfy the
        // check below.
        std::string err;
        EXPECT_EQ(loadFont(c.xml, c.withTexture ? fontTexture() : nullptr, &err), nullptr) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
}

TEST(BitmapFontLoad, GlyphsOfATrimmedAtlasEntryKeepTheirPlace) {
    // The atlas cut 2 columns and 3 rows of empty border off the font picture.
    auto native = std::make_shared<FakeNative>(512, 512);
    // The frame says that the uncut picture starts 2 left of and 3 above the region. A point of
    // the font picture is therefore found at 100 + x - 2, 50 + y - 3 in the atlas.
    auto tex = std::make_shared<qp::Texture>(native, Rect{100, 50, 200, 20}, Rect{-2, -3, 204, 23});
    const std::string xml =
        "<font><info size='12'/><common lineHeight='14'/><chars>"
        "<char id='97' x='0' y='0' width='5' height='8' xoffset='1' yoffset='2' xadvance='6'/>"
        "<char id='98' x='10' y='10' width='5' height='8' xoffset='0' yoffset='2' xadvance='6'/>"
        "</chars></font>";
    auto font = loadFont(xml, tex);
    ASSERT_NE(font, nullptr);
    // Of its 5x8 cell at the corner, 2 columns and 3 rows were cut away, leaving 3x5. The offsets
    // grow by the same amounts, 1 + 2 and 2 + 3, so the remaining pixels land where they would
    // have been.
    const BitmapFont::Glyph* a = font->glyph('a');  // overlaps the cut border
    Rect ra = a->texture->region();
    EXPECT_EQ((std::vector<double>{ra.x, ra.y, ra.width, ra.height}), (std::vector<double>{100, 50, 3, 5}));
    EXPECT_EQ(a->xOffset, 3);
    EXPECT_EQ(a->yOffset, 5);
    // Lies clear of the cut border and so keeps its full size: 100 + 10 - 2 = 108 and 50 + 10 - 3
    // = 57.
    Rect rb = font->glyph('b')->texture->region();
    EXPECT_EQ((std::vector<double>{rb.x, rb.y, rb.width, rb.height}), (std::vector<double>{108, 57, 5, 8}));
}

TEST(BitmapFontRegistry, RegistersReplacesAndRemovesByName) {
    auto f1 = testFont();
    // Equal in content to the first font but another object. The registry is compared by pointer,
    // so the two can be told apart.
    auto f2 = loadFont(testFontXml(), fontTexture());
    BitmapFont::registerFont("RegistryFont", f1);
    EXPECT_EQ(BitmapFont::get("RegistryFont"), f1);
    BitmapFont::registerFont("RegistryFont", f2);
    EXPECT_EQ(BitmapFont::get("RegistryFont"), f2);
    // Registering null removes the name, which also leaves the registry without this test's entry.
    BitmapFont::registerFont("RegistryFont", nullptr);
    EXPECT_EQ(BitmapFont::get("RegistryFont"), nullptr);
}

// --- bitmap font: layout ------------------------------------------------------

TEST(BitmapFontLayout, MeasuresAdvancesKerningAndLines) {
    struct Case {
        const char* text;
        double size;
        double wrap;
        qp::TextSize expected;
    };
    // Widths are sums of advances: "AV" is 6 - 1 + 6 = 11. Wrapped at 30, "aa bb" takes 12 + 4 +
    // 12 = 28, and a further space and letter would pass the limit. Five letters fill 30 exactly,
    // so "cdefghij" splits after "cdefg". Heights are 14 a line, the empty line after a final
    // newline included, and all of it scales with size / 12, down to 5.5 at size 6.
    const Case cases[] = {
        {"ab", 12, 0, {12, 14}},
        {"AV", 12, 0, {11, 14}},       // kerned
        {"aW a", 12, 0, {24, 14}},     // 6 + 8 + 4 + 6
        {"a\tb", 12, 0, {16, 14}},     // a tab is a space
        {"abc\nab", 12, 0, {18, 28}},
        {"ab\n", 12, 0, {12, 28}},
        {"", 12, 0, {0, 0}},
        {"aa bb cc", 12, 30, {28, 28}},           // "aa bb" / "cc"
        {"ab cdefghij k", 12, 30, {30, 42}},      // "ab" / "cdefg" / "hij k"
        {"AV", 24, 0, {22, 28}},
        {"AV", 36, 0, {33, 42}},
        {"AV", 6, 0, {5.5, 7}},
    };
    for (const Case& c : cases) {
        qp::TextSize s = testFont()->measure(c.text, fmt(c.size), c.wrap);
        EXPECT_EQ(s, c.expected) << '"' << c.text << "\" size " << c.size << " got " << s.width << "x" << s.height;
    }
}

// Wrapping measures each line as it grows; every line must come out as wide
// as the same characters measured alone, kerning across where it grew
// included (a word too long for a line grows a character at a time).
TEST(BitmapFontLayout, WrappedLinesAreAsWideAsTheirTextMeasuredAlone) {
    struct Case {
        const char* text;
        double size;
        double wrap;
    };
    // Size 7 gives a scale of 7/12, which no double holds exactly. Widths summed in a different
    // order could then differ in the last bit, and the comparison below is exact.
    const Case cases[] = {
        {"aa bb cc dd ee ff", 12, 30},  {"AVAVAVAVAVAVAVAV", 12, 40},  {"ab AVAVAVAVAVAV cd AV", 12, 33},
        {"W  W   W AV AV", 12, 25},     {"abc\nAV AV AV AV\nW", 12, 26}, {"AVAVAVAVAVAVAVAV", 7, 20},
        {"aa bb AV cc AVAV dd", 7, 23},
    };
    for (const Case& c : cases) {
        const BitmapFont::Layout l = testFont()->layout(c.text, fmt(c.size), c.wrap);
        const std::u32string text = qp::decodeUtf8(c.text);
        // Makes sure the text really wrapped; on a single line the test would prove nothing about
        // growing lines.
        ASSERT_GT(l.lines.size(), 1u) << c.text;
        // layout() gives placed glyphs and line positions, breakText() the character ranges needed
        // to measure each line again. Their line counts must agree before the ranges can speak for
        // the layout.
        const BitmapFont::BrokenText broken = testFont()->breakText(c.text, fmt(c.size), c.wrap);
        ASSERT_EQ(broken.lines.size(), l.lines.size()) << c.text;
        for (const qp::TextLine& line : broken.lines) {
            const std::string alone = qp::encodeUtf8(std::u32string_view(text).substr(line.begin, line.end - line.begin));
            EXPECT_EQ(line.width, testFont()->measure(alone, fmt(c.size), 0).width) << c.text << " / " << alone;
        }
    }
}

TEST(BitmapFontLayout, PlacesGlyphsByPenOffsetAndLine) {
    auto l = testFont()->layout("AV b\nW", fmt(12), 0);
    std::vector<std::vector<double>> got;
    // V is at 6 - 1 = 5, the space at 5 + 6 = 11 and b at 11 + 4 = 15. Every glyph sits 2 below
    // the top of its line, so W on the second line is at 14 + 2 = 16.
    for (auto& g : l.glyphs) got.push_back({g.dest.x, g.dest.y, g.dest.width, g.dest.height});
    // A at 0; V kerned to 5; the space draws nothing; b after it at 15; W on line 2.
    EXPECT_EQ(got, (std::vector<std::vector<double>>{{0, 2, 5, 8}, {5, 2, 5, 8}, {15, 2, 5, 8}, {0, 16, 7, 8}}));
    ASSERT_EQ(l.lines.size(), 2u);
    // Three, not four: the space moves the pen but adds no glyph. firstGlyph and numGlyphs index
    // the glyph list, not the characters.
    EXPECT_EQ(l.lines[0].numGlyphs, 3u);
    EXPECT_EQ(l.lines[1].firstGlyph, 3u);
    EXPECT_EQ(l.lines[1].y, 14);
    EXPECT_EQ(l.glyphs[3].texture, testFont()->glyph('W')->texture);
}

TEST(BitmapFontLayout, AlignsLinesWithinTheWrapWidthOrTheWidestLine) {
    struct Case {
        const char* text;
        double size;
        Align align;
        double wrap;
        std::vector<double> lineX;
    };
    // Without a wrap width the widest line sets the box: "ab" is 12 beside the 24 of "abcd", so it
    // is moved by 6 to the centre or 12 to the right. With one, the wrap width is the box: (41 -
    // 12) / 2 = 14.5 becomes 15, and at 30 on the right "aa bb" starts at 2 and "cc" at 18.
    const Case cases[] = {
        {"ab\nabcd", 12, Align::Left, 0, {0, 0}},
        {"ab\nabcd", 12, Align::Center, 0, {6, 0}},
        {"ab\nabcd", 12, Align::Right, 0, {12, 0}},
        {"ab", 12, Align::Center, 40, {14}},
        {"ab", 12, Align::Center, 41, {15}},  // whole pixels, never 14.5
        {"ab", 12, Align::Right, 40, {28}},
        {"aa bb cc", 12, Align::Right, 30, {2, 18}},
        {"ab", 24, Align::Center, 80, {28}},
        {"abcdefgh", 12, Align::Right, 20, {2, 2, 8}},  // "abc" / "def" / "gh"
    };
    for (const Case& c : cases) {
        auto l = testFont()->layout(c.text, fmt(c.size, c.align), c.wrap);
        std::vector<double> xs;
        for (auto& line : l.lines) xs.push_back(line.x);
        EXPECT_EQ(xs, c.lineX) << '"' << c.text << "\" wrap " << c.wrap;
        // Glyphs move with their line.
        for (auto& line : l.lines) {
            // An empty line has no glyph of its own, and its firstGlyph must not be used as an
            // index. Elsewhere the first glyph stands at the line's x because the test font's
            // xoffset is 0.
            if (line.numGlyphs) {
                EXPECT_EQ(l.glyphs[line.firstGlyph].dest.x, line.x) << c.text;
            }
        }
    }
}

TEST(BitmapFontLayout, LargerSizesAreExactMultiplesOnWholePixels) {
    // The font has no 'D', so a '?' stands for it at each size and takes part in the comparison
    // like any glyph.
    const std::string text = "Dig deeper AV\nbreak the ground and find Wonders";
    // Right-aligned so the offsets are exact too (a centred line may sit on a
    // rounded half pixel at the small size).
    auto base = testFont()->layout(text, fmt(12, Align::Right), 70);
    ASSERT_GT(base.lines.size(), 2u);
    for (int k : {2, 3}) {
        // The wrap width grows with the size, 70 to 140 and 210, or the lines would break at other
        // words and could not be compared one by one.
        auto big = testFont()->layout(text, fmt(12.0 * k, Align::Right), 70.0 * k);
        ASSERT_EQ(big.glyphs.size(), base.glyphs.size()) << k;
        ASSERT_EQ(big.lines.size(), base.lines.size()) << k;
        EXPECT_EQ(big.size.width, base.size.width * k);
        EXPECT_EQ(big.size.height, base.size.height * k);
        for (size_t i = 0; i < base.glyphs.size(); ++i) {
            const Rect &s = base.glyphs[i].dest, &b = big.glyphs[i].dest;
            EXPECT_EQ((std::vector<double>{b.x, b.y, b.width, b.height}),
                      (std::vector<double>{s.x * k, s.y * k, s.width * k, s.height * k}))
                << "glyph " << i << " at " << k << "x";
            // A multiple of the native size draws each font pixel as k by k whole pixels; a
            // fraction in the position would smear them.
            EXPECT_EQ(b.x, std::floor(b.x));
            EXPECT_EQ(b.y, std::floor(b.y));
        }
    }
}

TEST(BitmapFontLayout, UnknownCharactersAreDrawnAsQuestionMarks) {
    const qp::TexturePtr question = testFont()->glyph('?')->texture;
    // The characters in the middle are the euro sign, a broken byte, a plain '!' the font lacks
    // and an emoji. Each must give a single '?', however many bytes it has.
    for (const char* text : {"a\xE2\x82\xAC" "b", "a\xFF" "b", "a!b", "a\xF0\x9F\x98\x80" "b"}) {
        auto l = testFont()->layout(text, fmt(12), 0);
        ASSERT_EQ(l.glyphs.size(), 3u) << text;
        EXPECT_EQ(l.glyphs[1].texture, question) << text;
        // 'a' and '?' both advance 6, so 'b' starts at 12.
        EXPECT_EQ(l.glyphs[2].dest.x, 12) << text;
        EXPECT_EQ(l.size.width, 18) << text;
    }
}

TEST(BitmapFontLayout, GlyphsAddedInAndBeyondAsciiAndReplacedAreLaidOutAlike) {
    // No space glyph: a space advances a quarter of the native size.
    BitmapFont font("Bare", 12, 14, 11);
    BitmapFont::Glyph a;
    a.id = 'a';
    a.xAdvance = 6;
    font.addGlyph(a);
    BitmapFont::Glyph euro;
    euro.id = 0x20AC;
    euro.xAdvance = 9;
    font.addGlyph(euro);
    // Stands in for the characters that have no glyph: without it, "b" and "\xC3\xA9" below would
    // have nothing to take their width of 5 from.
    BitmapFont::Glyph question;
    question.id = '?';
    question.xAdvance = 5;
    font.addGlyph(question);
    struct Case {
        const char* text;
        double width;
    };
    // With no space glyph a space is 12 / 4 = 3 wide, so "a a" is 6 + 3 + 6 = 15. The euro sign
    // adds its 9 to the 6 of 'a'.
    const Case before[] = {{"a", 6}, {"a a", 15}, {"\xE2\x82\xAC" "a", 15}, {"b", 5}, {"\xC3\xA9", 5}};
    for (const Case& c : before) EXPECT_EQ(font.measure(c.text, fmt(12), 0).width, c.width) << c.text;
    ASSERT_NE(font.glyph('a'), nullptr);
    // Having been measured as '?' must not enter 'b' into the font.
    EXPECT_EQ(font.glyph('b'), nullptr);
    EXPECT_EQ(font.glyph(0x20AC)->xAdvance, 9);

    // A glyph added again replaces the first one.
    a.xAdvance = 7;
    font.addGlyph(a);
    BitmapFont::Glyph space;
    space.id = ' ';
    space.xAdvance = 2;
    font.addGlyph(space);
    EXPECT_EQ(font.glyph('a')->xAdvance, 7);
    // The font has measured text by now, so a width kept from the first 'a' would show. With the
    // new glyphs "a a" is 7 + 2 + 7 = 16, the added space taking the place of the quarter rule.
    const Case after[] = {{"a", 7}, {"a a", 16}, {"\xE2\x82\xAC" "a", 16}};
    for (const Case& c : after) EXPECT_EQ(font.measure(c.text, fmt(12), 0).width, c.width) << c.text;
}

// --- TextField ----------------------------------------------------------------

class TextFieldTest : public ::testing::Test {
protected:
    // Registered anew for each test, because some tests put another font under this name. TearDown
    // removes whichever one is there.
    void SetUp() override { BitmapFont::registerFont("TestFont", testFont()); }
    void TearDown() override { BitmapFont::registerFont("TestFont", nullptr); }
    RecordingBackend backend;
};

TEST_F(TextFieldTest, BoxIsWrapWidthOrMeasuredWidthByMeasuredHeight) {
    qp::TextField t("aa bb cc", fmt(12));
    EXPECT_STREQ(t.kind(), "text");
    EXPECT_FALSE(t.touchable());
    EXPECT_EQ(t.textWidth(), 44);
    EXPECT_EQ(t.textHeight(), 14);
    EXPECT_EQ(t.localBounds().width, 44);
    t.setWrapWidth(30);
    EXPECT_EQ(t.textWidth(), 28);
    EXPECT_EQ(t.textHeight(), 28);
    // The box takes the wrap width of 30 although the widest line, "aa bb", is only 28. The height
    // still comes from the text.
    EXPECT_EQ(t.localBounds().width, 30);
    EXPECT_EQ(t.localBounds().height, 28);
    t.setWrapWidth(-5);
    // A negative width is stored as 0, which means no wrapping, so the box falls back to the 44 of
    // the single line.
    EXPECT_EQ(t.wrapWidth(), 0);
    EXPECT_EQ(t.localBounds().width, 44);
    t.setFormat(fmt(24));
    EXPECT_EQ(t.textWidth(), 88);
    t.setText("ab");
    EXPECT_EQ(t.textWidth(), 24);
    // Width and height follow the object's scale, as for any display object.
    t.setScale(0.5);
    double w = 0;
    EXPECT_TRUE(t.getTweenProperty("width", w));
    // The text is 24 wide at size 24, and the scale of 0.5 halves it. textWidth() is the width
    // before scaling.
    EXPECT_EQ(w, 12);
}

TEST_F(TextFieldTest, RevisionChangesWithEveryChangeOfLayoutAndOnlyThen) {
    // Native size 6: the same text laid out twice as large.
    const std::shared_ptr<BitmapFont> large = loadFont(testFontXml("6"), fontTexture());
    qp::TextField t("ab", fmt(12));
    struct Step {
        const char* what;
        std::function<void()> change;
        bool changes;
        double width;  // the text's width afterwards
    };
    // The steps build on each other, so their order matters. "abc" is 18 at size 12 and 36 at 24,
    // and the font with native size 6 is scaled by 24 / 6 = 4, giving 72. The wrap width of 100
    // leaves the width at 36 but still changes the layout.
    const Step steps[] = {
        {"the same text", [&] { t.setText("ab"); }, false, 12},
        {"another text", [&] { t.setText("abc"); }, true, 18},
        {"the same format", [&] { t.setFormat(fmt(12)); }, false, 18},
        {"another size", [&] { t.setFormat(fmt(24)); }, true, 36},
        {"the same wrap width", [&] { t.setWrapWidth(0); }, false, 36},
        {"a wrap width", [&] { t.setWrapWidth(100); }, true, 36},
        {"another font under the name", [&] { BitmapFont::registerFont("TestFont", large); }, true, 72},
        {"the same font again", [&] { BitmapFont::registerFont("TestFont", large); }, false, 72},
        {"a font under another name", [&] { BitmapFont::registerFont("OtherFont", testFont()); }, false, 72},
        {"a format naming that font", [&] { t.setFormat(TextFormat{"OtherFont", 24}); }, true, 36},
        {"that font removed", [&] { BitmapFont::registerFont("OtherFont", nullptr); }, true, 0},
        {"back to the first name", [&] { t.setFormat(fmt(24)); }, true, 72},
    };
    uint64_t revision = t.layoutRevision();
    for (const Step& s : steps) {
        // Some steps touch only the font registry and call nothing on the field. The revision must
        // still move when the font under the field's own name is replaced or removed, and stay put
        // for other names.
        s.change();
        const uint64_t now = t.layoutRevision();
        EXPECT_EQ(now != revision, s.changes) << s.what;
        EXPECT_EQ(t.textWidth(), s.width) << s.what;
        // Asking for the width may be what triggers the layout. That work must not count as a
        // change, or a caller comparing revisions would never come to rest.
        EXPECT_EQ(t.layoutRevision(), now) << s.what << ": measuring changes nothing";
        revision = now;
    }
}

TEST_F(TextFieldTest, DrawsEveryGlyphTintedWithTheFormatColour) {
    qp::TextField t("AV b", fmt(24, Align::Left, 0xFFFF00));
    t.setPosition(10, 20);
    qp::Painter p(backend);
    // render() draws in the field's own coordinates; its position takes effect only through this
    // matrix.
    p.concat(t.transformationMatrix());
    t.render(p);
    ASSERT_EQ(backend.draws.size(), 3u);
    // Size 24 doubles the font, so V at 5 and b at 15 land on 10 + 10 and 10 + 30. The top is 20 +
    // 2 * 2 = 24, and 8 font pixels make 16 down to 40.
    const double xs[] = {10, 20, 40};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(backend.draws[i].tint, 0xFFFF00u);
        EXPECT_EQ(backend.draws[i].topLeft.x, xs[i]);
        EXPECT_EQ(backend.draws[i].topLeft.y, 24);
        EXPECT_EQ(backend.draws[i].bottomRight.y, 40);
    }
    EXPECT_EQ(backend.draws[2].src.x, 8.0 * 1);  // 'b' is glyph 1 of the texture
}

// With the font's pixels at hand each line goes out as one picture of its
// glyphs, scaled to its size on the screen and copied there 1:1; made once,
// and again only when the text or the screen scale changes.
TEST_F(TextFieldTest, DrawsEachLineAsOnePictureOfItsGlyphsAtItsScreenSize) {
    // Glyph i of the texture (5 x 8 at x = 8 i) filled with its own colour.
    qp::Bitmap sheet(256, 16);
    for (int i = 0; kLetters[i]; ++i)
        sheet.fillRect(8 * i, 0, 5, 8, 0x10203000u + static_cast<uint32_t>(i) * 0x100 + 0xFF);
    // This texture can give its pixels back, which is what makes the field compose whole lines
    // instead of drawing glyph by glyph.
    auto tex = std::make_shared<qp::Texture>(std::make_shared<KeptPixelsNative>(sheet), Rect{0, 0, 256, 16});
    BitmapFont::registerFont("TestFont", loadFont(testFontXml(), tex));

    qp::TextField t("ab\nb", fmt(24, Align::Left, 0xFFFF00));
    t.setPosition(10, 20);
    auto draw = [&](double screenScale) {
        // Only the draws are cleared. The created textures add up over the whole test, so their
        // count shows when a picture was made again.
        backend.draws.clear();
        qp::Painter p(backend);
        p.concat(qp::Matrix{screenScale, 0, 0, screenScale, 0, 0});
        p.concat(t.transformationMatrix());
        t.render(p);
    };
    // Draw i of the last frame: texture made as number `made`, at (x, y),
    // its pixels already in the text's colour.
    auto expectCopiedAt = [&](size_t i, size_t made, double x, double y) {
        const RecordingBackend::Draw& d = backend.draws[i];
        EXPECT_EQ(d.tex, backend.created[made].get());
        // White leaves the texture as it is. The colour is already in the pixels, and a tint on
        // top would apply it twice.
        EXPECT_EQ(d.tint, 0xFFFFFFu);
        EXPECT_EQ(d.topLeft.x, x);
        EXPECT_EQ(d.topLeft.y, y);
        EXPECT_EQ(d.bottomRight.x - d.topLeft.x, d.src.width) << "copied 1:1";
        EXPECT_EQ(d.bottomRight.y - d.topLeft.y, d.src.height);
    };
    // A pixel of the sheet in the text's yellow: its blue gone.
    auto yellow = [&](int x, int y) { return sheet.pixel(x, y) & 0xFFFF00FFu; };
    // Size 24 on a screen scale of 1.5: three pixels per font pixel.
    draw(1.5);
    ASSERT_EQ(backend.draws.size(), 2u);
    ASSERT_EQ(backend.created.size(), 2u);
    // The field is at 10, 20 and the glyphs start 2 font pixels lower, 4 at size 24. On the screen
    // that is 10 * 1.5 = 15 and 24 * 1.5 = 36.
    expectCopiedAt(0, 0, 15, 36);
    // "ab": 'a' at 0 and 'b' at 6, both 5 wide: 11 font pixels.
    const qp::Bitmap& ab = backend.created[0]->pixels;
    ASSERT_EQ(ab.width(), 33);
    ASSERT_EQ(ab.height(), 24);
    // Three screen pixels to a font pixel: 13 / 3 and 22 / 3 fall in column 4, row 7, the last
    // pixel of 'a'. Column 16 / 3 = 5 is the gap, and 19 / 3 = 6 is the first column of 'b'.
    EXPECT_EQ(ab.pixel(13, 22), yellow(4, 7));  // 'a'
    EXPECT_EQ(ab.pixel(16, 10), 0u);  // between the two
    EXPECT_EQ(ab.pixel(19, 1), yellow(8, 0));  // 'b'
    // The second line, 14 font units lower.
    expectCopiedAt(1, 1, 15, 78);
    // A single 'b' is 5 font pixels, hence 15. Its top is (20 + 2 * (14 + 2)) * 1.5 = 78.
    EXPECT_EQ(backend.created[1]->pixels.width(), 15);

    draw(1.5);
    EXPECT_EQ(backend.created.size(), 2u) << "an unchanged text keeps its pictures";
    t.setText("ba");
    draw(1.5);
    ASSERT_EQ(backend.created.size(), 3u);
    EXPECT_EQ(backend.created[2]->pixels.pixel(0, 0), yellow(8, 0));
    // 'a' is now second, at font column 6, which is screen column 18.
    EXPECT_EQ(backend.created[2]->pixels.pixel(18, 0), yellow(0, 0));
    draw(1);
    ASSERT_EQ(backend.created.size(), 4u) << "another screen scale, another picture";
    // At screen scale 1 a font pixel takes 2 screen pixels, so the 11 of "ba" make 22. The larger
    // picture is not shrunk to fit.
    EXPECT_EQ(backend.created[3]->pixels.width(), 22);
    expectCopiedAt(0, 3, 10, 24);
}

TEST_F(TextFieldTest, LayoutIsRedoneOnlyWhenSomethingChanged) {
    qp::TextField t("ab cd", fmt(12));
    // The address of the glyph array stands for the layout itself: as long as it stays the same,
    // nothing was laid out again.
    const auto* first = t.layout().glyphs.data();
    renderOnce(backend, t);
    t.setText("ab cd");
    t.setFormat(fmt(12));
    t.setWrapWidth(0);
    // Rendering and setting equal values must both leave the layout alone.
    EXPECT_EQ(t.layout().glyphs.data(), first);
    t.setText("ab ce");
    EXPECT_NE(t.layout().glyphs.data(), first);
}

TEST_F(TextFieldTest, MissingFontIsReportedOnceAndDrawsNothing) {
    TextFormat f = fmt(12);
    f.font = "NoSuchFontAnywhere";
    qp::TextField a("hello", f), b("world", f);
    ::testing::internal::CaptureStderr();
    // Two fields over three frames meet the missing font six times, but the log may mention it
    // once. Capturing starts before the first frame because that is where the single report is
    // due.
    for (int frame = 0; frame < 3; ++frame) {
        renderOnce(backend, a);
        renderOnce(backend, b);
    }
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(backend.draws.empty());
    EXPECT_EQ(a.textWidth(), 0);
    EXPECT_EQ(linesMentioning(log, "NoSuchFontAnywhere"), 1) << log;

    // Registered later: the same field picks it up.
    BitmapFont::registerFont("NoSuchFontAnywhere", testFont());
    // No setter was called on the field, so it must have looked the name up again. "hello" is 5 *
    // 6 = 30 wide and gives the 5 draws below.
    EXPECT_EQ(a.textWidth(), 30);
    renderOnce(backend, a);
    EXPECT_EQ(backend.draws.size(), 5u);
    BitmapFont::registerFont("NoSuchFontAnywhere", nullptr);
}

// --- TtfTextField -------------------------------------------------------------

TextFormat ttf(double size, Align align = Align::Left, uint32_t color = 0xFFFFFF, const char* font = "Verdana") {
    return TextFormat{font, size, color, align};
}

TEST(TtfTextField, MeasuresWithoutAnyRenderer) {
    qp::TtfTextField narrow("iiii", ttf(12)), wide("WWWW", ttf(12));
    EXPECT_GT(narrow.textWidth(), 0);
    // Real font metrics are not spelled out here, so the checks use ratios and wide ranges instead
    // of exact numbers.
    EXPECT_GT(wide.textWidth(), narrow.textWidth() * 2);
    EXPECT_GT(narrow.textHeight(), 10);
    EXPECT_LT(narrow.textHeight(), 20);

    qp::TtfTextField big("WWWW", ttf(24));
    EXPECT_NEAR(big.textWidth() / wide.textWidth(), 2.0, 0.15);

    qp::TtfTextField one("price", ttf(12)), two("price\nprice", ttf(12));
    // The width is that of the widest line, and both lines hold the same word.
    EXPECT_EQ(two.textWidth(), one.textWidth());
    EXPECT_GT(two.textHeight(), one.textHeight() * 1.8);

    qp::TtfTextField para("Buy a pile of diamonds for the price of a coffee today", ttf(12));
    double oneLine = para.textHeight();
    para.setWrapWidth(100);
    EXPECT_LE(para.textWidth(), 100);
    EXPECT_GE(para.textHeight(), oneLine * 3);
    // As with the bitmap field, the box is the wrap width even when the lines are narrower.
    EXPECT_EQ(para.localBounds().width, 100);
    EXPECT_FALSE(para.touchable());
}

TEST(TtfTextField, DeviceFontNamesMapToTheDefaultFace) {
    // A name that was not mapped falls back to the default file instead of failing.
    EXPECT_EQ(qp::TtfTextField::fontFile("Verdana"), qp::TtfTextField::fontFile("SomethingElse"));
    std::string file = qp::TtfTextField::fontFile("Verdana");
    EXPECT_NE(file.find("DejaVuSans.ttf"), std::string::npos) << file;
    qp::TtfTextField a("1,99 EUR", ttf(14)), b("1,99 EUR", ttf(14, Align::Left, 0xFFFFFF, "PixelFont"));
    EXPECT_EQ(a.textWidth(), b.textWidth());
}

TEST(TtfTextField, MissingFontFileIsReportedOnceAndDrawsNothing) {
    // The mapping is not taken back afterwards, so the name belongs to this test alone.
    qp::TtfTextField::mapFont("BrokenFace", "/nonexistent/broken-face.ttf");
    qp::TtfTextField a("$0.99", ttf(12, Align::Left, 0xFFFFFF, "BrokenFace"));
    // Another size of the same face: the report is due once for the file, not once for each size.
    qp::TtfTextField b("$1.99", ttf(16, Align::Left, 0xFFFFFF, "BrokenFace"));
    RecordingBackend backend;
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        renderOnce(backend, a);
        renderOnce(backend, b);
    }
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.textWidth(), 0);
    EXPECT_EQ(b.textHeight(), 0);
    // With no font there is no picture either, so the backend must not even be asked for an empty
    // texture.
    EXPECT_TRUE(backend.created.empty());
    EXPECT_TRUE(backend.draws.empty());
    EXPECT_EQ(linesMentioning(log, "broken-face.ttf"), 1) << log;
}

TEST(TtfTextField, RendersWhiteOnceAndTintsWithTheFormatColour) {
    RecordingBackend backend;
    qp::TtfTextField t("$4.99", ttf(16, Align::Right, 0xFF22CC));
    t.setWrapWidth(120);
    renderOnce(backend, t);
    ASSERT_EQ(backend.created.size(), 1u);
    const qp::Bitmap& px = backend.created[0]->pixels;
    // The picture covers the whole wrap width, not just the text, so the alignment is already part
    // of its pixels.
    EXPECT_EQ(px.width(), 120);
    EXPECT_EQ(px.height(), static_cast<int>(std::ceil(t.textHeight())));
    // Right-aligned: ink only in the last textWidth columns, and it is white.
    int inkLeft = px.width(), ink = 0;
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) {
            uint32_t p = px.pixel(x, y);
            // The low byte is alpha, and a fully transparent pixel has no colour worth checking.
            if ((p & 0xFF) == 0) continue;
            ++ink;
            inkLeft = std::min(inkLeft, x);
            // Setting alpha to full leaves only the colour to compare, so half-covered edge pixels
            // pass as long as they are white.
            EXPECT_EQ(p | 0xFF, 0xFFFFFFFFu) << x << "," << y;
        }
    // Without enough ink the loop above would have checked next to nothing, and an empty picture
    // would pass.
    EXPECT_GT(ink, 20);
    // The text may start a column early, which leaves room for rounding when it is placed.
    EXPECT_GE(inkLeft, 120 - static_cast<int>(std::ceil(t.textWidth())) - 1);
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0].tint, 0xFF22CCu);

    // A colour change re-tints the same picture; new text makes a new one.
    t.setFormat(ttf(16, Align::Right, 0x00FF00));
    renderOnce(backend, t);
    EXPECT_EQ(backend.created.size(), 1u);
    EXPECT_EQ(backend.draws.back().tint, 0x00FF00u);
    t.setText("$9.99");
    renderOnce(backend, t);
    EXPECT_EQ(backend.created.size(), 2u);
    t.setText("");
    renderOnce(backend, t);
    EXPECT_EQ(backend.created.size(), 2u);
    // One draw each for the first text, the new colour and the new text. The empty text adds
    // neither a picture nor a draw.
    EXPECT_EQ(backend.draws.size(), 3u);
}

// --- on real pixels -----------------------------------------------------------

class TextPixels : public ::testing::Test {
protected:
    // The software surface backend needs no SDL video subsystem, so this
    // file stays free of SDL headers.
    void SetUp() override {
        backend = qp::createSoftwareSurfaceBackend(320, 240);
        ASSERT_NE(backend, nullptr);
        stage->setColor(0x1A1A2E);
    }

    // The generated game font, registered as the formats expect it.
    void loadGameFont() {
        assets = std::make_unique<qtest::GeneratedAssets>(*backend);
        assets->load(qtest::GeneratedAssets::Font::Registered);
    }
    // Removing the name does no harm in a test that never loaded the game font.
    void TearDown() override { BitmapFont::registerFont("PixelFont", nullptr); }

    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> obj, double x, double y) {
        // Handing the object back in its own type lets a test set a wrap width after placing it,
        // which a plain display object would not offer.
        obj->setPosition(x, y);
        stage->addChild(obj);
        return obj;
    }

    qp::Bitmap draw() { return qtest::renderStage(*backend, *stage); }

    // Members are destroyed in reverse order: the stage and the assets go before the backend whose
    // textures they may hold.
    std::unique_ptr<qp::RenderBackend> backend;
    std::unique_ptr<qtest::GeneratedAssets> assets;
    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(320, 240);
};

TEST_F(TextPixels, GameFontInThreeFormatsAndAWrappedParagraph) {
    // A fatal failure inside the helper only leaves the helper. This wrapper stops the test as
    // well, so it does not draw without a font.
    ASSERT_NO_FATAL_FAILURE(loadGameFont());
    const TextFormat white{"PixelFont", 12, 0xFFFFFF, Align::Left};
    const TextFormat gold{"PixelFont", 24, 0xFFFF00, Align::Center};
    const TextFormat blue{"PixelFont", 36, 0xFF22CC, Align::Right};

    add(std::make_shared<qp::TextField>("Gold 1.25K  Depth 40m  x10!", white), 8, 8);
    auto title = add(std::make_shared<qp::TextField>("LVL UP 99", gold), 8, 28);
    // 304 is the stage's 320 less 8 on each side, so centring and right alignment work within
    // equal margins.
    title->setWrapWidth(304);
    auto big = add(std::make_shared<qp::TextField>("SHOP", blue), 8, 64);
    big->setWrapWidth(304);
    auto para = add(std::make_shared<qp::TextField>(
                        "Workers keep digging while you are away. Tap the ground to break each layer "
                        "faster and find chests full of diamonds.",
                        white),
                    8, 120);
    para->setWrapWidth(200);

    // The pixel font stays on whole pixels at every one of these sizes.
    for (auto* t : {title.get(), big.get(), para.get()})
        for (auto& g : t->layout().glyphs) ASSERT_EQ(g.dest.x, std::floor(g.dest.x));
    // The layout is checked before the picture, so a change in line breaking shows as such and not
    // only as differing pixels.
    EXPECT_LE(para->textWidth(), 200);
    EXPECT_GT(para->layout().lines.size(), 2u);

    qp::Bitmap frame = draw();
    qtest::expectMatchesGolden(frame, "text_formats");
}

TEST_F(TextPixels, DeviceFontPriceLabels) {
    add(std::make_shared<qp::TtfTextField>("$0.99", ttf(14)), 8, 8);
    auto centre = add(std::make_shared<qp::TtfTextField>("1 234,56 \xE2\x82\xAC", ttf(18, Align::Center, 0xFFFF00)),
                      8, 40);
    centre->setWrapWidth(304);
    // The yen sign is cut off from "120" because the digits would otherwise be read as part of the
    // hex escape.
    auto right = add(std::make_shared<qp::TtfTextField>("\xC2\xA5" "120", ttf(24, Align::Right, 0x92E2FA)), 8, 80);
    right->setWrapWidth(304);
    auto para = add(std::make_shared<qp::TtfTextField>(
                        "Remove the advertisements and double every reward for good.", ttf(12)),
                    8, 130);
    para->setWrapWidth(160);

    qp::Bitmap frame = draw();
    qtest::expectMatchesGolden(frame, "ttf_labels", 8, 0);
}

}  // namespace
