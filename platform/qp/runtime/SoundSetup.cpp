/*
 * Chooses, installs and fills the sound system. createSoundSystem picks the implementation from
 * the settings, installSoundSystem makes it current and connects timeline clips to it, and
 * loadSoundAssets loads the wave files into whichever system it is handed.
 */
#include "qp/runtime/SoundSetup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "qp/overlay/TimelineClip.h"
#include "qp/runtime/Settings.h"
#include "qp/sound/SdlMixerSoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"

namespace qp {

namespace fs = std::filesystem;

void installSoundSystem(std::shared_ptr<SoundSystem> system) {
    // Noted before the move below, which leaves system null.
    const bool any = system != nullptr;
    SoundSystem::install(std::move(system));
    if (!any) {
        TimelineClip::setSoundPlayer(nullptr);
        return;
    }
    // Looked up at each sound, so a later install() takes over without
    // another call here.
    TimelineClip::setSoundPlayer([](const std::string& name) {
        if (SoundSystem* s = SoundSystem::current()) s->play(name, 1.0, 1);
    });
}

std::shared_ptr<SoundSystem> createSoundSystem(bool headless) {
    // The headless flag is only the default, so the setting can override it either way.
    if (settings().getBool("sound.virtual", headless)) return std::make_shared<VirtualSoundSystem>();
    return std::make_shared<SdlMixerSoundSystem>();
}

namespace {

bool loadFolder(SoundSystem& system, const fs::path& dir, SoundKind kind, std::string* error) {
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code overloads report through ec instead of throwing, and a failure part way ends
    // the loop and is caught below. The extension match is case-sensitive, so "A.WAV" is skipped.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".wav") files.push_back(it->path());
    if (ec) {
        if (error) *error = "cannot read " + dir.string() + ": " + ec.message();
        return false;
    }
    // Listing order is the file system's; loading in name order keeps runs alike.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& f : files) {
        std::string err;
        if (!system.loadSound(f.stem().string(), f.string(), &err, kind)) {
            // Only the first failure is kept; later files are still tried.
            if (ok && error) *error = err;
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool loadSoundAssets(SoundSystem& system, const std::string& assetDir, std::string* error) {
    std::string musicError;
    bool effects = loadFolder(system, fs::path(assetDir) / "sounds", SoundKind::Effect, error);
    // When the effects have already failed, error holds their message, so the music's goes to a
    // scratch string.
    bool music = loadFolder(system, fs::path(assetDir) / "music", SoundKind::Music, effects ? error : &musicError);
    return effects && music;
}

}  // namespace qp
