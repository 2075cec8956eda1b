#include "qp/sound/SoundSystem.h"

#include <utility>

namespace qp {

namespace {
std::shared_ptr<SoundSystem>& installed() {
    static std::shared_ptr<SoundSystem> s;
    return s;
}
}  // namespace

SoundSystem* SoundSystem::current() { return installed().get(); }

void SoundSystem::install(std::shared_ptr<SoundSystem> system) {
    // The old system is released after the new one is in place, so code its
    // destructor runs never sees a half-installed state.
    std::shared_ptr<SoundSystem> old = std::exchange(installed(), std::move(system));
    old.reset();
}

}  // namespace qp
