/*
 * Steps a process-wide particle list, created empty on first use and never freed.
 */
#include "p_singleton/ZL_Updater.h"

ZL_Updater& ZL_Updater::getInstance() {
    static ZL_Updater* instance = [] {
        auto* u = new ZL_Updater();
        u->init();
        return u;
    }();
    return *instance;
}

void ZL_Updater::init() { particles.clear(); }

void ZL_Updater::update(int elapsedTime) {
    for (int i = static_cast<int>(particles.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(particles.size())) continue;  // a destroy() shortened the list
        // The copied pointer keeps the particle alive through its own removal, and stays valid if
        // the list grows meanwhile.
        std::shared_ptr<ZL_Particle> p = particles[static_cast<size_t>(i)];
        p->update(elapsedTime);
        if (p->isDead()) {
            p->destroy();
            particles.erase(particles.begin() + i);
        }
    }
}
