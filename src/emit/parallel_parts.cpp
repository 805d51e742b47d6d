#include "emit/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "base/thread_pool.h"
#include "emit/output_file.h"

namespace {
// The parts of one WritePartsInOrder call. Threads take the parts in order of
// their numbers; a thread renders its part into its own in-memory output and,
// when the turn reaches the part, writes it to the file itself (the text is
// still in that core's cache) and hands the turn on. A part whose turn has
// come before it is rendered goes straight into the file. Part i sleeps and
// is woken on slot i % window, so that every change wakes only the threads
// it concerns.
class PartTurns {
public:
    using Render = std::function<void(std::size_t, OutputFile&)>;
    using Prepare = std::function<void(std::size_t)>;

    PartTurns(OutputFile& out, std::size_t count, std::size_t window, const Render& render)
        : out_(out), render_(render), count_(count), window_(window), slots_(new Slot[window]),
          prepared_(count), stopAt_(count), failedPart_(count) {}

    // Before any thread runs: parts wait for prepare() instead of being
    // ready from the start.
    void awaitPreparing() { prepared_ = 0; }

    // A thread's share: takes parts until none is left (or the writing
    // stopped), rendering each into `own` and writing it in its turn.
    void work(OutputFile& own) {
        for (std::size_t i = next_++; i < stopAt_; i = next_++) {
            waitOn(i, [&] { return prepared_ > i || stopAt_ <= i; });
            if (stopAt_ <= i || !runPart(i, own)) return;
        }
    }

    // The calling thread's share when parts are prepared: prepares them in
    // order, each once its table entry is free; while it waits for an entry
    // it renders the part whose turn it is if no thread took it (so that the
    // parts get written however many threads came). Then takes parts as the
    // others do.
    void prepareAndWork(const Prepare& prepare, OutputFile& own) {
        for (std::size_t p = 0; p < count_ && p < stopAt_;) {
            if (turn_ + window_ > p) {
                try {
                    prepare(p);
                } catch (...) {
                    fail(p, std::current_exception());
                    return;
                }
                prepared_ = ++p;
                wake(slotOf(p - 1));
                continue;
            }
            std::size_t turn = turn_;
            if (next_.compare_exchange_strong(turn, turn + 1)) {
                if (!runPart(turn, own)) return;
                continue;
            }
            waitOn(p, [&] { return turn_ + window_ > p || stopAt_ <= p; });
        }
        work(own);
    }

    // Rethrows the failure of the first failing part, if any.
    void rethrowFailure() {
        std::lock_guard lock(failureMutex_);
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    struct Slot {
        std::mutex mutex;
        std::condition_variable changed;
        unsigned waiting = 0;  // threads asleep on `changed`
    };

    Slot& slotOf(std::size_t part) { return slots_[part % window_]; }

    // Renders part i and writes it in its turn; false when it failed (the
    // writing stops) or an earlier part failed.
    bool runPart(std::size_t i, OutputFile& own) {
        try {
            if (turn_ == i) {
                render_(i, out_);
            } else {
                own.createInMemory();
                render_(i, own);
                waitOn(i, [&] { return turn_ == i || stopAt_ <= i; });
                if (stopAt_ <= i) return false;
                out_.writeRaw(own.text());
            }
        } catch (...) {
            fail(i, std::current_exception());
            return false;
        }
        turn_ = i + 1;
        wake(slotOf(i + 1));  // the part whose turn it is now
        wake(slotOf(i));      // the preparing of part i + window, whose entry is free now
        return true;
    }

    // Sleeps on the slot of `part` until `ready` holds (it reads only the
    // atomic counters, each changed before its slot is woken).
    template <typename Ready>
    void waitOn(std::size_t part, Ready ready) {
        if (ready()) return;
        Slot& slot = slotOf(part);
        std::unique_lock lock(slot.mutex);
        while (!ready()) {
            ++slot.waiting;
            slot.changed.wait(lock);
            --slot.waiting;
        }
    }

    // Wakes the threads asleep on `slot`: a change nobody waits for costs no call.
    static void wake(Slot& slot) {
        std::lock_guard lock(slot.mutex);
        if (slot.waiting != 0) slot.changed.notify_all();
    }

    // Part i failed: no part from i on is written, and every sleeper looks again.
    void fail(std::size_t i, std::exception_ptr failure) {
        {
            std::lock_guard lock(failureMutex_);
            if (i >= failedPart_) return;
            failedPart_ = i;
            failure_ = std::move(failure);
            stopAt_ = i;
        }
        for (std::size_t k = 0; k < window_; ++k) wake(slots_[k]);
    }

    OutputFile& out_;
    const Render& render_;
    const std::size_t count_;
    const std::size_t window_;
    std::unique_ptr<Slot[]> slots_;
    std::atomic<std::size_t> next_{0};      // the next part to take
    std::atomic<std::size_t> turn_{0};      // the next part to write
    std::atomic<std::size_t> prepared_;     // parts prepared so far
    std::atomic<std::size_t> stopAt_;       // the first part not to write
    std::mutex failureMutex_;
    std::size_t failedPart_;
    std::exception_ptr failure_;
};
}  // namespace

std::size_t PartsInFlight(const ThreadPool& pool) { return 2u * pool.threads(); }

void WritePartsInOrder(ThreadPool& pool, OutputFile& out, std::size_t count,
                       const std::function<void(std::size_t, OutputFile&)>& render,
                       const std::function<void(std::size_t)>& prepare) {
    const unsigned threads = pool.threads();
    if (threads <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            if (prepare) prepare(i);
            render(i, out);
        }
        return;
    }
    PartTurns turns(out, count, PartsInFlight(pool), render);
    if (prepare) turns.awaitPreparing();
    const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(threads - 1, count - 1));
    pool.runWithHelpers(
        helpers,
        [&turns] {
            OutputFile own;
            turns.work(own);
        },
        [&] {
            OutputFile own;
            if (prepare) {
                turns.prepareAndWork(prepare, own);
            } else {
                turns.work(own);
            }
        });
    turns.rethrowFailure();
}
