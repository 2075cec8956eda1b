#pragma once
#include <functional>

namespace qp {

// Hands work from other threads (the audio thread's notices) to the game
// thread. Posting is safe from any thread; the runtime drains the queue on
// the game thread at the start of each event poll, so posted work runs
// between frames, in the order it was posted. Work posted while the queue is
// being drained waits for the next drain, so a task that posts again cannot
// keep one drain going forever.
void postToMainThread(std::function<void()> task);
// Runs what was posted until now. Call on the game thread only.
void drainMainThreadQueue();

}  // namespace qp
