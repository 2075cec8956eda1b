#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "p_particle/ZL_Particle.h"
#include "p_util/ZL_Vec2.h"

namespace qp {
class Image;
class Sprite;
}  // namespace qp

// A piece of rock debris that bursts upward from a tap and falls under
// gravity for three seconds of unpaused time, then goes back to the debris
// pool of ZL_ObjectPooler (made and reused by ZL_ParticleGenerator).
//
// Its picture ("objParticleRock01" or "objParticleRock02") is picked once,
// at construction, and kept through every reuse; a reuse only moves the
// image, re-parents it and draws a new direction and speed. A new particle
// flies at 300 to 499 design pixels a second, a reused one at 300 to 799.
class ZL_ParticleCoin : public ZL_Particle {
public:
    static constexpr int32_t GRAVITY = 1000;  // design pixels per second squared
    static constexpr int32_t INITIAL_SPEED = 300;
    static constexpr int32_t LIFE = 3000;  // ms

    // layerNum 0: on ZL_Static::layerParticleInGame; any other value: on
    // ZL_Static::layerParticle, above the panels.
    ZL_ParticleCoin(double posX, double posY, int32_t layerNum = 0);

    void reset(double posX, double posY, int32_t layerNum = 0) override;
    void init() override;
    void update(int elapsedTime) override;
    // Takes the image off its layer and puts the particle into the debris
    // pool (once, however often it is called).
    void destroy() override;

    const std::shared_ptr<qp::Image>& image() const { return m_image; }
    const std::string& textureName() const { return m_textureName; }
    const ZL_Vec2& direction() const { return m_direction; }
    int32_t speed() const { return m_speed; }
    // Screen pixels per second.
    const ZL_Vec2& velocity() const { return m_velocity; }
    int32_t counter() const { return m_counter; }
    int32_t layerNum() const { return m_layerNum; }

    // The layer a layer number puts debris on.
    static qp::Sprite& layerFor(int32_t layerNum);

private:
    // Up, at most 45 degrees from the vertical to either side.
    void pickDirection();
    void placeImage();

    std::shared_ptr<qp::Image> m_image;
    std::string m_textureName;
    int32_t m_gravity = GRAVITY;
    ZL_Vec2 m_direction;
    int32_t m_speed = INITIAL_SPEED;
    ZL_Vec2 m_velocity;
    int32_t m_life = LIFE;
    int32_t m_counter = 0;
    int32_t m_layerNum = 0;
    bool m_pooled = false;
};
