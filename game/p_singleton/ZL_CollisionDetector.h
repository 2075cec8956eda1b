#pragma once
#include "p_engine/p_interface/ZL_UpdaterInterface.h"

// Fills the world's second per-frame slot; this game detects no collisions.
class ZL_CollisionDetector : public ZL_UpdaterInterface {
public:
    void init() override {}
    void update(int) override {}
};
