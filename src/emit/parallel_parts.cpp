#include "emit/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>

#include "base/thread_pool.h"
#include "emit/output_file.h"

namespace {
// The parts of one WritePartsInOrder call: a ring of `window` in-memory
// outputs, part i in slot i % window. Threads take the parts in order of
// their numbers and render each into its slot. The thread that finishes the
// part whose turn it is writes it to the file itself, then every following
// part rendered by then, and hands the turn on: no thread is woken to write,
// and nobody waits for a turn (a thread whose part is not due yet goes on to
// the next). A part whose turn has come when it is taken goes straight into
// the file. Part i sleeps and is woken on its slot, so that every change
// wakes only the threads it concerns.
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
    // stopped).
    void work() {
        for (std::size_t i = next_++; i < stopAt_; i = next_++) {
            waitOn(i, [&] { return (prepared_ > i && written_ + window_ > i) || stopAt_ <= i; });
            if (stopAt_ <= i || !runPart(i)) return;
        }
    }

    // The calling thread's share when parts are prepared: prepares them in
    // order, each once its table entry is free (the part a window back is
    // written); while it waits for an entry it renders a prepared part no
    // thread took (so that the parts get written however many threads came).
    // Then takes parts as the others do.
    void prepareAndWork(const Prepare& prepare) {
        for (std::size_t p = 0; p < count_ && p < stopAt_;) {
            if (written_ + window_ > p) {
                try {
                    prepare(p);
                } catch (...) {
                    // The parts before p are still written: those prepared but
                    // taken by no thread are rendered below (no helper may come).
                    fail(p, std::current_exception());
                    break;
                }
                prepared_ = ++p;
                wake(slotOf(p - 1));
                continue;
            }
            // A part below p is prepared, so its slot is free already.
            std::size_t unclaimed = next_;
            if (unclaimed < p && next_.compare_exchange_strong(unclaimed, unclaimed + 1)) {
                if (!runPart(unclaimed)) return;
                continue;
            }
            waitOn(p, [&] { return written_ + window_ > p || stopAt_ <= p; });
        }
        work();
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
        OutputFile part;
        std::string_view text;
        std::size_t rendered = kNone;  // the part rendered here (under the turn's lock)
    };

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Slot& slotOf(std::size_t part) { return slots_[part % window_]; }

    // Renders part i (its slot free, the part prepared) and writes what is
    // due then; false when it failed (the writing stops).
    bool runPart(std::size_t i) {
        if (takeTurn(i)) {
            try {
                render_(i, out_);
            } catch (...) {
                fail(i, std::current_exception());
                giveUpTurn();
                return false;
            }
            return !passOn(i) || writeFrom(i + 1);
        }
        Slot& slot = slotOf(i);
        try {
            slot.part.createInMemory();
            render_(i, slot.part);
            slot.text = slot.part.text();
        } catch (...) {
            fail(i, std::current_exception());
            return false;
        }
        {
            std::lock_guard lock(turnMutex_);
            slot.rendered = i;
            // Not due yet: whoever writes the part before writes this one too.
            if (writing_ || written_ != i) return true;
            writing_ = true;
        }
        return writeFrom(i);
    }

    // True when part i is the next to write and nobody is writing: the
    // caller holds the turn from now on.
    bool takeTurn(std::size_t i) {
        std::lock_guard lock(turnMutex_);
        if (writing_ || written_ != i) return false;
        writing_ = true;
        return true;
    }

    void giveUpTurn() {
        std::lock_guard lock(turnMutex_);
        writing_ = false;
    }

    // With the turn held and part t rendered in its slot: writes it and
    // every following part rendered by then. False when a write failed.
    bool writeFrom(std::size_t t) {
        for (;; ++t) {
            try {
                out_.writeRaw(slotOf(t).text);
            } catch (...) {
                fail(t, std::current_exception());
                giveUpTurn();
                return false;
            }
            if (!passOn(t)) return true;
        }
    }

    // Part t is in the file: frees its slot, and keeps the turn (true) when
    // part t + 1 is rendered and due, else gives it up.
    bool passOn(std::size_t t) {
        bool keep = false;
        {
            std::lock_guard lock(turnMutex_);
            written_ = t + 1;
            keep = t + 1 < stopAt_ && slotOf(t + 1).rendered == t + 1;
            if (!keep) writing_ = false;
        }
        // The part a window on may be prepared and rendered in the slot now.
        wake(slotOf(t));
        return keep;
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
    std::atomic<std::size_t> written_{0};   // parts in the file (changed under the turn's lock)
    std::atomic<std::size_t> prepared_;     // parts prepared so far
    std::atomic<std::size_t> stopAt_;       // the first part not to write
    std::mutex turnMutex_;  // the turn: who writes, what is rendered
    bool writing_ = false;  // a thread holds the turn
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
    // The calling thread renders too (or prepares): beside it, as many
    // helpers as the pool has threads, each rendering.
    const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(threads, count - 1));
    pool.runWithHelpers(
        helpers, [&turns] { turns.work(); },
        [&] {
            if (prepare) {
                turns.prepareAndWork(prepare);
            } else {
                turns.work();
            }
        });
    turns.rethrowFailure();
}
