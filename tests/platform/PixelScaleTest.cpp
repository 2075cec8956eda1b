// Pixel text and pixel art drawn at the screen scales the game meets (1,
// 1.125, 1.171875, 1.29375, 2.25, 3.375) keep every pixel column and row
// of their source: nearest sampling at a scale of 1 or more repeats
// columns and rows but must never drop one, nor let one picture cover a
// neighbour's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Stage.h"
#include "qp/display/TextField.h"
#include "qp/image/Bitmap.h"
#include "qp/render/RenderBackend.h"
#include "qp/text/Utf8.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

constexpr int SCREEN = 512;
constexpr uint32_t BACKGROUND = 0x203A6B;

// The fit scales of portrait screens of these sizes on the 320 x 480 frame.
struct ScreenScale {
    const char* screen;
    double scale;
};
constexpr ScreenScale SCALES[] = {
    {"320x480", 1.0}, {"360x640", 1.125}, {"375x667", 1.171875}, {"414x736", 1.29375},
    {"720x1280", 2.25}, {"1080x1920", 3.375},
};
// Where on the pixel grid a picture starts: whole, and at fractions that
// give every rounding a chance to go wrong.
constexpr double PHASES[] = {0.0, 0.3, 0.55, 0.8};

// The same colour on the screen: SDL's blend of a translucent pixel may come
// out one step apart between a 1:1 copy and a scaled one, and the output's
// alpha means nothing.
bool sameColour(uint32_t a, uint32_t b) {
    for (int shift : {8, 16, 24})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
    return true;
}

// A picture with every run of equal rows, then every run of equal columns,
// cut to one. Drawing at a scale of 1 or more with nearest sampling only
// repeats rows and columns, so the source and its scaled drawing collapse
// to the same picture; a row or column that went missing, or that a
// neighbour painted over, makes them differ.
qp::Bitmap collapsed(const qp::Bitmap& b) {
    auto rowEqual = [&](int a, int c) {
        for (int x = 0; x < b.width(); ++x)
            if (!sameColour(b.pixel(x, a), b.pixel(x, c))) return false;
        return true;
    };
    std::vector<int> rows;
    for (int y = 0; y < b.height(); ++y)
        if (rows.empty() || !rowEqual(rows.back(), y)) rows.push_back(y);
    auto columnEqual = [&](int a, int c) {
        for (int y : rows)
            if (!sameColour(b.pixel(a, y), b.pixel(c, y))) return false;
        return true;
    };
    std::vector<int> columns;
    for (int x = 0; x < b.width(); ++x)
        if (columns.empty() || !columnEqual(columns.back(), x)) columns.push_back(x);
    qp::Bitmap out(static_cast<int>(columns.size()), static_cast<int>(rows.size()));
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < columns.size(); ++i)
            out.setPixel(static_cast<int>(i), static_cast<int>(j), b.pixel(columns[i], rows[j]));
    return out;
}

// Empty when `scaled` keeps every row and column of `source`, else what differs.
std::string lostRowsOrColumns(const qp::Bitmap& source, const qp::Bitmap& scaled) {
    const qp::Bitmap a = collapsed(source), b = collapsed(scaled);
    bool same = a.width() == b.width() && a.height() == b.height();
    for (int y = 0; y < a.height() && same; ++y)
        for (int x = 0; x < a.width() && same; ++x) same = sameColour(a.pixel(x, y), b.pixel(x, y));
    if (same) return {};
    std::ostringstream out;
    out << "source has " << a.width() << " distinct columns and " << a.height() << " distinct rows, the scaled drawing "
        << b.width() << " and " << b.height();
    if (a.height() == b.height())
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            bool column = true;
            for (int y = 0; y < a.height() && column; ++y) column = sameColour(a.pixel(x, y), b.pixel(x, y));
            if (!column) {
                out << "; the first that differs is distinct column " << x;
                for (int y = 0; y < a.height(); ++y)
                    if (!sameColour(a.pixel(x, y), b.pixel(x, y))) {
                        out << std::hex << " row " << y << " " << a.pixel(x, y) << " vs " << b.pixel(x, y) << std::dec;
                        break;
                    }
                break;
            }
        }
    return out.str();
}

class PixelScale : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(
            qtest::openSuiteScreen(SCREEN, SCREEN, qtest::GeneratedAssets::Font::Registered, backend, assets));
    }
    static void TearDownTestSuite() { qtest::closeSuiteScreen(backend, assets); }

    // The object drawn alone on the screen at `scale` from (x, y), and the
    // screen around it with a margin of background.
    qp::Bitmap draw(const std::shared_ptr<qp::DisplayObject>& object, double scale, double x, double y) {
        auto stage = std::make_shared<qp::Stage>(SCREEN, SCREEN);
        stage->setColor(BACKGROUND);
        auto holder = std::make_shared<qp::DisplayObjectContainer>();
        holder->setScale(scale);
        holder->setPosition(x, y);
        holder->addChild(object);
        stage->addChild(holder);
        // A glyph's outline reaches a pixel past the text's box.
        const qp::Rect box = holder->bounds(stage.get());
        const int margin = static_cast<int>(std::ceil(4 * scale));
        const qp::Bitmap screen = qtest::renderStage(*backend, *stage);
        return screen.cropped(0, 0, std::min(SCREEN, static_cast<int>(std::ceil(box.right())) + margin),
                              std::min(SCREEN, static_cast<int>(std::ceil(box.bottom())) + margin));
    }

    // Draws the object at scale 1 on whole pixels (its source pixels) and at
    // every screen scale and phase, and reports each drawing that lost a row
    // or column; `what` names the object in the messages.
    void expectEveryRowAndColumnKept(const std::shared_ptr<qp::DisplayObject>& object, const std::string& what) {
        const qp::Bitmap source = draw(object, 1, 8, 8);
        for (const ScreenScale& s : SCALES)
            for (double phase : PHASES) {
                // Accents reach above the text's box: room for them too.
                const double at = std::floor(8 * s.scale) + phase;
                const qp::Bitmap scaled = draw(object, s.scale, at, at);
                const std::string lost = lostRowsOrColumns(source, scaled);
                if (lost.empty()) continue;
                // The first failure's drawings, for looking at.
                const std::string file = qtest::testOutputDir() + "/pixel_scale_lost.png";
                if (!m_saved) {
                    scaled.savePng(file);
                    source.savePng(qtest::testOutputDir() + "/pixel_scale_source.png");
                    m_saved = true;
                }
                ADD_FAILURE() << what << " at the scale of " << s.screen << " (" << s.scale
                              << ") from +" << phase << " px: " << lost << " (drawing in " << file << ")";
                return;
            }
    }

    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> assets;
    bool m_saved = false;
};

// Every glyph of the font, in runs of neighbours as texts put them: each
// glyph shares its outline column with the next one, so a glyph drawn a
// pixel too far covers its neighbour's last column.
TEST_F(PixelScale, EveryGlyphOfTheFontKeepsItsColumnsAndRows) {
    const pugi::xml_document* description = assets->manager().getXml("PixelFont");
    ASSERT_NE(description, nullptr);
    std::u32string all;
    for (pugi::xml_node c : description->child("font").child("chars").children("char")) {
        const auto id = static_cast<char32_t>(c.attribute("id").as_uint());
        if (id != U' ') all += id;
    }
    ASSERT_GT(all.size(), 95u);

    // Labels of every size the game uses, each against its own drawing at
    // scale 1 (a double-size label is its glyphs' pixels doubled).
    for (double size : {12.0, 24.0, 36.0}) {
        const qp::TextFormat format{"PixelFont", size, 0xFFFF00, qp::TextFormat::Align::Left};
        const size_t run = static_cast<size_t>(12 * 12 / size);  // as wide on the screen at every size
        for (size_t i = 0; i < all.size(); i += run) {
            const std::string text = qp::encodeUtf8(all.substr(i, run));
            expectEveryRowAndColumnKept(std::make_shared<qp::TextField>(text, format),
                                        "\"" + text + "\" at size " + std::to_string(static_cast<int>(size)));
        }
    }
}

// A sample of the atlas: every seventh picture small enough for the screen
// at the largest scale, trimmed ones among them.
TEST_F(PixelScale, AtlasPicturesKeepTheirColumnsAndRows) {
    const qp::TextureAtlas* atlas = assets->manager().getAtlas("atlas");
    ASSERT_NE(atlas, nullptr);
    std::vector<std::string> names = atlas->names();
    std::sort(names.begin(), names.end());
    int sampled = 0, index = 0;
    for (const std::string& name : names) {
        qp::TexturePtr t = atlas->texture(name);
        // Drawn from 8 source pixels in, at up to 3.375 and a phase below 1: the
        // whole picture and its margin must stay on the screen.
        const double reach = (8 + 4) * 3.375 + 1;
        if (!t || t->width() * 3.375 + reach > SCREEN || t->height() * 3.375 + reach > SCREEN) continue;
        if (index++ % 7 != 0) continue;
        expectEveryRowAndColumnKept(std::make_shared<qp::Image>(t), name);
        ++sampled;
    }
    EXPECT_GE(sampled, 20);
}

// Boxes drawn in nine pieces that meet at fractions of a pixel: the
// tutorial box, a dialog's box.
TEST_F(PixelScale, NineSliceBoxesKeepTheirColumnsAndRows) {
    struct Box {
        const char* texture;
        qp::Rect grid;
        double width, height;
    };
    for (const Box& b : {Box{"bg05_Box", {2, 2, 2, 2}, 120, 28}, Box{"bg06_Box", {12, 12, 24, 24}, 130, 70}}) {
        qp::TexturePtr t = assets->manager().getTexture(b.texture);
        ASSERT_NE(t, nullptr) << b.texture;
        auto box = std::make_shared<qp::NineSliceImage>(t, b.grid);
        box->setSize(b.width, b.height);
        expectEveryRowAndColumnKept(box, b.texture);
    }
}

}  // namespace
