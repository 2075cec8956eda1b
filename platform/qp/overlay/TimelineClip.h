#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/overlay/TimelineLayer.h"

namespace qp {

// A keyframed animation in the manner of an editor-made clip: layers of
// display objects posed per frame, plus scripts and sounds tied to frames.
//
// Its clock is the frame event, not time: while it is on a stage and
// playing, each Event::ENTER_FRAME it receives moves the playhead exactly one
// frame, however many milliseconds the frame took, so a clip made for 24
// frames per second plays at 24 when the runtime runs at 24. It is not
// advanced by a Juggler. Frames are numbered from 1.
//
// Entering a frame runs the frame's sounds, then its scripts in the order
// they were added. Frame 1 is entered on the first frame event the clip gets
// on a stage, so each frame of the clip, the first included, is shown for
// one runtime frame. A goto moves the playhead and poses the layers at once;
// the new frame's actions run on the next frame event, or, when the goto
// comes from an action of this clip, as soon as the current frame's actions
// are done. A goto to the frame the clip already shows runs nothing again.
// Scripts may stop, goto, or remove the clip from its parent: the remaining
// actions of the same frame still run, and a clip off the stage runs
// nothing more until it is back.
//
// The clock is a listener of the clip's own: removeAllEventListeners() on a
// clip stops its clock as well.
class TimelineClip : public Sprite {
public:
    using FrameScript = std::function<void()>;
    using SoundPlayer = std::function<void(const std::string&)>;

    TimelineClip();

    int currentFrame() const { return m_current; }
    // The set length if there is one, otherwise the last frame that has a
    // keyframe, script or sound; at least 1.
    int totalFrames() const;
    // 0 goes back to the length the content gives.
    void setTotalFrames(int frames) { m_totalFrames = frames > 0 ? frames : 0; }

    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    // Frame numbers outside 1..totalFrames() are clamped into it.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);

    // A looping clip goes from its last frame back to frame 1 (and enters it
    // again). A one-shot clip stays on its last frame and stops there on the
    // frame event after it. Either way Event::COMPLETE is dispatched when the
    // playhead comes to the end.
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }

    // The object becomes the clip's topmost child and is posed by the
    // returned layer, which lives as long as the clip.
    TimelineLayer& addLayer(std::shared_ptr<DisplayObject> object);
    int numLayers() const { return static_cast<int>(m_layers.size()); }
    TimelineLayer& layerAt(int index) { return *m_layers.at(static_cast<size_t>(index)); }

    void addFrameScript(int frame, FrameScript script);
    // Plays the named sound through the process-wide sound player when the
    // frame is entered.
    void addFrameSound(int frame, std::string soundName);

    // Where frame sounds go, for every clip; the game routes it to its sound
    // service. Without one, frame sounds are skipped.
    static void setSoundPlayer(SoundPlayer player);

    const char* kind() const override { return "timelineClip"; }

private:
    // More entries than this in one frame event means scripts keep jumping
    // between frames; the rest wait for the next frame event.
    static constexpr int MAX_ENTRIES_PER_FRAME = 64;

    void onEnterFrame();
    void advance();
    void moveTo(int frame);
    void runPendingEntries();
    void enter(int frame);
    void poseLayers() const;

    std::vector<std::unique_ptr<TimelineLayer>> m_layers;
    std::map<int, std::vector<FrameScript>> m_scripts;
    std::map<int, std::vector<std::string>> m_sounds;
    int m_current = 1;
    int m_totalFrames = 0;  // 0: taken from the content
    bool m_playing = true;
    bool m_loop = true;
    // The current frame's actions have yet to run.
    bool m_entryPending = true;
};

}  // namespace qp
