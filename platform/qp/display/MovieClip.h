#pragma once
#include <vector>

#include "qp/anim/Animatable.h"
#include "qp/display/Image.h"

namespace qp {

// A frame animation: it advances only while it is on an animation clock
// (a Juggler). Frames are numbered from 0 here.
class MovieClip : public Image, public IAnimatable {
public:
    static constexpr double DEFAULT_FPS = 12;

    explicit MovieClip(std::vector<TexturePtr> frames, double fps = DEFAULT_FPS);

    void play() { m_playing = true; }
    void pause() { m_playing = false; }
    // Stops and rewinds to the first frame.
    void stop();
    bool isPlaying() const;
    bool loop() const { return m_loop; }
    void setLoop(bool l) { m_loop = l; }
    double fps() const { return m_fps; }
    void setFps(double fps);

    int currentFrame() const { return m_current; }
    void setCurrentFrame(int frame);
    int numFrames() const { return static_cast<int>(m_frames.size()); }
    int totalFrames() const { return numFrames(); }
    void addFrame(TexturePtr texture, double duration = -1);
    void setFrameDuration(int frame, double seconds);
    const std::vector<TexturePtr>& frames() const { return m_frames; }
    bool isComplete() const;

    // Dispatches Event::COMPLETE when the last frame has been shown for its
    // duration: once for a one-shot clip (which then stops), every cycle for a
    // looping one.
    void advanceTime(double seconds) override;
    const char* kind() const override { return "clip"; }

private:
    std::vector<TexturePtr> m_frames;
    std::vector<double> m_durations;
    double m_fps;
    int m_current = 0;
    double m_frameTime = 0;  // time spent in the current frame
    bool m_playing = true;
    bool m_loop = true;
};

}  // namespace qp
