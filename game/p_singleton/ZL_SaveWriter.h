#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// One thread that runs writes in the order they were asked, one at a time,
// and tells a callback how each one ended. It knows nothing of what it
// writes: a job is a function that makes its write durable and says whether
// it did. While nothing is queued or running (after finish()), the caller
// may touch what the jobs use itself.
class ZL_SaveWriter {
public:
    // Runs on the writer thread; true once its write is on the device.
    using Job = std::function<bool()>;
    // Runs on the writer thread right after each job, before finish() can
    // see that job as done: the job's ticket and whether it succeeded.
    using Done = std::function<void(uint64_t ticket, bool ok)>;

    // Tickets start at `firstTicket`, so that a writer made after another
    // one can go on with its numbers.
    explicit ZL_SaveWriter(Done done, uint64_t firstTicket = 1);
    // Whatever was asked is run before the thread ends.
    ~ZL_SaveWriter();
    ZL_SaveWriter(const ZL_SaveWriter&) = delete;
    ZL_SaveWriter& operator=(const ZL_SaveWriter&) = delete;

    // Queues `job` behind the ones already asked; its ticket, counting up
    // in the order asked. With `wake` false the thread is not woken for it:
    // several jobs asked together then cost one wake(), and the thread does
    // not take the queue's lock from the asker between them.
    uint64_t ask(Job job, bool wake = true);
    // Wakes the thread for whatever is queued.
    void wake();
    // Returns once every job asked so far has run and been reported; at
    // once when nothing is queued or running. Wakes the thread first, so a
    // job asked without a wake is never waited for in vain.
    void finish();
    // The next ticket asked comes after `ticket`, for tickets handed out
    // elsewhere while this writer was idle.
    void continueAfter(uint64_t ticket);

private:
    void run();

    Done m_done;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::pair<uint64_t, Job>> m_jobs;
    uint64_t m_lastTicket = 0;
    bool m_running = false;
    bool m_stop = false;
    // Last: it starts running as soon as it is made.
    std::thread m_thread;
};
