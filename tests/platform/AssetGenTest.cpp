// Checks the asset generator's output in the build's asset folder: the atlas
// and its description, the bitmap font, the start-up picture and the sounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "qp/image/Bitmap.h"

namespace fs = std::filesystem;
using qp::Bitmap;

namespace {

const fs::path kAssets = QUARVEL_ASSET_DIR;

// Pixel rectangle in sheet coordinates, copied unchecked from the description. The right and
// bottom edges, x + w and y + h, lie one past the last pixel, and the tests below rely on that.
struct Region {
    std::string name;
    int x, y, w, h;
};

// Treats the rectangles as half open, so neighbours that merely touch do not overlap: with a at x
// 0, w 10 and b at x 10, the test 10 < 0 + 10 fails. Using <= here would reject regions packed
// edge to edge.
bool overlaps(const Region& a, const Region& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Holds the parsed description, the decoded sheet and the region list as statics, because decoding
// the sheet again for each test would be slow. Tests must treat them as read-only, or the outcome
// of one would depend on another.
class GeneratedAtlas : public ::testing::Test {
protected:
    // Records failures instead of asserting, and SetUp turns them into a failure of the individual
    // test. A sheet that does not load leaves s_image empty, which is the state SetUp looks for.
    static void SetUpTestSuite() {
        s_xmlLoaded = bool(s_xml.load_file((kAssets / "textureatlasXML.xml").c_str()));
        std::string err;
        if (auto img = Bitmap::loadPng((kAssets / "textureatlas.png").string(), &err)) s_image = std::move(*img);
        // pugixml yields a null node for a missing element and 0 or "" for a missing attribute, so
        // a malformed file causes no crash here. An entry without a width arrives as w = 0 and
        // fails the size check in DescriptionMatchesTheSheet.
        for (auto sub : s_xml.child("TextureAtlas").children("SubTexture"))
            s_regions.push_back({sub.attribute("name").as_string(), sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                 sub.attribute("width").as_int(), sub.attribute("height").as_int()});
    }

    // A fatal failure in SetUp makes googletest skip the test body, so the bodies may use the
    // sheet and the description without checking them again.
    void SetUp() override {
        ASSERT_TRUE(s_xmlLoaded) << "textureatlasXML.xml does not parse";
        ASSERT_FALSE(s_image.empty()) << "textureatlas.png does not load";
    }

    // Returns the first region with exactly this name, or null, so callers must check before
    // dereferencing. The pointer refers into s_regions and would dangle if the vector grew
    // afterwards.
    static const Region* find(const std::string& name) {
        for (const auto& r : s_regions)
            if (r.name == name) return &r;
        return nullptr;
    }

    static Bitmap crop(const Region& r) { return s_image.cropped(r.x, r.y, r.w, r.h); }

    static inline pugi::xml_document s_xml;
    static inline bool s_xmlLoaded = false;
    static inline Bitmap s_image;
    static inline std::vector<Region> s_regions;
};

TEST_F(GeneratedAtlas, DescriptionMatchesTheSheet) {
    EXPECT_STREQ(s_xml.child("TextureAtlas").attribute("imagePath").as_string(), "textureatlas.png");
    EXPECT_TRUE(s_image.width() == 1024 || s_image.width() == 2048) << s_image.width();
    EXPECT_EQ(s_image.width(), s_image.height());
    ASSERT_FALSE(s_regions.empty());
    // insert() reports false in .second for a name already present. Duplicates matter because
    // find() stops at the first match, so a second region of that name could never be reached.
    std::set<std::string> names;
    for (const auto& r : s_regions) {
        EXPECT_TRUE(names.insert(r.name).second) << "duplicate " << r.name;
        EXPECT_GT(r.w, 0) << r.name;
        EXPECT_GT(r.h, 0) << r.name;
        EXPECT_GE(r.x, 0) << r.name;
        EXPECT_GE(r.y, 0) << r.name;
        // Equality is allowed because the edge is exclusive: a region at x 1000 with w 24 fills a
        // 1024 sheet up to its last column, 1023.
        EXPECT_LE(r.x + r.w, s_image.width()) << r.name;
        EXPECT_LE(r.y + r.h, s_image.height()) << r.name;
    }
    // Starting j at i + 1 visits each pair once and never compares a region with itself, which
    // would count as an overlap.
    for (size_t i = 0; i < s_regions.size(); ++i)
        for (size_t j = i + 1; j < s_regions.size(); ++j)
            EXPECT_FALSE(overlaps(s_regions[i], s_regions[j])) << s_regions[i].name << " overlaps " << s_regions[j].name;
}

TEST_F(GeneratedAtlas, EveryTableNameIsInTheAtlas) {
    std::ifstream in(kAssets / "texture_names.txt");
    // Without this check a missing file would look like an empty list and the loop would simply
    // not run. The count after the loop gives the same protection against a file holding only
    // blank lines.
    ASSERT_TRUE(in) << "texture_names.txt missing";
    int count = 0;
    for (std::string name; std::getline(in, name);) {
        if (name.empty()) continue;
        ++count;
        EXPECT_NE(find(name), nullptr) << name;
    }
    EXPECT_GT(count, 0);
    EXPECT_NE(find("PixelFont"), nullptr);
}

TEST_F(GeneratedAtlas, FrameAnimationsAreNumberedFromOne) {
    // Frame names end in four digits; each prefix must run 0001..N without gaps.
    std::map<std::string, std::set<int>> sequences;
    for (const auto& r : s_regions) {
        const auto& n = r.name;
        // The size test must come first: it leaves at least one character for the prefix and keeps
        // size() - 4 from wrapping around. "demo_Miner0006" splits into "demo_Miner" and 6, while
        // "bg05_Box2" is skipped because its last four characters, "Box2", are not all digits.
        if (n.size() > 4 && n.find_first_not_of("0123456789", n.size() - 4) == std::string::npos)
            sequences[n.substr(0, n.size() - 4)].insert(std::stoi(n.substr(n.size() - 4)));
    }
    // A set is sorted and free of duplicates, so starting at 1 and ending at its own size proves
    // there is no gap. Frames {1, 2, 4} end at 4 but number only 3, and fail.
    for (const auto& [prefix, frames] : sequences) {
        EXPECT_EQ(*frames.begin(), 1) << prefix;
        EXPECT_EQ(*frames.rbegin(), int(frames.size())) << prefix << " has a gap";
    }
    struct Expected {
        const char* prefix;
        size_t frames;
    };
    // operator[] creates an empty set for an unknown prefix, so a missing animation is reported as
    // 0 frames. This has to stay after the loop above, which dereferences begin() and rbegin() and
    // needs non-empty sets.
    for (const Expected e : {Expected{"SparklingEffect", 8}, Expected{"demo_Miner", 6}})
        EXPECT_EQ(sequences[e.prefix].size(), e.frames) << e.prefix;
}

TEST_F(GeneratedAtlas, TexturesHaveTheirDesignSizes) {
    struct Expected {
        const char* name;
        int w, h;
    };
    // Exact sizes in sheet pixels. A name that is absent stops the test at the ASSERT below, since
    // the size checks dereference the region.
    const Expected sizes[] = {
        {"bg06_Box", 48, 48},          {"bg05_Box2", 32, 32},          {"btn_Default", 40, 20},
        {"btn_DefaultDown", 40, 20},   {"btn_DefaultDisabled", 40, 20}, {"icon_AttribGold", 16, 16},
        {"icon_AttribDiamond", 16, 16}, {"icon_AttribDmgsec", 16, 16},  {"icon_AttribDmgclick", 16, 16},
        {"icon_Back", 24, 24},          {"SparklingEffect0001", 32, 32},
        {"demo_Miner0006", 32, 32},    {"bg_DirtBand", 64, 64},         {"white", 4, 4},
    };
    for (const Expected& e : sizes) {
        const Region* r = find(e.name);
        ASSERT_NE(r, nullptr) << e.name;
        EXPECT_EQ(r->w, e.w) << e.name;
        EXPECT_EQ(r->h, e.h) << e.name;
    }
    // The rocks may have any size from 6 to 8 pixels on each side, so they are checked against a
    // range and kept out of the table above.
    for (const char* rock : {"objParticleRock01", "objParticleRock02"}) {
        const Region* r = find(rock);
        ASSERT_NE(r, nullptr) << rock;
        EXPECT_TRUE(r->w >= 6 && r->w <= 8 && r->h >= 6 && r->h <= 8) << rock;
    }
}

TEST_F(GeneratedAtlas, EveryTextureIsDrawnAndWhiteIsWhite) {
    for (const auto& r : s_regions) {
        const Bitmap b = crop(r);
        int opaque = 0;
        // Pixels are packed as 0xRRGGBBAA, so the low byte is alpha. The comparison adds 1 for
        // each pixel that is at least partly visible, and one such pixel is enough to pass.
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) opaque += (b.pixel(x, y) & 0xFF) != 0;
        EXPECT_GT(opaque, 0) << r.name << " is blank";
    }
    const Region* white = find("white");
    ASSERT_NE(white, nullptr);
    // Comparing with a solid bitmap of the same size checks colour and alpha together: a pixel
    // that is white but not fully opaque would differ from 0xFFFFFFFF.
    EXPECT_EQ(Bitmap::countDiffPixels(crop(*white), Bitmap(white->w, white->h, 0xFFFFFFFF), 0), 0);
}

// Filtered sampling at a region's edge can blend in the pixel just outside it, so that pixel has
// to equal its neighbour inside. The loops follow the four sides only and leave the diagonal
// corner pixels unchecked. ASSERT ends the test at the first mismatch instead of printing one
// message per pixel.
TEST_F(GeneratedAtlas, PaddingRepeatsEdgePixelsSoSamplingDoesNotBleed) {
    for (const auto& r : s_regions) {
        // Pixels outside the sheet read as transparent, so at the sheet's edge
        // only transparent border pixels pass, which is what sampling sees there too.
        for (int x = r.x; x < r.x + r.w; ++x) {
            ASSERT_EQ(s_image.pixel(x, r.y - 1), s_image.pixel(x, r.y)) << r.name << " top";
            ASSERT_EQ(s_image.pixel(x, r.y + r.h), s_image.pixel(x, r.y + r.h - 1)) << r.name << " bottom";
        }
        for (int y = r.y; y < r.y + r.h; ++y) {
            ASSERT_EQ(s_image.pixel(r.x - 1, y), s_image.pixel(r.x, y)) << r.name << " left";
            ASSERT_EQ(s_image.pixel(r.x + r.w, y), s_image.pixel(r.x + r.w - 1, y)) << r.name << " right";
        }
    }
}

TEST_F(GeneratedAtlas, NineSliceSkinsStretchWithoutSmearing) {
    // Outside the corners a border row (column) must not change along the
    // edge and the centre must be one colour, or stretching distorts it.
    struct Skin {
        const char* name;
        int border;
    };
    for (const Skin s : {Skin{"bg06_Box", 12}, Skin{"bg05_Box2", 8}, Skin{"btn_Default", 6}, Skin{"btn_DefaultDown", 6},
                         Skin{"btn_DefaultDisabled", 6}}) {
        const Region* r = find(s.name);
        ASSERT_NE(r, nullptr) << s.name;
        const Bitmap b = crop(*r);
        // b0 is the first row or column of the stretched middle, and bx1 and by1 are the first
        // ones past it. For bg06_Box, 48 wide with a border of 12, the middle columns are 12 to 35
        // and bx1 is 36.
        const int b0 = s.border, bx1 = b.width() - s.border, by1 = b.height() - s.border;
        // Covers all rows, including the top and bottom borders, and the next loop does the same
        // for columns. Together they prove the centre is one colour: a centre pixel equals (b0, y)
        // along its row, and that equals (b0, b0) along its column.
        for (int y = 0; y < b.height(); ++y)
            for (int x = b0; x < bx1; ++x)
                ASSERT_EQ(b.pixel(x, y), b.pixel(b0, y)) << s.name << " row " << y << " changes at x " << x;
        for (int x = 0; x < b.width(); ++x)
            for (int y = b0; y < by1; ++y)
                ASSERT_EQ(b.pixel(x, y), b.pixel(x, b0)) << s.name << " column " << x << " changes at y " << y;
    }
}

// Adds the font description on top of the atlas fixture. The static sheet and regions are reused,
// while the members below are filled again for each test because googletest builds a new fixture
// object every time.
class GeneratedFont : public GeneratedAtlas {
protected:
    struct Char {
        int x, y, w, h, xoffset, yoffset, xadvance;
    };

    void SetUp() override {
        // A fatal failure in the base call returns only from that call, so the lines below still
        // run. The test body is skipped all the same.
        GeneratedAtlas::SetUp();
        ASSERT_TRUE(m_fnt.load_file((kAssets / "PixelFont.fnt").c_str())) << "PixelFont.fnt does not parse";
        // Keyed by character id, so a repeated id overwrites the earlier entry. The header test
        // compares the declared count with the map's size and thereby also catches duplicates.
        for (auto c : m_fnt.child("font").child("chars").children("char"))
            m_chars[c.attribute("id").as_uint()] = {c.attribute("x").as_int(),       c.attribute("y").as_int(),
                                                    c.attribute("width").as_int(),   c.attribute("height").as_int(),
                                                    c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
                                                    c.attribute("xadvance").as_int()};
        m_region = find("PixelFont");
        ASSERT_NE(m_region, nullptr);
    }

    // Glyph coordinates are relative to the PixelFont region, not to the sheet. With the region at
    // (100, 200), a glyph at (5, 7) is cut out at (105, 207).
    Bitmap glyph(const Char& c) const { return s_image.cropped(m_region->x + c.x, m_region->y + c.y, c.w, c.h); }

    pugi::xml_document m_fnt;
    std::map<uint32_t, Char> m_chars;
    const Region* m_region = nullptr;
};

TEST_F(GeneratedFont, HeaderDescribesATwelvePixelFontOnTheAtlas) {
    const auto font = m_fnt.child("font");
    EXPECT_STREQ(font.child("info").attribute("face").as_string(), "PixelFont");
    EXPECT_EQ(font.child("info").attribute("size").as_int(), 12);
    const auto common = font.child("common");
    EXPECT_EQ(common.attribute("lineHeight").as_int(), 12);
    EXPECT_GT(common.attribute("base").as_int(), 0);
    EXPECT_LE(common.attribute("base").as_int(), 12);
    EXPECT_EQ(common.attribute("pages").as_int(), 1);
    EXPECT_STREQ(font.child("pages").child("page").attribute("file").as_string(), "textureatlas.png");
    EXPECT_EQ(font.child("chars").attribute("count").as_uint(), m_chars.size());
    // as_int() gives 0 for a missing attribute, so a font file with no kernings element passes
    // too.
    EXPECT_EQ(font.child("kernings").attribute("count").as_int(), 0);
}

TEST_F(GeneratedFont, CoversAsciiLatin1AndSymbolsInsideItsRegion) {
    // Ids are Unicode code points: printable ASCII including the space, then selected Latin-1
    // letters and signs, and 0x2022, which lies beyond Latin-1.
    std::vector<uint32_t> wanted;
    for (uint32_t c = 32; c <= 126; ++c) wanted.push_back(c);
    for (uint32_t c : {0xE0, 0xE1, 0xE2, 0xE4, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xED, 0xEE, 0xEF, 0xF1, 0xF3, 0xF4, 0xF6, 0xFA,
                       0xFB, 0xFC, 0xDF, 0xC0, 0xC1, 0xC2, 0xC4, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF, 0xD1, 0xD3,
                       0xD4, 0xD6, 0xDA, 0xDB, 0xDC, 0xA9, 0xB0, 0xD7, 0x2022})
        wanted.push_back(c);
    for (uint32_t id : wanted) {
        auto it = m_chars.find(id);
        ASSERT_NE(it, m_chars.end()) << "missing glyph " << id;
        const Char& c = it->second;
        EXPECT_GT(c.xadvance, 0) << id;
        // A space needs only an advance and may have no pixels, so the size and position checks do
        // not apply to it.
        if (id == ' ') continue;
        EXPECT_GT(c.w, 0) << id;
        EXPECT_GE(c.x, 0) << id;
        EXPECT_GE(c.y, 0) << id;
        EXPECT_LE(c.x + c.w, m_region->w) << id;
        EXPECT_LE(c.y + c.h, m_region->h) << id;
        // Only accents over capitals may rise above the line box.
        EXPECT_GE(c.yoffset, -2) << id;
        // yoffset counts down from the top of the 12-pixel line. A capital with an accent at
        // yoffset -2 may therefore be up to 14 pixels high, since -2 + 14 = 12.
        EXPECT_LE(c.yoffset + c.h, 12) << id;
    }
}

TEST_F(GeneratedFont, GlyphsAreWhiteWithADarkOutlineSoTintingWorks) {
    for (const auto& [id, c] : m_chars) {
        if (c.w == 0) continue;
        const Bitmap g = glyph(c);
        int white = 0, dark = 0;
        for (int y = 0; y < g.height(); ++y) {
            for (int x = 0; x < g.width(); ++x) {
                const uint32_t p = g.pixel(x, y);
                if ((p & 0xFF) == 0) continue;
                // Transparent pixels were skipped above, so what remains must be fully opaque.
                // Tinting multiplies colours: white takes on the tint exactly, and a dark outline
                // stays dark.
                ASSERT_EQ(p & 0xFF, 0xFFu) << "glyph " << id << " has a half-transparent pixel";
                const int r = p >> 24, gg = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF;
                if (p == 0xFFFFFFFF) ++white;
                else if (r < 64 && gg < 64 && b < 64) ++dark;
                else ADD_FAILURE() << "glyph " << id << " has colour " << std::hex << p;
            }
        }
        EXPECT_GT(white, 0) << id;
        // The division rounds down: 9 white pixels require more than 4 dark ones, so at least 5.
        EXPECT_GT(dark, white / 2) << id << ": outline too thin";
        // The outline rings the body: the glyph's border pixels are never white.
        for (int x = 0; x < g.width(); ++x) {
            EXPECT_NE(g.pixel(x, 0), 0xFFFFFFFFu) << id;
            EXPECT_NE(g.pixel(x, g.height() - 1), 0xFFFFFFFFu) << id;
        }
    }
}

TEST_F(GeneratedFont, PrintableGlyphsAreAllDifferent) {
    std::map<std::vector<uint32_t>, uint32_t> seen;
    for (uint32_t id = 33; id <= 126; ++id) {
        const Bitmap g = glyph(m_chars.at(id));
        // Width and height lead the key because the pixels follow as one flat run, in which a 2 x
        // 3 and a 3 x 2 glyph could look alike. yoffset keeps apart equal shapes at different
        // heights, and a negative one wraps to a large but still distinct number.
        std::vector<uint32_t> key{uint32_t(g.width()), uint32_t(g.height()), uint32_t(m_chars.at(id).yoffset)};
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) key.push_back(g.pixel(x, y));
        // emplace() leaves an existing entry in place and returns it, so the message can name both
        // characters.
        auto [it, inserted] = seen.emplace(key, id);
        EXPECT_TRUE(inserted) << char(id) << " looks exactly like " << char(it->second);
    }
}

TEST(GeneratedStartupPicture, IsAnOpaqueDesignSizedCard) {
    std::string err;
    const auto img = Bitmap::loadPng((kAssets / "startup.png").string(), &err);
    ASSERT_TRUE(img) << err;
    EXPECT_EQ(img->width(), 320);
    EXPECT_EQ(img->height(), 480);
    std::set<uint32_t> colours;
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) {
            ASSERT_EQ(img->pixel(x, y) & 0xFF, 0xFFu) << x << "," << y;
            colours.insert(img->pixel(x, y));
        }
    EXPECT_GT(colours.size(), 12u) << "looks like a flat placeholder";
}

// Result of readWav. The sample data and format fields are meaningful only when ok is true;
// otherwise why holds the reason for the failure message.
struct WavInfo {
    bool ok = false;
    std::string why;
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
};

// The top byte is widened before the shift because a value of 0x80 or more shifted by 24 does not
// fit a signed int. The bytes 22 56 00 00 (hex) give 0x5622, which is 22050.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Reads the whole file, checks the RIFF header, then walks the chunks in whatever order they
// appear, collecting the format and the samples. Unknown chunks are skipped by their length.
WavInfo readWav(const fs::path& path) {
    WavInfo w;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes is the smallest plain PCM file: 12 for the RIFF header, 24 for the fmt chunk and 8
    // for the data header. A missing file reads as zero bytes and ends here too, before any fixed
    // offset is touched.
    if (d.size() < 44) {
        w.why = "too short or missing";
        return w;
    }
    if (std::string(d.begin(), d.begin() + 4) != "RIFF" || std::string(d.begin() + 8, d.begin() + 12) != "WAVE") {
        w.why = "not RIFF/WAVE";
        return w;
    }
    // The stored size leaves out the first 8 bytes, so a 44-byte file must say 36.
    if (le32(&d[4]) != d.size() - 8) {
        w.why = "RIFF size does not match the file";
        return w;
    }
    size_t at = 12;
    bool haveFmt = false;
    while (at + 8 <= d.size()) {
        const std::string id(d.begin() + at, d.begin() + at + 4);
        const uint32_t len = le32(&d[at + 4]);
        // Must come before the chunk's body is read, because len is taken from the file and could
        // point past the buffer.
        if (at + 8 + len > d.size()) {
            w.why = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt ") {
            w.format = le16(&d[at + 8]);
            w.channels = le16(&d[at + 10]);
            w.rate = int(le32(&d[at + 12]));
            w.bits = le16(&d[at + 22]);
            // The stored byte rate has to agree with the other fields: 22050 * 1 * 16 / 8 = 44100.
            haveFmt = le32(&d[at + 16]) == uint32_t(w.rate * w.channels * w.bits / 8);
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < len; i += 2) w.samples.push_back(int16_t(le16(&d[at + 8 + i])));
        }
        // Chunks start at even offsets, so an odd length is followed by one padding byte: len 5
        // advances by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    // A file without a data chunk still counts as ok, with no samples, so callers have to check
    // samples themselves.
    w.ok = haveFmt;
    if (!haveFmt) w.why = "no consistent fmt chunk";
    return w;
}

TEST(GeneratedSounds, EveryFileIsMono16BitPcmAtTheGameRate) {
    struct Expected {
        const char* file;
        double minSeconds, maxSeconds;
    };
    const Expected files[] = {
        {"sounds/click.wav", 0.01, 2},       {"sounds/dig1.wav", 0.05, 2},
        {"sounds/dig2.wav", 0.05, 2},        {"sounds/build.wav", 0.05, 2},
        {"sounds/explosion.wav", 0.2, 3},    {"sounds/popup.wav", 0.05, 2},
        {"sounds/coin.wav", 0.05, 2},        {"sounds/buy.wav", 0.05, 2},
        {"sounds/denied.wav", 0.05, 2},      {"sounds/enchanceMove.wav", 0.05, 2},
        {"sounds/enchanceMove2.wav", 0.05, 2}, {"sounds/enchanceComplete.wav", 0.05, 3},
        {"sounds/cring.wav", 0.05, 2},       {"music/Music1.wav", 24, 40},
        {"music/Music2.wav", 24, 40},        {"music/Music3.wav", 24, 40},
        {"music/Music4.wav", 24, 40},
    };
    for (const Expected& e : files) {
        const WavInfo w = readWav(kAssets / e.file);
        ASSERT_TRUE(w.ok) << e.file << ": " << w.why;
        EXPECT_EQ(w.format, 1) << e.file;
        EXPECT_EQ(w.channels, 1) << e.file;
        EXPECT_EQ(w.rate, 22050) << e.file;
        EXPECT_EQ(w.bits, 16) << e.file;
        ASSERT_FALSE(w.samples.empty()) << e.file;
        // With one channel each sample is one moment in time, so 44100 samples at 22050 per second
        // last 2 seconds.
        const double seconds = double(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, e.minSeconds) << e.file;
        EXPECT_LE(seconds, e.maxSeconds) << e.file;
        int peak = 0;
        // Widening to int first matters for -32768, whose absolute value does not fit in 16 bits.
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << e.file << " is nearly silent";
        // Starting and ending near zero: no click when a sound starts, stops or loops.
        EXPECT_LT(std::abs(int(w.samples.front())), 600) << e.file;
        EXPECT_LT(std::abs(int(w.samples.back())), 600) << e.file;
    }
}

TEST(GeneratedSounds, MusicTracksAreDifferentTunes) {
    std::set<size_t> lengths;
    // Only the sample counts are compared, not the content. Three distinct lengths among four
    // tracks are enough, so two tracks may share one.
    for (int i = 1; i <= 4; ++i) lengths.insert(readWav(kAssets / ("music/Music" + std::to_string(i) + ".wav")).samples.size());
    EXPECT_GE(lengths.size(), 3u) << "the tracks should differ in tempo or form";
}

}  // namespace
