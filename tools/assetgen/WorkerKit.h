#pragma once
#include <cstdint>
#include <functional>

#include "assetgen/Art.h"
#include "assetgen/PixelCanvas.h"

// Parts the workers' building animations share: the ground they throw up,
// smoke and sparks, a standing figure, tools and machine pieces. Every piece
// draws in the house style (flat fill, top-left shading, ink outline).
namespace assetgen::art::kit {

constexpr int kSlot = 64;
// Frames of every building loop: two thirds of a second at 12 frames a second.
constexpr int kWorkerFrames = 8;
// The row the workers stand on.
constexpr int kGround = 60;

// A heap of dug earth, its foot on baseY.
void mound(PixelCanvas& c, double cx, double baseY, double rx, double ry, const Ramp& earth);
// A burrow seen from the side: dark mouth, lit rim.
void hole(PixelCanvas& c, double cx, double cy, double rx, double ry);
// Clods thrown from (x, y) toward dir (-1 left, 1 right) in arcs; t is the
// loop's phase, each clod its own share of it.
void spray(PixelCanvas& c, double x, double y, double t, int dir, int clods, uint64_t seed);
// Smoke puffs rising from a stack at (x, y).
void puff(PixelCanvas& c, double x, double y, double t, uint64_t seed);
// Sparks off a cutting point.
void sparks(PixelCanvas& c, double x, double y, int frame);
// A worker's paint by its number, for machines that have no colours of their own.
Ramp rampOf(int number);

// Flat fill shaded in two steps: a lit rim on the top left, a dark rim on
// the bottom right and a dithered band inside it.
void softShade(PixelCanvas& c, uint32_t base, const Ramp& r);
// Everything at or below row y0 cleared (a thing half sunk in the ground).
void clearBelow(PixelCanvas& c, int y0);

enum class Hat { None, Cap, Helmet, HardHat, Pointed, Goggles, WideBrim, Straw };

// A person standing at x with the feet on the ground, facing right.
struct Figure {
    double x = 32;
    int lean = 0;
    Ramp skin{0, 0, 0};
    Ramp shirt{0, 0, 0};
    Ramp pants{0, 0, 0};
    Hat hat = Hat::None;
    Ramp hatColour{0, 0, 0};
    bool beard = false;
    bool moustache = false;
    uint32_t beardColour = 0;
    bool stripes = false;  // a striped vest over the shirt
    int girth = 0;         // extra width of the chest, for the strong
};

// Hands: both on one tool, the first at the grip (hand1) and the second
// further along it.
struct ArmPose {
    double hand1x, hand1y, hand2x, hand2y;
    double toolAngle;  // degrees, y down; 0 points right
    int lean;
};

// Draws the back arm, legs, body and head, then the tool (drawn by the
// callback into its own layer and outlined), then the front arm over it.
// With hand2x set the back arm goes there, else along the tool.
void drawFigure(PixelCanvas& c, const Figure& f, const std::function<void(PixelCanvas&)>& tool, const ArmPose& pose);

void shovelTool(PixelCanvas& c, double gx, double gy, double angle, double length, const Ramp& metal);

// Machine pieces.
void wheel(PixelCanvas& c, double cx, double cy, double r, double turn, const Ramp& rim);
void tracks(PixelCanvas& c, int x, int y, int w, int h, int frame);
void box(PixelCanvas& c, int x, int y, int w, int h, const Ramp& paint);
// A toothed gear turned by `turn` radians, with a hole in the hub.
void gear(PixelCanvas& c, double cx, double cy, double r, int teeth, double turn, const Ramp& metal);

}  // namespace assetgen::art::kit
