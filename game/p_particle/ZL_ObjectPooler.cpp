/*
 * Lends out used display objects and takes them back, so that effects need not build new ones.
 * Each save pushes onto a static list and each get pops from its end, with ownership passing to
 * the caller. A get on an empty pool returns null, and the caller then has to make the object
 * itself.
 */
#include "p_particle/ZL_ObjectPooler.h"

#include "p_particle/ZL_Particle.h"
#include "p_util/ZL_CustomImage.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/anim/Juggler.h"
#include "qp/display/MovieClip.h"

namespace {

template <class T>
std::shared_ptr<T> popLast(std::vector<std::shared_ptr<T>>& pool) {
    if (pool.empty()) return nullptr;
    std::shared_ptr<T> last = std::move(pool.back());
    pool.pop_back();
    return last;
}

// Null when the card has no such child or the child is not a MovieClip; the callers then leave the
// clock alone.
qp::MovieClip* backgroundClip(const ZL_CustomSprite& card) {
    return dynamic_cast<qp::MovieClip*>(card.getChildByName(ZL_ObjectPooler::BG_IMAGE));
}

}  // namespace

std::shared_ptr<ZL_Particle> ZL_ObjectPooler::getCoinParticle() { return popLast(m_coinParticles); }

void ZL_ObjectPooler::saveCoinParticle(std::shared_ptr<ZL_Particle> particle) {
    if (particle) m_coinParticles.push_back(std::move(particle));
}

std::shared_ptr<ZL_CustomImage> ZL_ObjectPooler::getBlackHole() { return popLast(m_blackHoles); }

void ZL_ObjectPooler::saveBlackHole(std::shared_ptr<ZL_CustomImage> image) {
    if (image) m_blackHoles.push_back(std::move(image));
}

std::shared_ptr<ZL_CustomSprite> ZL_ObjectPooler::getCollectible(const std::string& id) {
    // Looked up with find, since indexing the map would add an empty pool for every id asked
    // about.
    auto it = m_collectibles.find(id);
    if (it == m_collectibles.end()) return nullptr;
    std::shared_ptr<ZL_CustomSprite> card = popLast(it->second);
    if (!card) return nullptr;
    if (qp::MovieClip* clip = backgroundClip(*card)) {
        qp::defaultJuggler().add(clip->sharedAs<qp::MovieClip>());
        clip->play();
    }
    return card;
}

void ZL_ObjectPooler::saveCollectible(std::shared_ptr<ZL_CustomSprite> sprite, const std::string& id) {
    if (!sprite) return;
    if (qp::MovieClip* clip = backgroundClip(*sprite)) {
        clip->stop();
        // A pooled card is still alive, so its clip would go on being advanced if it stayed on the
        // juggler.
        qp::defaultJuggler().remove(clip);
    }
    sprite->removeFromParent();
    m_collectibles[id].push_back(std::move(sprite));
}

std::size_t ZL_ObjectPooler::numCollectibles(const std::string& id) {
    auto it = m_collectibles.find(id);
    return it == m_collectibles.end() ? 0 : it->second.size();
}

void ZL_ObjectPooler::reset() {
    m_coinParticles.clear();
    m_blackHoles.clear();
    m_collectibles.clear();
}
