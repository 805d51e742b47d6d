#include "emit/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "base/thread_pool.h"
#include "emit/output_file.h"

namespace {
// The parts of one WritePartsInOrder call: a ring of `window` in-memory
// outputs, part i in slot i % window. Workers take the parts in order of
// their numbers; the calling thread writes them out in that order. Each slot
// has its own lock, so that a finished part wakes only its writer and a
// written slot only the worker waiting for it.
class PartRing {
public:
    PartRing(std::size_t count, std::size_t window)
        : count_(count), window_(window), slots_(new Slot[window]) {
        for (std::size_t k = 0; k < window; ++k) slots_[k].freeFor = k;
    }

    // A worker: renders parts until none is left (or the writing stopped).
    void work(const std::function<void(std::size_t, OutputFile&)>& render) {
        for (std::size_t i = next_++; i < count_; i = next_++) {
            Slot& slot = slots_[i % window_];
            {
                std::unique_lock lock(slot.mutex);
                slot.wait(lock, [&] { return slot.stopped || (slot.freeFor == i && slot.preparedPart == i); });
                if (slot.stopped) return;
            }
            bool failed = false;
            try {
                slot.part.createInMemory();
                render(i, slot.part);
                slot.text = slot.part.text();  // gathered here, not on the writing thread
            } catch (...) {
                failed = true;
                std::lock_guard failureLock(failureMutex_);
                if (!failure_) failure_ = std::current_exception();
            }
            std::lock_guard lock(slot.mutex);
            if (failed) {
                slot.stopped = true;
            } else {
                slot.readyPart = i;
            }
            slot.wake();
            if (failed) return;
        }
    }

    // The calling thread: writes the parts to `out` in order, rendering any
    // part no worker has taken yet itself (so that the parts get written
    // however many workers came). False when a part failed (its failure is
    // in failure()).
    bool writeAll(OutputFile& out, const std::function<void(std::size_t, OutputFile&)>& render,
                  const std::function<void(std::size_t)>& prepare) {
        std::size_t prepared = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            // Every part up to a window ahead is prepared: part j uses the
            // entry of part j - window, which is written by now.
            for (; prepared < count_ && prepared < i + window_; ++prepared) {
                if (prepare) prepare(prepared);
                Slot& next = slots_[prepared % window_];
                std::lock_guard lock(next.mutex);
                next.preparedPart = prepared;
                next.wake();
            }
            Slot& slot = slots_[i % window_];
            std::size_t unclaimed = i;
            if (next_.compare_exchange_strong(unclaimed, i + 1)) {
                render(i, out);
                std::lock_guard lock(slot.mutex);
                slot.freeFor = i + window_;
                slot.wake();
                continue;
            }
            {
                std::unique_lock lock(slot.mutex);
                slot.wait(lock, [&] { return slot.stopped || slot.readyPart == i; });
                if (slot.stopped) return false;
            }
            out.writeRaw(slot.text);
            std::lock_guard lock(slot.mutex);
            slot.freeFor = i + window_;
            slot.wake();
        }
        return true;
    }

    // Stops every worker (the writing ended early).
    void stop() {
        for (std::size_t k = 0; k < window_; ++k) {
            std::lock_guard lock(slots_[k].mutex);
            slots_[k].stopped = true;
            slots_[k].wake();
        }
    }

    std::exception_ptr failure() {
        std::lock_guard lock(failureMutex_);
        return failure_;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Slot {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t freeFor = 0;      // the part that may be rendered here next
        std::size_t preparedPart = kNone;  // the part prepared last for this slot
        std::size_t readyPart = kNone;  // the part rendered here, waiting to be written
        bool stopped = false;
        unsigned waiting = 0;  // threads asleep on `changed`
        OutputFile part;
        std::string_view text;

        // Sleeps (with `lock` on `mutex`) until `ready` holds.
        template <typename Ready>
        void wait(std::unique_lock<std::mutex>& lock, Ready ready) {
            while (!ready()) {
                ++waiting;
                changed.wait(lock);
                --waiting;
            }
        }
        // Wakes the threads asleep on the slot (with `mutex` held): a change
        // nobody waits for costs no call.
        void wake() {
            if (waiting != 0) changed.notify_all();
        }
    };
    const std::size_t count_;
    const std::size_t window_;
    std::unique_ptr<Slot[]> slots_;
    std::atomic<std::size_t> next_{0};
    std::mutex failureMutex_;
    std::exception_ptr failure_;
};
}  // namespace

std::size_t PartsInFlight(const ThreadPool& pool) { return 2u * pool.threads(); }

void WritePartsInOrder(ThreadPool& pool, OutputFile& out, std::size_t count,
                       const std::function<void(std::size_t, OutputFile&)>& render,
                       const std::function<void(std::size_t)>& prepare) {
    const unsigned threads = pool.threads();
    if (threads > 1 && count > 1) {
        PartRing ring(count, PartsInFlight(pool));
        bool written = false;
        std::exception_ptr writeFailure;
        pool.runWithHelpers(
            threads, [&] { ring.work(render); },
            [&] {
                try {
                    written = ring.writeAll(out, render, prepare);
                } catch (...) {
                    writeFailure = std::current_exception();
                }
                // Helpers waiting for a slot stop once the writing has ended.
                if (!written) ring.stop();
            });
        if (writeFailure) std::rethrow_exception(writeFailure);
        if (!written) std::rethrow_exception(ring.failure());
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (prepare) prepare(i);
        render(i, out);
    }
}
