#include "qp/core/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace qp {

namespace {
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void postToMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(task));
}

void drainMainThreadQueue() {
    std::vector<std::function<void()>> tasks;
    {
        // The tasks run with the lock released: they may post, and the audio
        // thread must never wait on game code.
        std::lock_guard<std::mutex> lock(queueMutex());
        tasks.swap(queue());
    }
    for (auto& task : tasks) task();
}

}  // namespace qp
