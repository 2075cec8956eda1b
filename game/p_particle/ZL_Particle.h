#pragma once
#include <cstdint>
#include <memory>

#include "qp/core/Geom.h"

// Base of every particle. The particle updater steps it once a frame and,
// once isDead() turns true after a step, destroys it and drops it from its
// list; pooled particles return themselves to their pool in destroy().
//
// A particle is made from a screen point; a subclass finishes its own
// set-up in its constructor (a base constructor cannot reach the
// subclass's init()), so its fields are in place before the set-up runs.
class ZL_Particle : public std::enable_shared_from_this<ZL_Particle> {
public:
    ZL_Particle() = default;
    ZL_Particle(double posX, double posY) : position{posX, posY} {}
    virtual ~ZL_Particle() = default;
    ZL_Particle(const ZL_Particle&) = delete;
    ZL_Particle& operator=(const ZL_Particle&) = delete;

    // Brings a used particle back to life at a new point.
    virtual void reset(double posX, double posY, int32_t layerNum = 0) { m_isDead = false; }
    virtual void init() {}
    virtual void update(int elapsedTime) {}
    virtual bool isDead() const { return m_isDead; }
    virtual void destroy() {}

    // Screen pixels, y growing downward.
    qp::Point position;

protected:
    bool m_isDead = false;
};
