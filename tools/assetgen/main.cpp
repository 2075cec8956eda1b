// quarvel-assetgen OUTDIR [--preview]
//
// Draws every texture, the bitmap font, the start-up picture and all sounds
// and music into OUTDIR. With --preview it also writes enlarged copies of the
// pictures and a font sample to OUTDIR/preview for looking at the pixel art.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assetgen/AtlasPacker.h"
#include "assetgen/Music.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelFont.h"
#include "assetgen/SoundEffects.h"
#include "assetgen/StartupPicture.h"
#include "assetgen/TextureTable.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

bool savePng(const qp::Bitmap& bmp, const fs::path& path) {
    std::string err;
    if (!bmp.savePng(path.string(), &err)) {
        std::fprintf(stderr, "quarvel-assetgen: %s\n", err.c_str());
        return false;
    }
    return true;
}

qp::Bitmap onBackdrop(const qp::Bitmap& src, uint32_t colour) {
    qp::Bitmap out(src.width(), src.height(), colour);
    out.blendBlit(src, 0, 0);
    return out;
}

// Stretches a picture the way the game's nine-slice boxes do: corners kept,
// edges and centre scaled.
qp::Bitmap nineSlice(const qp::Bitmap& src, int border, int w, int h) {
    auto map = [border](int v, int outSize, int srcSize) {
        if (v < border) return v;
        if (v >= outSize - border) return srcSize - (outSize - v);
        return border + (v - border) * (srcSize - 2 * border) / (outSize - 2 * border);
    };
    qp::Bitmap out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.setPixel(x, y, src.pixel(map(x, w, src.width()), map(y, h, src.height())));
    return out;
}

qp::Bitmap region(const AtlasPacker& atlas, const std::string& name) {
    const AtlasRegion* r = atlas.find(name);
    return r ? atlas.sheet().cropped(r->x, r->y, r->width, r->height) : qp::Bitmap();
}

// A mock dialog built from the textures the way the game will use them.
qp::Bitmap mockDialog(const AtlasPacker& atlas, const PixelFont& font) {
    qp::Bitmap scene(320, 240);
    qp::Bitmap dirt = region(atlas, "bg_DirtBand");
    for (int y = 0; y < scene.height(); y += 64)
        for (int x = 0; x < scene.width(); x += 64) scene.blit(dirt, x, y);
    scene.blendBlit(nineSlice(region(atlas, "bg06_Box"), 12, 260, 150), 30, 30);
    const char* msg = "You don't have enough gold!\n Do you want to buy more?";
    font.drawText(scene, 160 - font.textWidth(msg, 1) / 2, 56, msg, 1, pal::White);
    scene.blendBlit(nineSlice(region(atlas, "bg05_Box2"), 8, 220, 40), 50, 112);
    scene.blendBlit(nineSlice(region(atlas, "btn_Default"), 6, 90, 26), 60, 119);
    scene.blendBlit(nineSlice(region(atlas, "btn_DefaultDown"), 6, 90, 26), 170, 119);
    font.drawText(scene, 105 - font.textWidth("SHOP", 1) / 2, 124, "SHOP", 1, pal::White);
    font.drawText(scene, 215 - font.textWidth("CANCEL", 1) / 2, 127, "CANCEL", 1, pal::White);
    scene.blendBlit(nineSlice(region(atlas, "btn_DefaultDisabled"), 6, 120, 24), 100, 190);
    font.drawText(scene, 160 - font.textWidth("LOCKED", 1) / 2, 195, "LOCKED", 1, pal::Stone4);
    scene.blendBlit(region(atlas, "icon_AttribGold"), 8, 8);
    font.drawText(scene, 28, 10, "1.25K", 1, pal::Gold2);
    scene.blendBlit(region(atlas, "icon_AttribDiamond"), 80, 8);
    font.drawText(scene, 100, 10, "120", 1, pal::Gem1);
    scene.blendBlit(region(atlas, "icon_Back"), 290, 4);
    scene.blendBlit(region(atlas, "demo_Miner0001"), 240, 190);
    return scene;
}

qp::Bitmap frameStrip(const AtlasPacker& atlas, const std::string& prefix, int frames, uint32_t backdrop) {
    qp::Bitmap first = region(atlas, frameName(prefix, 0));
    qp::Bitmap strip(frames * (first.width() + 4), first.height() + 4, backdrop);
    for (int f = 0; f < frames; ++f) strip.blendBlit(region(atlas, frameName(prefix, f)), 2 + f * (first.width() + 4), 2);
    return strip;
}

bool writePreviews(const fs::path& dir, const AtlasPacker& atlas, const PixelFont& font, const qp::Bitmap& startup) {
    fs::create_directories(dir);
    const auto* used = &atlas.sheet();
    int right = 0, bottom = 0;
    for (const auto& r : atlas.regions()) {
        right = std::max(right, r.x + r.width + 2);
        bottom = std::max(bottom, r.y + r.height + 2);
    }
    bool ok = savePng(onBackdrop(used->cropped(0, 0, right, bottom), pal::Stone1).scaledUp(4), dir / "atlas_x4.png");
    // A contact sheet: every texture except the font, enlarged, labelled, on two backdrops.
    const int cellW = 330, cellH = 330, cols = 5;
    std::vector<const AtlasRegion*> shown;
    for (const auto& r : atlas.regions())
        if (r.name != "PixelFont") shown.push_back(&r);
    qp::Bitmap contact(cols * cellW, int((shown.size() + cols - 1) / cols) * cellH, pal::Stone1);
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& r = *shown[i];
        const int cx = int(i % cols) * cellW, cy = int(i / cols) * cellH;
        contact.fillRect(cx + cellW / 2, cy, cellW / 2, cellH, pal::Cream1);
        const int zoom = std::max(1, std::min({8, (cellW - 10) / r.width, (cellH - 34) / r.height}));
        const qp::Bitmap big = atlas.sheet().cropped(r.x, r.y, r.width, r.height).scaledUp(zoom);
        contact.blendBlit(big, cx + (cellW - big.width()) / 2, cy + 24 + (cellH - 24 - big.height()) / 2);
        font.drawText(contact, cx + 4, cy + 4, r.name, 1, pal::White);
    }
    ok &= savePng(contact, dir / "textures.png");
    ok &= savePng(mockDialog(atlas, font).scaledUp(3), dir / "mock_dialog_x3.png");
    ok &= savePng(frameStrip(atlas, "demo_Miner", 6, pal::Sky3).scaledUp(8), dir / "miner_x8.png");
    ok &= savePng(frameStrip(atlas, "SparklingEffect", 8, pal::Night).scaledUp(5), dir / "sparkle_x5.png");
    ok &= savePng(startup.scaledUp(2), dir / "startup_x2.png");
    qp::Bitmap sample(300, 120, pal::Cream1);
    sample.fillRect(0, 60, 300, 60, pal::Sky1);
    const char* lines = "QUARVEL: dig to 12,345 m!\nGold 1.25K  x2  50% (c) \xC2\xA9\n\xC3\xA9\xC3\xA0\xC3\xBC\xC3\xB1 \xC3\x89\xC3\x84\xC3\x96 \xC3\x9F \xC2\xB0 \xC3\x97 \xE2\x80\xA2 {}[]<>";
    font.drawText(sample, 4, 4, lines, 1, pal::White);
    font.drawText(sample, 4, 40, "THE QUICK BROWN FOX jumps", 1, pal::Gold2);
    font.drawText(sample, 4, 64, "SHOP  CANCEL  Tap\nHere!!", 2, pal::White);
    font.drawText(sample, 200, 88, "pqgjy", 2, pal::Red2);
    ok &= savePng(sample.scaledUp(3), dir / "font_sample_x3.png");
    // Every glyph in a grid, to check each one.
    const auto& glyphs = font.glyphs();
    qp::Bitmap grid(16 * 12, int((glyphs.size() + 15) / 16) * 16, pal::Stone2);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        std::string utf8;
        const uint32_t cp = glyphs[i].id;
        if (cp < 0x80) utf8 += char(cp);
        else if (cp < 0x800) utf8 += {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
        else utf8 += {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
        font.drawText(grid, int(i % 16) * 12 + 2, int(i / 16) * 16 + 3, utf8, 1, pal::White);
    }
    ok &= savePng(grid.scaledUp(5), dir / "font_glyphs_x5.png");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarvel-assetgen OUTDIR [--preview]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path out = argv[1];
    const bool preview = argc > 2 && std::string(argv[2]) == "--preview";
    std::error_code ec;
    fs::create_directories(out / "sounds", ec);
    fs::create_directories(out / "music", ec);
    if (ec) {
        std::fprintf(stderr, "quarvel-assetgen: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }

    // Textures and the font's sheet share one atlas.
    AtlasPacker atlas(2);
    for (const TextureDef& def : textureTable()) {
        if (def.frames == 0) {
            atlas.add(def.name, def.draw(0, 1));
        } else {
            for (int f = 0; f < def.frames; ++f) atlas.add(frameName(def.name, f), def.draw(f, def.frames));
        }
    }
    const PixelFont font;
    atlas.add("PixelFont", font.sheet());
    std::string err;
    if (!atlas.pack({1024, 2048}, &err)) {
        std::fprintf(stderr, "quarvel-assetgen: %s\n", err.c_str());
        return 1;
    }
    bool ok = savePng(atlas.sheet(), out / "textureatlas.png");
    ok &= writeText(out / "textureatlasXML.xml", atlas.toXml("textureatlas.png"));
    ok &= writeText(out / "PixelFont.fnt", font.toFntXml("textureatlas.png"));
    std::string names;
    for (const auto& n : textureNames()) names += n + "\n";
    ok &= writeText(out / "texture_names.txt", names);

    const qp::Bitmap startup = startupPicture(font);
    ok &= savePng(startup, out / "startup.png");

    for (const SoundDef& s : soundEffects()) {
        if (!s.make().writeWav((out / "sounds" / (std::string(s.name) + ".wav")).string(), &err)) {
            std::fprintf(stderr, "quarvel-assetgen: %s\n", err.c_str());
            ok = false;
        }
    }
    for (const Song& song : songs()) {
        Synth track(0);
        if (!renderSong(song, track, &err) ||
            !track.writeWav((out / "music" / (std::string(song.file) + ".wav")).string(), &err)) {
            std::fprintf(stderr, "quarvel-assetgen: %s\n", err.c_str());
            ok = false;
        }
    }
    if (preview) ok &= writePreviews(out / "preview", atlas, font, startup);

    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("quarvel-assetgen: %zu textures in a %dx%d atlas, %zu glyphs, %zu sounds, %zu tracks (%.2f s)\n",
                atlas.regions().size(), atlas.sheet().width(), atlas.sheet().height(), font.glyphs().size(),
                soundEffects().size(), songs().size(), secs);
    return ok ? 0 : 1;
}
