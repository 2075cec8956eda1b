// quarvel-assetgen OUTDIR [--preview] [--tables DIR]
//
// Draws every texture, the bitmap font, the start-up picture and all sounds
// and music into OUTDIR. The data tables in DIR (by default the source
// tree's assets/tables) name the workers' animations, the skill, artifact
// and achievement pictures. With --preview it also writes enlarged copies of
// the pictures and a font sample to OUTDIR/preview for looking at the pixel art.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "assetgen/AtlasPacker.h"
#include "assetgen/DataTables.h"
#include "assetgen/Music.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelFont.h"
#include "assetgen/SoundEffects.h"
#include "assetgen/StartupPicture.h"
#include "assetgen/TextureTable.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Binary mode keeps each line end a single byte on every platform. A path that cannot be opened
// leaves the stream failed, so the result is false.
bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// Reports a failure on stderr and returns false. The callers fold the result into their ok flag,
// so one bad picture does not stop the others.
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
    // Maps an output coordinate to a source one along one axis. For a 24-pixel source with border
    // 6 stretched to 90, 3 stays 3, 87 becomes 24 - 3 = 21, and 45 becomes 6 + 39 * 12 / 78 = 12.
    // The last formula runs only when the output is wider than both borders together, so its
    // divisor is above zero.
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

// Cuts a packed picture out of the sheet. An unknown name gives an empty bitmap rather than an
// error.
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
    // The buttons span x 60 to 150 and 170 to 260, so their labels centre on 105 and 215. The
    // label on the Down texture sits three pixels lower than the other.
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
    // Only frame 0 is measured, and its width plus 4 is the step for the whole strip: 64-pixel
    // frames start at x 2, 70, 138. The frames of one animation must therefore share a size.
    qp::Bitmap first = region(atlas, frameName(prefix, 0));
    qp::Bitmap strip(frames * (first.width() + 4), first.height() + 4, backdrop);
    for (int f = 0; f < frames; ++f) strip.blendBlit(region(atlas, frameName(prefix, f)), 2 + f * (first.width() + 4), 2);
    return strip;
}

// Pictures in a grid of equal cells, each labelled above with its name
// (shortened to fit), at 1:1; the caller enlarges the whole sheet.
struct Cell {
    std::string label;
    qp::Bitmap picture;
};

// Makes each cell as large as the largest picture plus a margin of 6, so all pictures are measured
// before the first is placed. cols has to be above zero, since it divides.
qp::Bitmap grid(const std::vector<Cell>& cells, int cols, const PixelFont& font, uint32_t backdrop, bool labels) {
    int cw = 0, ch = 0;
    for (const Cell& c : cells) {
        cw = std::max(cw, c.picture.width());
        ch = std::max(ch, c.picture.height());
    }
    const int labelH = labels ? 12 : 0;
    cw = std::max(cw + 6, labels ? 40 : 0);
    ch += 6 + labelH;
    // Rounds up, so a part-filled last row still gets its space: 13 cells in 5 columns make (13 +
    // 4) / 5 = 3 rows. With no cells the sheet is still one pixel high.
    const int rows = int((cells.size() + cols - 1) / cols);
    qp::Bitmap sheet(std::max(1, cols * cw), std::max(1, rows * ch), backdrop);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int x = int(i % cols) * cw, y = int(i / cols) * ch;
        if (labels) {
            // Works on a copy and drops characters from the end until the text fits the cell less
            // 2 pixels. At least one stays, even if it is too wide.
            std::string label = cells[i].label;
            while (label.size() > 1 && font.textWidth(label, 1) > cw - 2) label.pop_back();
            font.drawText(sheet, x + 1, y + 1, label, 1, pal::White);
        }
        const qp::Bitmap& p = cells[i].picture;
        sheet.blendBlit(p, x + (cw - p.width()) / 2, y + labelH + (ch - labelH - p.height()) / 2);
    }
    return sheet;
}

// The pointers lead into the caller's table, in table order, so that vector must outlive the
// result and not grow meanwhile. main keeps it const to the end of the run.
std::vector<const TextureDef*> inGroup(const std::vector<TextureDef>& table, TextureGroup group) {
    std::vector<const TextureDef*> out;
    for (const TextureDef& d : table)
        if (d.group == group) out.push_back(&d);
    return out;
}

// An artifact as its card tile shows it: the grade's back, the picture
// centred on it, the grade letter at the top left.
qp::Bitmap cardTile(const AtlasPacker& atlas, const PixelFont& font, const TableRecord& r, int frame) {
    // The record's type picks the card back and is also the letter drawn on it. Without that back
    // the empty bitmap is returned at once, as there is no tile to centre on.
    qp::Bitmap tile = region(atlas, frameName("bg_Card" + r.text("type"), frame));
    if (tile.empty()) return tile;
    const qp::Bitmap picture = region(atlas, r.text("textureName"));
    tile.blendBlit(picture, (tile.width() - picture.width()) / 2, (tile.height() - picture.height()) / 2);
    font.drawText(tile, 4, 2, r.text("type"), 1, pal::White);
    font.drawText(tile, tile.width() - 2 - font.textWidth("1", 1), tile.height() - 12, "1", 1, pal::White);
    return tile;
}

// The tables' pictures the way the play screen and the menus show them: five
// workers on their slots, the active-skill row, a worker's skills, a row of
// the stash at twice the size, an achievement pop-up and the found things.
qp::Bitmap mockPlay(const AtlasPacker& atlas, const PixelFont& font, const DataTables& tables) {
    qp::Bitmap scene(340, 300, pal::Sky3);
    const qp::Bitmap dirt = region(atlas, "bg_DirtBand");
    for (int x = 0; x < scene.width(); x += 64) {
        scene.blit(dirt, x, 68);
        scene.blit(dirt, x, 132);
    }
    const auto& workers = tables.upgrades();
    for (int i = 0; i < 5 && i < int(workers.size()); ++i) {
        // Steps of four spread the five picks over the table: 21 workers give 0, 4, 8, 12 and 16.
        // A shorter table wraps round and may repeat a worker; an empty one never reaches the
        // modulo, as the loop ends first.
        const qp::Bitmap w = region(atlas, frameName(workers[size_t(i) * 4 % workers.size()].text("textureName"), 0));
        scene.blendBlit(w, 4 + i * 66, 6);
    }
    // The position also chooses the frame: x runs 100, 132, 164 and so on, and where 3 divides it
    // (132, 228) frame 0 is shown, elsewhere frame 1, so both looks appear in the row. After a
    // seventh icon, at 292, x passes 300 and the loop stops.
    int x = 100;
    for (const TableRecord& r : tables.activeSkills()) {
        scene.blendBlit(region(atlas, frameName(r.text("textureName"), x % 3 ? 1 : 0)), x, 74);
        x += 32;
        if (x > 300) break;
    }
    // Five records from index 15 on, wrapping in a short table. The first two use frame 1, bought,
    // the others frame 0, buyable.
    const auto& skills = tables.upgradeSkills();
    for (int i = 0; i < 5 && i < int(skills.size()); ++i)
        scene.blendBlit(region(atlas, frameName(skills[size_t(i + 15) % skills.size()].text("textureName"), i < 2 ? 1 : 0)),
                        6 + i * 26, 76);
    scene.blendBlit(region(atlas, "icon_skillLock"), 6 + 4 * 26, 102);
    const auto& cards = tables.collectibles();
    for (int i = 0; i < 5 && i < int(cards.size()); ++i) {
        const TableRecord& r = cards[size_t(i) * 15 % cards.size()];
        scene.blendBlit(cardTile(atlas, font, r, i * 2).scaledUp(2), 4 + i * 66, 132);
    }
    scene.blendBlit(nineSlice(region(atlas, "bg06_Box"), 12, 200, 70), 4, 220);
    if (!tables.achievements().empty()) {
        const TableRecord& a = tables.achievements()[tables.achievements().size() / 2];
        scene.blendBlit(region(atlas, a.text("textureName")), 18, 236);
        font.drawText(scene, 60, 236, a.text("name"), 1, pal::Red1);
        font.drawText(scene, 60, 252, "ACHIEVEMENT COMPLETED", 1, pal::Bark1);
    }
    int tx = 212;
    for (const char* n : {"TreasureChest-Bronze", "PlatinumChest", "icon_Diamonds01", "MoneySack"}) {
        const qp::Bitmap p = region(atlas, n);
        // Heights differ, so each thing is placed by its bottom edge, on y 290. Each overlaps the
        // one before by 4 pixels.
        scene.blendBlit(p, tx, 290 - p.height());
        tx += p.width() - 4;
    }
    return scene;
}

bool writeTablePreviews(const fs::path& dir, const AtlasPacker& atlas, const PixelFont& font,
                        const std::vector<TextureDef>& table, const DataTables& tables) {
    // The &= lines below still make their calls when ok is already false, unlike &&, so one failed
    // sheet leaves the rest written and shows only in the result.
    bool ok = savePng(mockPlay(atlas, font, tables).scaledUp(3), dir / "mock_play_x3.png");
    // Workers: each animation as a strip on a strip of dug ground.
    {
        std::vector<Cell> cells;
        const qp::Bitmap dirt = region(atlas, "bg_DirtBand");
        for (const TextureDef* d : inGroup(table, TextureGroup::Worker)) {
            // A 64-pixel frame gets a cell of 68, 2 pixels free on each side. The dirt goes down
            // first, from y 60, so the worker, placed at y 2, is blended over it.
            qp::Bitmap strip(d->frames * 68, 68, pal::Sky3);
            for (int f = 0; f < d->frames; ++f) {
                strip.blit(dirt.cropped(0, 0, 64, 8), 2 + f * 68, 60);
                strip.blendBlit(region(atlas, frameName(d->name, f)), 2 + f * 68, 2);
            }
            fs::create_directories(dir / "workers");
            ok &= savePng(strip.scaledUp(3), dir / "workers" / (d->name + "_x3.png"));
            // At most the first four frames, 4 * 68 = 272 pixels, which keeps the sixfold
            // enlargement to 1632 across.
            ok &= savePng(strip.cropped(0, 0, std::min(strip.width(), 4 * 68), 68).scaledUp(6),
                          dir / "workers" / (d->name + "_detail_x6.png"));
            // The strip is moved away here, so both files made from it have to be written before.
            cells.push_back({d->name, std::move(strip)});
        }
        if (!cells.empty()) ok &= savePng(grid(cells, 1, font, pal::Stone1, true).scaledUp(2), dir / "workers_x2.png");
    }
    // Skill icons: a worker's five skills on a row, buyable then bought,
    // then the lock that stands in for both.
    {
        std::vector<Cell> cells;
        for (const TextureDef* d : inGroup(table, TextureGroup::Skill)) {
            if (d->frames == 0) continue;
            qp::Bitmap pair(52, 24);
            pair.blendBlit(region(atlas, frameName(d->name, 0)), 0, 0);
            pair.blendBlit(region(atlas, frameName(d->name, 1)), 27, 0);
            // Keeps the part after the last underscore. Without one, find_last_of gives npos, and
            // npos + 1 wraps to 0, so the whole name stays.
            cells.push_back({d->name.substr(d->name.find_last_of('_') + 1), std::move(pair)});
        }
        cells.push_back({"lock", region(atlas, "icon_skillLock")});
        ok &= savePng(grid(cells, 5, font, pal::Bark1, true).scaledUp(3), dir / "skills_x3.png");
    }
    // Active skills: cooling, then ready.
    {
        std::vector<Cell> cells;
        for (const TextureDef* d : inGroup(table, TextureGroup::ActiveSkill)) {
            qp::Bitmap pair(64, 30);
            pair.blendBlit(region(atlas, frameName(d->name, 0)), 0, 0);
            pair.blendBlit(region(atlas, frameName(d->name, 1)), 34, 0);
            cells.push_back({d->name, std::move(pair)});
        }
        ok &= savePng(grid(cells, 4, font, pal::Stone1, true).scaledUp(4), dir / "active_skills_x4.png");
    }
    // Artifacts as the stash shows them, and every card back's frames.
    {
        std::vector<Cell> cells;
        for (const TableRecord& r : tables.collectibles()) cells.push_back({r.text("id"), cardTile(atlas, font, r, 0)});
        ok &= savePng(grid(cells, 7, font, pal::Bark1, true).scaledUp(3), dir / "artifacts_x3.png");
        std::vector<Cell> pictures;
        for (const TextureDef* d : inGroup(table, TextureGroup::Artifact)) pictures.push_back({"", region(atlas, d->name)});
        ok &= savePng(grid(pictures, 8, font, pal::Sky0, false).scaledUp(6), dir / "artifact_pictures_x6.png");
        std::vector<Cell> backs;
        const auto grades = inGroup(table, TextureGroup::CardBack);
        for (const TextureDef* d : grades)
            for (int f = 0; f < d->frames; ++f) backs.push_back({"", region(atlas, frameName(d->name, f))});
        // As many columns as the first grade has frames, so each grade fills one row as long as
        // all have the same count. An empty list or a first grade without frames still gives 1,
        // because grid divides by it.
        const int cols = grades.empty() ? 1 : std::max(1, grades[0]->frames);
        ok &= savePng(grid(backs, cols, font, pal::Bark1, false).scaledUp(3), dir / "card_backs_x3.png");
    }
    // Achievements and the found things.
    for (auto [group, file, zoom] : {std::tuple{TextureGroup::Achievement, "achievements_x3.png", 3},
                                     std::tuple{TextureGroup::Treasure, "treasure_x4.png", 4}}) {
        std::vector<Cell> cells;
        for (const TextureDef* d : inGroup(table, group)) {
            // Achievement names differ only at the end ("icon_Ach01_Depth03").
            const auto cut = group == TextureGroup::Achievement ? d->name.find_last_of('_') : std::string::npos;
            // Shortens icon_Ach01_Depth03 to Depth03. For the treasures cut is npos, and the whole
            // name stays.
            cells.push_back({cut == std::string::npos ? d->name : d->name.substr(cut + 1), region(atlas, d->name)});
        }
        ok &= savePng(grid(cells, 6, font, pal::Bark1, true).scaledUp(zoom), dir / file);
    }
    return ok;
}

bool writePreviews(const fs::path& dir, const AtlasPacker& atlas, const PixelFont& font, const qp::Bitmap& startup,
                   const std::vector<TextureDef>& table, const DataTables& tables) {
    fs::create_directories(dir);
    const auto* used = &atlas.sheet();
    // The sheet may be larger than what was packed on it, so the far corner of all regions is
    // found first and the copy is cropped there, plus a margin of 2 pixels.
    int right = 0, bottom = 0;
    for (const auto& r : atlas.regions()) {
        right = std::max(right, r.x + r.width + 2);
        bottom = std::max(bottom, r.y + r.height + 2);
    }
    bool ok = savePng(onBackdrop(used->cropped(0, 0, right, bottom), pal::Stone1).scaledUp(2), dir / "atlas_x2.png");
    // A contact sheet of the interface's textures (the tables' pictures have
    // sheets of their own), enlarged, labelled, on two backdrops.
    const int cellW = 330, cellH = 330, cols = 5;
    std::vector<const AtlasRegion*> shown;
    for (const TextureDef* d : inGroup(table, TextureGroup::Interface)) {
        // An animated texture is stored only under its frame names, so frame 0 stands for it.
        // Names the atlas does not hold are left out.
        const std::string first = d->frames ? frameName(d->name, 0) : d->name;
        if (const AtlasRegion* r = atlas.find(first)) shown.push_back(r);
    }
    qp::Bitmap contact(cols * cellW, int((shown.size() + cols - 1) / cols) * cellH, pal::Stone1);
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& r = *shown[i];
        const int cx = int(i % cols) * cellW, cy = int(i / cols) * cellH;
        contact.fillRect(cx + cellW / 2, cy, cellW / 2, cellH, pal::Cream1);
        // The largest whole zoom up to 8 that fits between the margins and under the title: a 64 x
        // 64 picture allows 320 / 64 = 5 across but 296 / 64 = 4 down, so 4. A picture larger than
        // the cell gives 0, which is raised to 1.
        const int zoom = std::max(1, std::min({8, (cellW - 10) / r.width, (cellH - 34) / r.height}));
        const qp::Bitmap big = atlas.sheet().cropped(r.x, r.y, r.width, r.height).scaledUp(zoom);
        contact.blendBlit(big, cx + (cellW - big.width()) / 2, cy + 24 + (cellH - 24 - big.height()) / 2);
        font.drawText(contact, cx + 4, cy + 4, r.name, 1, pal::White);
    }
    ok &= savePng(contact, dir / "textures.png");
    ok &= writeTablePreviews(dir, atlas, font, table, tables);
    ok &= savePng(mockDialog(atlas, font).scaledUp(3), dir / "mock_dialog_x3.png");
    ok &= savePng(frameStrip(atlas, "demo_Miner", 6, pal::Sky3).scaledUp(8), dir / "miner_x8.png");
    ok &= savePng(frameStrip(atlas, "SparklingEffect", 8, pal::Night).scaledUp(5), dir / "sparkle_x5.png");
    ok &= savePng(startup.scaledUp(2), dir / "startup_x2.png");
    qp::Bitmap sample(300, 120, pal::Cream1);
    sample.fillRect(0, 60, 300, 60, pal::Sky1);
    // Characters outside ASCII are written as UTF-8 bytes, so the text does not depend on the
    // encoding the source is read in.
    const char* lines = "QUARVEL: dig to 12,345 m!\nGold 1.25K  x2  50% (c) \xC2\xA9\n\xC3\xA9\xC3\xA0\xC3\xBC\xC3\xB1 \xC3\x89\xC3\x84\xC3\x96 \xC3\x9F \xC2\xB0 \xC3\x97 \xE2\x80\xA2 {}[]<>";
    font.drawText(sample, 4, 4, lines, 1, pal::White);
    font.drawText(sample, 4, 40, "THE QUICK BROWN FOX jumps", 1, pal::Gold2);
    font.drawText(sample, 4, 64, "SHOP  CANCEL  Tap\nHere!!", 2, pal::White);
    font.drawText(sample, 200, 88, "pqgjy", 2, pal::Red2);
    ok &= savePng(sample.scaledUp(3), dir / "font_sample_x3.png");
    // Every glyph in a grid, to check each one.
    const auto& glyphs = font.glyphs();
    // Sixteen cells of 12 x 16 to a row, the row count rounded up. The name hides the function
    // grid from here to the end of the scope.
    qp::Bitmap grid(16 * 12, int((glyphs.size() + 15) / 16) * 16, pal::Stone2);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        std::string utf8;
        // Turns the glyph's code point back into UTF-8 for drawText: 0xE9 becomes C3 A9, 0x2022
        // becomes E2 80 A2. Three bytes reach up to 0xFFFF, so glyph ids must stay within that.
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

// Runs the whole build in order: tables, atlas, font file, start-up picture, sounds, music, then
// previews. Returns 2 for wrong arguments and 1 when a step reports failure through ok or ends the
// run early. Once the atlas is packed, errors are collected in ok and the remaining steps still
// run.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarvel-assetgen OUTDIR [--preview] [--tables DIR]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path out = argv[1];
    bool preview = false;
    std::string tableDir = QUARVEL_TABLE_SOURCE_DIR;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--preview") {
            preview = true;
        } else if (arg == "--tables" && i + 1 < argc) {
            // Takes the next argument as the value, and the extra step keeps the loop from reading
            // it as a switch. A --tables at the very end has no value and is refused as an unknown
            // argument.
            tableDir = argv[++i];
        } else {
            std::fprintf(stderr, "quarvel-assetgen: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    std::error_code ec;
    // Creating the subfolders also creates OUTDIR, which the writers below need in place. The
    // error_code form reports a failure instead of throwing.
    fs::create_directories(out / "sounds", ec);
    fs::create_directories(out / "music", ec);
    if (ec) {
        std::fprintf(stderr, "quarvel-assetgen: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }

    // A table that does not read leaves its pictures out; the atlas tests
    // then name every missing one.
    DataTables tables;
    std::string tableErr;
    if (!tables.load(tableDir, &tableErr)) std::fprintf(stderr, "quarvel-assetgen: %s", tableErr.c_str());
    const std::vector<TextureDef> table = textureTable(tables);

    // Textures and the font's sheet share one atlas.
    AtlasPacker atlas(2);
    // All pictures, the font's sheet among them, have to be added before pack, since the sheet and
    // its XML are read from the packed result.
    for (const TextureDef& def : table) {
        if (def.frames == 0) {
            // No frames means a still picture, stored under its plain name and drawn as frame 0 of
            // 1. An animated one is stored once per frame under frameName.
            atlas.add(def.name, def.draw(0, 1));
        } else {
            for (int f = 0; f < def.frames; ++f) atlas.add(frameName(def.name, f), def.draw(f, def.frames));
        }
    }
    const PixelFont font;
    atlas.add("PixelFont", font.sheet());
    std::string err;
    // The texture files and previews all depend on the packed sheet, so a failure here ends the
    // run instead of only clearing ok.
    if (!atlas.pack({1024, 2048}, &err)) {
        std::fprintf(stderr, "quarvel-assetgen: %s\n", err.c_str());
        return 1;
    }
    bool ok = savePng(atlas.sheet(), out / "textureatlas.png");
    // Both XML files are given the name of the picture saved just above, so the three must change
    // together.
    ok &= writeText(out / "textureatlasXML.xml", atlas.toXml("textureatlas.png"));
    ok &= writeText(out / "PixelFont.fnt", font.toFntXml("textureatlas.png"));
    std::string names;
    for (const auto& n : textureNames(table)) names += n + "\n";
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
        // A new track for each song, so nothing carries over from the one before. The file is
        // written only when the song rendered, and either failure reaches the same message through
        // err.
        Synth track(0);
        if (!renderSong(song, track, &err) ||
            !track.writeWav((out / "music" / (std::string(song.file) + ".wav")).string(), &err)) {
            std::fprintf(stderr, "quarvel-assetgen: %s\n", err.c_str());
            ok = false;
        }
    }
    // Comes last, since it shows the finished atlas, font and start-up picture.
    if (preview) ok &= writePreviews(out / "preview", atlas, font, startup, table, tables);

    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("quarvel-assetgen: %zu textures in a %dx%d atlas, %zu glyphs, %zu sounds, %zu tracks (%.2f s)\n",
                atlas.regions().size(), atlas.sheet().width(), atlas.sheet().height(), font.glyphs().size(),
                soundEffects().size(), songs().size(), secs);
    return ok ? 0 : 1;
}
