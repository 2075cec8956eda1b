#include "p_static/ZL_Sound.h"

#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/sound/SoundSystem.h"

namespace {

// Two plays of a track before it fades and the next one starts.
constexpr int TRACK_LOOPS = 2;

const char* trackName(int choice) {
    // musicChoice is public; an index set from outside still names a track.
    int index = ((choice % ZL_Sound::TRACK_COUNT) + ZL_Sound::TRACK_COUNT) % ZL_Sound::TRACK_COUNT;
    return ZL_Sound::TRACK_NAMES[index];
}

}  // namespace

void ZL_Sound::playBackgroundMusic() {
    qp::SoundSystem* system = qp::SoundSystem::current();
    if (!system) return;
    if (musicChannel) musicChannel->stop();
    musicChannel.reset();
    // A restart begins a fresh rotation: a fade left from the stopped
    // playback would otherwise cut the new track short.
    m_fading = false;
    m_fadeElapsed = 0;
    musicChoice = qp::toInt32(qp::Random::next() * 10000) % TRACK_COUNT;
    musicTransform = std::make_shared<ZL_SoundTransform>(musicLevel);
    playTrackTwice(*system);
}

void ZL_Sound::playTrackTwice(qp::SoundSystem& system) {
    musicChannel = system.play(trackName(musicChoice), musicTransform->volume, TRACK_LOOPS);
    // No channel, no notice: the rotation rests until the music is started again.
    if (!musicChannel) return;
    std::weak_ptr<qp::SoundChannel> played = musicChannel;
    musicChannel->onComplete([played] {
        if (auto channel = played.lock()) onTrackPlayedTwice(channel.get());
    });
}

void ZL_Sound::onTrackPlayedTwice(qp::SoundChannel* channel) {
    // Only the rotation's own playback moves it on.
    if (!channel || channel != musicChannel.get()) return;
    channel->onComplete(nullptr);
    qp::SoundSystem* system = qp::SoundSystem::current();
    if (!system || !musicTransform) return;
    m_fading = true;
    m_fadeElapsed = 0;
    m_fadeStartVolume = musicLevel;
    m_fadeStep = m_fadeStartVolume / FADE_LENGTH;
    // The track's opening once more, faded out by update(); nobody listens
    // for its end, the fade's own end starts the next track.
    musicChannel = system->play(trackName(musicChoice), musicTransform->volume, 1);
}

void ZL_Sound::update(int elapsedTime) {
    if (!m_fading) return;
    qp::SoundSystem* system = qp::SoundSystem::current();
    if (!system || !musicTransform) return;
    m_fadeElapsed += elapsedTime;
    if (m_fadeElapsed >= FADE_LENGTH) {
        m_fading = false;
        m_fadeElapsed = 0;
        if (musicChannel) musicChannel->stop();
        musicChoice = (musicChoice + 1) % TRACK_COUNT;
        musicTransform->volume = musicLevel;
        playTrackTwice(*system);
        return;
    }
    // The player's level stays as set; only the playback's setting fades.
    musicTransform->volume = m_fadeStartVolume - m_fadeStep * m_fadeElapsed;
    applyMusicTransform();
}

void ZL_Sound::applyMusicTransform() {
    if (musicChannel && musicTransform) musicChannel->setVolume(musicTransform->volume);
}

void ZL_Sound::playEffect(const std::string& name) {
    qp::SoundSystem* system = qp::SoundSystem::current();
    if (!system || !sfxTransform) return;
    // Fire and forget: the system keeps the playback alive until it ends.
    system->play(name, sfxTransform->volume, 1);
}

void ZL_Sound::playClickSfx() { playEffect("click"); }

void ZL_Sound::playDigSfx() {
    if (!qp::SoundSystem::current()) return;
    playEffect(qp::toInt32(qp::Random::next() * 10000) % 2 == 0 ? "dig1" : "dig2");
}

void ZL_Sound::playBuildSfx() { playEffect("build"); }
void ZL_Sound::playExplosionSfx() { playEffect("explosion"); }
void ZL_Sound::playPopupSfx() { playEffect("popup"); }
void ZL_Sound::playCoinSfx() { playEffect("coin"); }
void ZL_Sound::playBuySfx() { playEffect("buy"); }
void ZL_Sound::playDeniedSfx() { playEffect("denied"); }
void ZL_Sound::playEnchanceMoveSfx() { playEffect("enchanceMove"); }
void ZL_Sound::playEnchanceMove2Sfx() { playEffect("enchanceMove2"); }
void ZL_Sound::playEnchanceCompleteSfx() { playEffect("enchanceComplete"); }
void ZL_Sound::playCringSfx() { playEffect("cring"); }

void ZL_Sound::saveSfxVolume() {
    m_savedSfxLevel = sfxLevel;
    sfxLevel = 0;
}

void ZL_Sound::loadSfxVolume() { sfxLevel = m_savedSfxLevel; }

void ZL_Sound::reset() {
    if (musicChannel) musicChannel->stop();
    musicChannel.reset();
    musicTransform.reset();
    musicLevel = 0.5;
    sfxLevel = 0.7;
    sfxTransform = std::make_shared<ZL_SoundTransform>(0.7);
    musicChoice = 0;
    m_fading = false;
    m_fadeElapsed = 0;
    m_fadeStartVolume = 0;
    m_fadeStep = 0;
    m_savedSfxLevel = 0;
}
