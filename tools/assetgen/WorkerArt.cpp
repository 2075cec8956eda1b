#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"
#include "assetgen/WorkerKit.h"
#include "assetgen/WorkerLooks.h"

// The workers' building animations: each worker digs, drills or hauls in a
// loop on its 64x64 slot. The slot's own ground tile lies under the picture,
// so a worker stands on the bottom rows and throws its dirt about there.
namespace assetgen::art {

namespace {

using std::numbers::pi;
using namespace kit;

// ------------------------------------------------- the fallback: a drill rig

void rig(PixelCanvas& c, int frame, double t, int number) {
    // A derrick with a drill string that drives down and lifts: every
    // unknown worker gets one, coloured by its number.
    const Ramp paint = rampOf(number);
    const double stroke = 0.5 - 0.5 * std::cos(t * 2 * pi);
    PixelCanvas tower(kSlot, kSlot);
    for (int y = 10; y < 58; y += 8) {
        const double half = 6 + (y - 10) * 0.25;
        tower.line(int(32 - half), y, int(32 + half), y + 8, paint.mid);
        tower.line(int(32 + half), y, int(32 - half), y + 8, paint.mid);
    }
    tower.thickLine(26, 8, 18, 58, 2, paint.mid);
    tower.thickLine(38, 8, 46, 58, 2, paint.mid);
    tower.rect(24, 6, 16, 3, paint.dark);
    stackOutlined(c, tower);
    PixelCanvas string(kSlot, kSlot);
    string.rect(30, 9, 4, int(18 + stroke * 14), pal::Stone3);
    string.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    string.rect(27, int(24 + stroke * 14), 10, 5, pal::Gold2);
    string.shade(pal::Gold2, pal::Gold3, pal::Gold1);
    stackOutlined(c, string);
    PixelCanvas engine(kSlot, kSlot);
    engine.rect(6, 48, 14, 11, paint.dark);
    engine.shade(paint.dark, paint.mid, pal::Ink);
    stackOutlined(c, engine);
    puff(c, 10, 44, t, 0x516 + number);
    if (stroke > 0.8) spray(c, 32, 57, (frame % 4) / 4.0, 1, 4, 0x517);
}

using Draw = void (*)(PixelCanvas&, int, double);

const std::map<std::string, Draw>& lookTable() {
    static const std::map<std::string, Draw> m = {
        {"MoleRats", looks::moleRats},
        {"Digger", looks::digger},
        {"Dog", looks::dog},
        {"Prospector", looks::prospector},
        {"Badger", looks::badger},
        {"Strongman", looks::strongman},
        {"PneumaticDrill", looks::pneumaticDrill},
        {"MineCart", looks::mineCart},
        {"GoldPanner", looks::goldPanner},
        {"SteamShovel", looks::steamShovel},
        {"Armadillo", looks::armadillo},
        {"DynamiteCrew", looks::dynamiteCrew},
        {"DrillingRig", looks::drillingRig},
        {"Geologist", looks::geologist},
        {"BucketWheel", looks::bucketWheel},
        {"DwarfClan", looks::dwarfClan},
        {"TunnelBorer", looks::tunnelBorer},
        {"GiantMole", looks::giantMole},
        {"LaserDrill", looks::laserDrill},
        {"ClockworkGolem", looks::clockworkGolem},
        {"EarthWyrm", looks::earthWyrm},
    };
    return m;
}

}  // namespace

int workerFrames() { return kWorkerFrames; }

qp::Bitmap worker(const std::string& look, int number, int frame, int frames) {
    PixelCanvas c(kSlot, kSlot);
    const double t = frames > 0 ? double(frame) / frames : 0.0;
    const auto& m = lookTable();
    const auto it = m.find(look);
    if (it != m.end()) {
        it->second(c, frame, t);
    } else {
        if (frame == 0) std::fprintf(stderr, "quarvel-assetgen: no drawing for the worker \"%s\", drawing a rig\n", look.c_str());
        rig(c, frame, t, number);
    }
    return c.take();
}

}  // namespace assetgen::art
