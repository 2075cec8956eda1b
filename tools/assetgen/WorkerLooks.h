#pragma once
#include "assetgen/PixelCanvas.h"

// One function per worker look: draws the frame (0 .. kWorkerFrames - 1) of
// the building loop at phase t = frame / kWorkerFrames onto an empty slot.
namespace assetgen::art::looks {

// Animals (AnimalWorkers.cpp).
void moleRats(PixelCanvas& c, int frame, double t);
void dog(PixelCanvas& c, int frame, double t);
void badger(PixelCanvas& c, int frame, double t);
void armadillo(PixelCanvas& c, int frame, double t);
void giantMole(PixelCanvas& c, int frame, double t);
void earthWyrm(PixelCanvas& c, int frame, double t);

// People (FolkWorkers.cpp).
void digger(PixelCanvas& c, int frame, double t);
void prospector(PixelCanvas& c, int frame, double t);
void strongman(PixelCanvas& c, int frame, double t);
void goldPanner(PixelCanvas& c, int frame, double t);
void geologist(PixelCanvas& c, int frame, double t);
void dwarfClan(PixelCanvas& c, int frame, double t);
void dynamiteCrew(PixelCanvas& c, int frame, double t);

// Machines (MachineWorkers.cpp).
void pneumaticDrill(PixelCanvas& c, int frame, double t);
void mineCart(PixelCanvas& c, int frame, double t);
void steamShovel(PixelCanvas& c, int frame, double t);
void drillingRig(PixelCanvas& c, int frame, double t);
void bucketWheel(PixelCanvas& c, int frame, double t);
void tunnelBorer(PixelCanvas& c, int frame, double t);
void laserDrill(PixelCanvas& c, int frame, double t);
void clockworkGolem(PixelCanvas& c, int frame, double t);

}  // namespace assetgen::art::looks
