#pragma once
// The frame loop of the screen benchmarks: the timed frames of a screen left
// open, each 16 ms of the manual clock, timed as update plus drawing with
// presenting apart; the drags that scroll a screen while it is timed; and
// the counters every such benchmark reports.
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "qp/input/Touch.h"
#include "qp/runtime/Runtime.h"

namespace qbench {

// The last frame's update plus drawing, presenting apart.
inline double updateDrawMs(const qp::Runtime& rt) {
    const qp::Runtime::FrameTiming& t = rt.lastFrameTiming();
    return t.updateMs + t.renderMs;
}

inline void reportFrames(benchmark::State& state, const std::vector<double>& frames) {
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
}

// Frame `phase` of a drag that lasts `dragFrames` frames: the finger goes
// down at phase 0, moves to (x, y) until `dragFrames`, lifts there and stays
// off for the phases after it.
inline void dragFrame(qp::Runtime& rt, int phase, int dragFrames, double x, double y) {
    if (phase == 0) rt.injectTouch(1, static_cast<int>(qp::TouchPhase::Began), x, y);
    else if (phase < dragFrames) rt.injectTouch(1, static_cast<int>(qp::TouchPhase::Moved), x, y);
    else if (phase == dragFrames) rt.injectTouch(1, static_cast<int>(qp::TouchPhase::Ended), x, y);
}

// A short flick every 90 frames, up and down in turn, so a list scrolled to
// its middle stays about there: 12 frames of drag, then momentum.
inline void flickAboutTheMiddle(qp::Runtime& rt, int frameNo) {
    const int phase = frameNo % 90;
    const bool up = (frameNo / 90) % 2 == 0;
    dragFrame(rt, phase, 12, 360, up ? 1000 - phase * 30 : 400 + phase * 30);
}

struct NoStep {
    void operator()(int) const {}
};

// The benchmark's timed frames on `screen` (anything with frame(ms) and
// runtime()), each one's updateDrawMs in order. `before(frameNo)` runs ahead
// of each frame (a drag, a change to draw); when it returns a bool, false
// ends the loop there, without the frame. `after(frameNo)` runs after each.
template <class Screen, class Before = NoStep, class After = NoStep>
std::vector<double> timedFrames(benchmark::State& state, Screen& screen, Before before = {}, After after = {}) {
    std::vector<double> frames;
    int frameNo = 0;
    for (auto _ : state) {
        if constexpr (std::is_same_v<std::invoke_result_t<Before&, int>, bool>) {
            if (!before(frameNo)) break;
        } else {
            before(frameNo);
        }
        screen.frame(16);
        frames.push_back(updateDrawMs(screen.runtime()));
        after(frameNo);
        ++frameNo;
    }
    return frames;
}

}  // namespace qbench
