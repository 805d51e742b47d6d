/*
 * Hands one job at a time to helper threads that sleep between jobs. runInParallel wraps its work
 * in a loop claiming indices from a shared counter; runWithHelpers publishes that loop under the
 * mutex, runs the caller's share, then waits until no helper is inside. The job is held only by
 * pointer, and that wait keeps it valid.
 */
#include "base/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>

namespace {
constexpr unsigned kMostThreads = 8;

unsigned MachineThreads() {
    const unsigned processors = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    return std::clamp(processors, 1u, kMostThreads);
}
}  // namespace

ThreadPool::ThreadPool(unsigned threads) : threads_(threads == 0 ? MachineThreads() : threads) {}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a helper about to sleep cannot miss it.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

unsigned ThreadPool::runWithHelpers(unsigned helpers, const std::function<void()>& helper,
                                    const std::function<void()>& own) {
    if (helpers == 0) {
        own();
        return 0;
    }
    std::unique_lock lock(mutex_);
    if (busy_) {
        // A job inside a job: the caller does it alone.
        lock.unlock();
        own();
        return 0;
    }
    grow(helpers);
    helpers = std::min<unsigned>(helpers, static_cast<unsigned>(helpers_.size()));
    busy_ = true;
    job_ = &helper;
    wanted_ = helpers;
    taken_ = 0;
    // A new number lets helpers of the previous job join this one, and keeps each from joining the
    // same job twice.
    ++generation_;
    lock.unlock();
    wake_.notify_all();
    std::exception_ptr failure;
    try {
        own();
    } catch (...) {
        // Held back until the helpers have left, since they still use the caller's objects.
        failure = std::current_exception();
    }
    lock.lock();
    // Helpers that have not started by now are not needed any more.
    wanted_ = taken_;
    // With wanted_ lowered to taken_ no late helper can enter, so running_ stays at 0 once it gets
    // there.
    finished_.wait(lock, [&] { return running_ == 0; });
    job_ = nullptr;
    busy_ = false;
    const unsigned ran = taken_;
    lock.unlock();
    if (failure) std::rethrow_exception(failure);
    return ran;
}

// Starts threads up to `count` (fewer when the system gives no more).
void ThreadPool::grow(unsigned count) {
    while (helpers_.size() < count) {
        try {
            helpers_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            return;
        }
    }
}

void ThreadPool::serve() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && taken_ < wanted_); });
        if (stopping_) return;
        seen = generation_;
        ++taken_;
        ++running_;
        const std::function<void()>* job = job_;
        lock.unlock();
        (*job)();
        lock.lock();
        if (--running_ == 0) finished_.notify_all();
    }
}

void ThreadPool::runInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const std::function<void()> worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
                // Ends the claiming of new indices; items already started still finish.
                next = count;
            }
        }
    };
    // The caller counts as one worker: 8 threads and 3 items ask for 2 helpers.
    const unsigned helpers =
        threads_ > 1 && count > 1 ? static_cast<unsigned>(std::min<std::size_t>(threads_, count) - 1) : 0;
    // The calling thread takes its share (all when no helper came).
    runWithHelpers(helpers, worker, worker);
    if (failure) std::rethrow_exception(failure);
}
