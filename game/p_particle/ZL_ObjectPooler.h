#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ZL_Particle;
class ZL_CustomImage;
class ZL_CustomSprite;

// Static pools that let frequent effects reuse display objects instead of
// making new ones: debris particles, the mole rat's hole images and the
// stash's artifact cards (one pool per collectible id). Every pool is last
// in, first out and unbounded, and is shared by every game state; it only
// grows to the most objects that were in use at one time.
class ZL_ObjectPooler {
public:
    // The particle saved last, or null when the pool is empty.
    static std::shared_ptr<ZL_Particle> getCoinParticle();
    static void saveCoinParticle(std::shared_ptr<ZL_Particle> particle);

    static std::shared_ptr<ZL_CustomImage> getBlackHole();
    static void saveBlackHole(std::shared_ptr<ZL_CustomImage> image);

    // The card saved last under this id, with its animated grade background
    // (its child "bgImage") back on the animation clock and playing; null
    // when none was saved under the id.
    static std::shared_ptr<ZL_CustomSprite> getCollectible(const std::string& id);
    // Stops the card's "bgImage" animation, takes it off the animation
    // clock and the card out of its parent, and keeps the card under the id.
    static void saveCollectible(std::shared_ptr<ZL_CustomSprite> sprite, const std::string& id);

    static std::size_t numCoinParticles() { return m_coinParticles.size(); }
    static std::size_t numBlackHoles() { return m_blackHoles.size(); }
    static std::size_t numCollectibles(const std::string& id);

    // Empties every pool. The game never does; tests share the statics.
    static void reset();

    // The name of a card's animated grade background.
    inline static const std::string BG_IMAGE = "bgImage";

private:
    inline static std::vector<std::shared_ptr<ZL_Particle>> m_coinParticles;
    inline static std::vector<std::shared_ptr<ZL_CustomImage>> m_blackHoles;
    inline static std::map<std::string, std::vector<std::shared_ptr<ZL_CustomSprite>>> m_collectibles;
};
