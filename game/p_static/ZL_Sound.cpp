#include "p_static/ZL_Sound.h"

// Placeholder bodies until the sound service lands.
void ZL_Sound::playBackgroundMusic() {}
void ZL_Sound::update(int) {}
void ZL_Sound::playClickSfx() {}
void ZL_Sound::playDigSfx() {}
void ZL_Sound::playBuildSfx() {}
void ZL_Sound::playExplosionSfx() {}
void ZL_Sound::playPopupSfx() {}
void ZL_Sound::playCoinSfx() {}
void ZL_Sound::playBuySfx() {}
void ZL_Sound::playDeniedSfx() {}
void ZL_Sound::playEnchanceMoveSfx() {}
void ZL_Sound::playEnchanceMove2Sfx() {}
void ZL_Sound::playEnchanceCompleteSfx() {}
void ZL_Sound::playCringSfx() {}
void ZL_Sound::saveSfxVolume() {}
void ZL_Sound::loadSfxVolume() {}
void ZL_Sound::applyMusicTransform() {}
