/*
 * Passes jobs from the asking threads to one writer thread through a queue. The queue, the last
 * ticket and the running and stop flags are shared under one mutex, which is released while a job
 * and its callback run, so asking does not wait for a write. One condition wakes the thread, the
 * other tells finish() that it is idle.
 */
#include "p_singleton/ZL_SaveWriter.h"

#include <exception>
#include <string>

#include "qp/core/Log.h"

// ask() counts up before it hands out a ticket, hence the 1 taken off.
ZL_SaveWriter::ZL_SaveWriter(Done done, uint64_t firstTicket)
    : m_done(std::move(done)), m_lastTicket(firstTicket - 1), m_thread([this] { run(); }) {}

ZL_SaveWriter::~ZL_SaveWriter() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

uint64_t ZL_SaveWriter::ask(Job job, bool wake) {
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Numbered and queued under one lock, so queue order is ticket order.
        ticket = ++m_lastTicket;
        m_jobs.emplace_back(ticket, std::move(job));
    }
    if (wake) m_wake.notify_all();
    return ticket;
}

void ZL_SaveWriter::wake() { m_wake.notify_all(); }

void ZL_SaveWriter::finish() {
    m_wake.notify_all();
    std::unique_lock<std::mutex> lock(m_mutex);
    // An empty queue is not enough: run() removes a job before running it.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

void ZL_SaveWriter::continueAfter(uint64_t ticket) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only ever raised, so no ticket is given twice.
    if (ticket > m_lastTicket) m_lastTicket = ticket;
}

void ZL_SaveWriter::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty()) return;  // stopping, and nothing is left to write
        auto [ticket, job] = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_running = true;
        lock.unlock();
        bool ok = false;
        try {
            ok = job();
        } catch (const std::exception& e) {
            // Out of memory while building what to write: the write fails,
            // the thread and the later writes go on.
            qp::logError(std::string("save writer: ") + e.what());
        }
        if (m_done) m_done(ticket, ok);
        lock.lock();
        m_running = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
}
