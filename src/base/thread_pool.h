// The threads that share the heavy loops of one conversion (writing the
// parts of a big face set, parsing a big list): how many, and running work
// on them. Every result is what one thread would produce. The threads are
// started on first use and wait between jobs (starting a thread costs as
// much as parsing a megabyte on some systems); they end with the pool.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ThreadPool {
public:
    // A pool of `threads` threads for the heavy loops, the calling thread
    // included; 0 means the machine's processors, at most 8. 1 keeps
    // everything on the calling thread.
    explicit ThreadPool(unsigned threads = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Threads the heavy loops may use.
    unsigned threads() const { return threads_; }

    // Runs work(i) for every i below `count` on the pool and the calling
    // thread; returns when all have run, rethrowing the first failure.
    void runInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

    // Runs `helper` on up to `helpers` waiting threads while the calling
    // thread runs `own`; returns when all have returned. Returns how many
    // helpers ran (0 when none could be had: then only `own` ran). `helper`
    // must not throw.
    unsigned runWithHelpers(unsigned helpers, const std::function<void()>& helper, const std::function<void()>& own);

private:
    void grow(unsigned count);
    void serve();

    const unsigned threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> helpers_;
    const std::function<void()>* job_ = nullptr;
    std::uint64_t generation_ = 0;
    unsigned wanted_ = 0;
    unsigned taken_ = 0;
    unsigned running_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
};
