#pragma once

// A per-frame service of the world: the particle updater and the collision
// detector fill its two slots.
class ZL_UpdaterInterface {
public:
    virtual ~ZL_UpdaterInterface() = default;
    virtual void init() = 0;
    virtual void update(int elapsedTime) = 0;
};
