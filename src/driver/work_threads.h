// The threads that share the heavy loops of one conversion (writing the
// parts of a big face set, parsing a big list): how many, and running work
// on them. Every result is what one thread would produce. The threads are
// started once and wait between jobs (starting a thread costs as much as
// parsing a megabyte on some systems).
#pragma once

#include <cstddef>
#include <functional>

// Threads the heavy loops may use; 1 keeps everything on the calling thread.
unsigned WorkThreads();

// Sets the work threads; 0 means the machine's processors, at most 8.
void SetWorkThreads(unsigned threads);

// Runs work(i) for every i below `count` on the work threads and the calling
// thread; returns when all have run, rethrowing the first failure.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

// Runs `helper` on up to `helpers` waiting threads while the calling thread
// runs `own`; returns when all have returned. Returns how many helpers ran
// (0 when none could be had: then only `own` ran). `helper` must not throw.
unsigned RunWithHelpers(unsigned helpers, const std::function<void()>& helper, const std::function<void()>& own);
