#pragma once
#include <cstdint>
#include <string>

#include "qp/image/Bitmap.h"

namespace assetgen {

class ColourKey;
class PixelCanvas;

// The drawing functions behind the texture table. Each returns one finished
// texture; frame functions take a 0-based frame and the frame count.
namespace art {

// Nine-slice panels and button skins.
qp::Bitmap dialogPanel();
qp::Bitmap buttonWell();
enum class ButtonLook { Up, Down, Disabled };
qp::Bitmap button(ButtonLook look);

// Icons.
qp::Bitmap goldCoin();
qp::Bitmap diamond();
qp::Bitmap damagePerSecondIcon();
qp::Bitmap damagePerClickIcon();
qp::Bitmap backArrow();

// Effects and particles.
qp::Bitmap rock(int variant);
qp::Bitmap sparkle(int frame, int frames);

// Characters and ground.
qp::Bitmap miner(int frame, int frames);
qp::Bitmap dirtBand();
qp::Bitmap whiteQuad();

// Found things: the four chest kinds, a find of diamonds, the money sack a
// finished shift leaves and the coin of the floating gold labels.
enum class ChestKind { Bronze, Silver, Gold, Platinum };
qp::Bitmap treasureChest(ChestKind kind);
qp::Bitmap diamondPile();
qp::Bitmap moneySack();
qp::Bitmap smallCoin();

// A shading ramp of three palette colours, shadow to highlight.
struct Ramp {
    uint32_t dark, mid, light;
};

// The small pictures that icons are composed from: 16x16, outlined, each
// one idea (what a skill raises, what an achievement counts).
enum class Symbol {
    TapPower,      // damage per tap
    WorkPower,     // damage per second
    Cog,           // the workers' machinery, damage per second running hot
    Crew,          // every worker at once
    TapByWork,     // taps that grow with the workers' damage
    Drip,          // gold per second
    TapGold,       // gold from taps
    GoldStack,     // more gold gained
    Target,        // critical chance
    Burst,         // critical damage
    Chest,         // treasure chance
    Bolt,          // grants an active skill
    AutoTap,       // taps by itself
    Eye,           // sharp eyes: critical chance for a while
    Hammer,        // heavy taps for a while
    Twin,          // taps and workers together
    CoinRain,      // gold raining from taps
    Refresh,       // ends the cool-downs
    Depth,         // metres dug
    Diamond,       // diamonds
    Taps,          // taps counted
    FastTaps,      // taps in one second
    LevelUp,       // a worker's level
    Core,          // the Earth's centre reached
    Card,          // an artifact found
    CardUp,        // an artifact levelled
    Anvil,         // enhancing
    Combine,       // combining
    ThumbUp,       // liking a page
    Bird,          // following an account
    Unlock,        // every worker unlocked
};
qp::Bitmap symbol(Symbol s);

// Icons. A skill icon is a 24x24 tile in the buyable look (frame 1) or the
// bought look (frame 2); position 0..4 is the skill's place in its
// worker's list, a skill that grants an active skill carries a lightning
// badge. An active-skill icon is a 30x30 medallion, cooling (frame 1) or
// ready (frame 2). An achievement icon is a 36x36 medal of metal 0
// (bronze) to 4 (ruby) with the goal ("10K", "C") on a scroll; an empty
// label leaves the scroll off.
qp::Bitmap skillIcon(Symbol s, const Ramp& ramp, int position, bool grantsActive, bool bought);
qp::Bitmap skillLock();
qp::Bitmap activeSkillIcon(Symbol s, const Ramp& ramp, bool ready);
qp::Bitmap achievementIcon(Symbol s, int metal, const std::string& label);

// Artifacts: a 24x24 picture of the relic (its kind is the word in its
// texture name: "cardLamp01" is a lamp), and the 32x40 animated back of a
// card of grade 0 (F) to 6 (S).
qp::Bitmap artifactPicture(const std::string& kind);
qp::Bitmap cardBack(int grade, int frame, int frames);

// A worker's building animation on its 64x64 slot, workerFrames() frames
// long; the look is the word in its texture prefix ("B01MoleRats" ->
// "MoleRats"). An unknown word gets a drill rig painted by the number, and a
// warning, so a new row is never without a picture.
int workerFrames();
qp::Bitmap worker(const std::string& look, int number, int frame, int frames);

// Hand-pixelled patterns use this key: the palette's colours by letter.
const ColourKey& paletteKey();
// Outlines a part in ink and layers it onto the picture, so overlapping
// parts keep a line between them.
void stackOutlined(PixelCanvas& dst, PixelCanvas& part, int dx = 0, int dy = 0);
// A gold coin's face of radius r, rim lit from the top left, no outline.
void drawCoin(PixelCanvas& c, double cx, double cy, double r);

// Shared pieces. The pickaxe is drawn without outline, gripped at (gx, gy),
// its handle pointing along angle (radians, y down) for `length` pixels.
void drawPickaxe(PixelCanvas& c, double gx, double gy, double angle, double length);

}  // namespace art
}  // namespace assetgen
