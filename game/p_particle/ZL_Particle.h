#pragma once

// What the particle updater needs of a live particle. Pooled particles
// return themselves to their pool in destroy().
class ZL_Particle {
public:
    virtual ~ZL_Particle() = default;
    virtual void update(int elapsedTime) = 0;
    virtual bool isDead() const = 0;
    virtual void destroy() = 0;
};
