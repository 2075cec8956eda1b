#pragma once
#include <memory>
#include <vector>

#include "p_engine/p_interface/ZL_UpdaterInterface.h"
#include "p_particle/ZL_Particle.h"

// Steps the live particles once per frame and drops the dead ones.
class ZL_Updater : public ZL_UpdaterInterface {
public:
    static ZL_Updater& getInstance();

    void init() override;
    // From the last particle to the first, so one that dies is removed in
    // place without skipping or repeating another.
    void update(int elapsedTime) override;

    // Appended to by the particle spawner; only update() removes entries.
    std::vector<std::shared_ptr<ZL_Particle>> particles;
};
