#pragma once
#include <memory>
#include <string>

#include "qp/sound/SoundSystem.h"

namespace qp {

// Makes the system the process-wide one (SoundSystem::current()) and routes
// the platform's own sound users to it: timeline clips play their frame
// sounds by name, once, at full volume. Null uninstalls both.
void installSoundSystem(std::shared_ptr<SoundSystem> system);

// The mixer a run should use: the virtual one when the setting
// "sound.virtual" says so, which it does by default for a headless run;
// SDL_mixer otherwise.
std::shared_ptr<SoundSystem> createSoundSystem(bool headless);

// Loads <assetDir>/sounds/*.wav as effects and <assetDir>/music/*.wav as
// music, each under its file name without the extension. Every file is
// tried; false with the first failure's message when a file or either
// folder cannot be read.
bool loadSoundAssets(SoundSystem& system, const std::string& assetDir, std::string* error);

}  // namespace qp
