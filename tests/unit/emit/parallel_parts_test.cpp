// The parts rendered on several threads reach the file in order, whatever
// order they finish in; a part reads what was prepared for it, never an entry
// already prepared for a later part; a failing part stops the writing and the
// failure of the first failing part reaches the caller, with no thread left
// waiting, however many threads the pool could lend.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/thread_pool.h"
#include "emit/output_file.h"
#include "emit/parallel_parts.h"

namespace {
// Part i: its number and a length that varies, slower for some parts so
// that later ones finish first.
void RenderPart(std::size_t i, OutputFile& out) {
    if (i % 7 == 3) std::this_thread::sleep_for(std::chrono::microseconds(300));
    out.write("part " + std::to_string(i) + " " + std::string(i % 50 * 1000, 'x') + "\n");
}

std::string Expected(std::size_t count) {
    OutputFile out;
    out.createInMemory();
    for (std::size_t i = 0; i < count; ++i) RenderPart(i, out);
    return std::string(out.text());
}

}  // namespace

TEST(ParallelParts, WritesThePartsInOrder) {
    for (unsigned threads : {1u, 2u, 8u}) {
        ThreadPool pool(threads);
        for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{200}}) {
            OutputFile out;
            out.createInMemory();
            out.write("head\n");
            WritePartsInOrder(pool, out, count, RenderPart);
            EXPECT_TRUE(out.text() == "head\n" + Expected(count)) << threads << " threads, " << count << " parts";
        }
    }
}

TEST(ParallelParts, EachPartReadsTheEntryPreparedForIt) {
    for (unsigned threads : {1u, 3u, 8u}) {
        ThreadPool pool(threads);
        // Plain entries: an entry reused too early is a wrong number here and
        // a data race under the thread checker.
        std::vector<std::size_t> table(PartsInFlight(pool));
        std::vector<std::size_t> preparedOrder;
        const std::thread::id caller = std::this_thread::get_id();
        bool preparedOnCaller = true;
        OutputFile out;
        out.createInMemory();
        WritePartsInOrder(
            pool, out, 300,
            [&table](std::size_t i, OutputFile& part) {
                RenderPart(table[i % table.size()], part);
            },
            [&](std::size_t i) {
                preparedOnCaller = preparedOnCaller && std::this_thread::get_id() == caller;
                preparedOrder.push_back(i);
                table[i % table.size()] = i;
            });
        EXPECT_TRUE(out.text() == Expected(300)) << threads << " threads";
        EXPECT_TRUE(preparedOnCaller) << threads << " threads";
        std::vector<std::size_t> inOrder(300);
        for (std::size_t i = 0; i < inOrder.size(); ++i) inOrder[i] = i;
        EXPECT_EQ(preparedOrder, inOrder) << threads << " threads";
    }
}

TEST(ParallelParts, AFailureStopsTheWritingAtTheFirstFailingPart) {
    struct Case {
        const char* name;
        bool renderFails;  // else the prepare of part 37 fails
        bool laterFailsFirst;  // part 39 fails too, while part 37 is still slow
    };
    const Case cases[] = {
        {"a part", true, false},
        {"a prepare", false, false},
        {"two parts, the later one first", true, true},
    };
    for (const Case& c : cases) {
        for (unsigned threads : {1u, 4u}) {
            ThreadPool pool(threads);
            OutputFile out;
            out.createInMemory();
            const auto render = [&c](std::size_t i, OutputFile& part) {
                if (c.laterFailsFirst && i == 39) throw std::runtime_error("part 39");
                if (c.renderFails && i == 37) {
                    if (c.laterFailsFirst) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    throw std::runtime_error("part 37");
                }
                RenderPart(i, part);
            };
            const auto prepare = [&c](std::size_t i) {
                if (!c.renderFails && i == 37) throw std::runtime_error("part 37");
            };
            std::string failure;
            try {
                WritePartsInOrder(pool, out, 100, render, prepare);
            } catch (const std::runtime_error& e) {
                failure = e.what();
            }
            EXPECT_EQ(failure, "part 37") << c.name << ", " << threads << " threads";
            // Everything before the failing part was written, nothing after it.
            EXPECT_TRUE(out.text() == Expected(37)) << c.name << ", " << threads << " threads";
        }
    }
}

TEST(ParallelParts, WritesEverythingWhenThePoolLendsNoThread) {
    // Inside a job of the pool no helper is free: the calling thread renders,
    // prepares and writes alone.
    ThreadPool pool(4);
    std::vector<std::string> texts(2);
    pool.runInParallel(texts.size(), [&](std::size_t job) {
        std::vector<std::size_t> table(PartsInFlight(pool));
        OutputFile out;
        out.createInMemory();
        if (job == 0) {
            WritePartsInOrder(pool, out, 120, RenderPart);
        } else {
            WritePartsInOrder(
                pool, out, 120, [&table](std::size_t i, OutputFile& part) { RenderPart(table[i % table.size()], part); },
                [&table](std::size_t i) { table[i % table.size()] = i; });
        }
        texts[job] = out.text();
    });
    EXPECT_TRUE(texts[0] == Expected(120));
    EXPECT_TRUE(texts[1] == Expected(120));
}

TEST(ParallelParts, AFailingPrepareStillWritesEveryPartBeforeItWhenThePoolLendsNoThread) {
    // The parts prepared before the failing one may be rendered by no helper
    // (none started): the calling thread renders and writes them itself.
    ThreadPool pool(4);
    std::string failure;
    std::string text;
    pool.runInParallel(2, [&](std::size_t job) {
        if (job != 0) return;
        OutputFile out;
        out.createInMemory();
        try {
            WritePartsInOrder(pool, out, 100, RenderPart, [](std::size_t i) {
                if (i == 37) throw std::runtime_error("part 37");
            });
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
        text = out.text();
    });
    EXPECT_EQ(failure, "part 37");
    EXPECT_TRUE(text == Expected(37));
}

TEST(ParallelParts, RunInParallelRunsEveryItemOnceAndRethrows) {
    ThreadPool pool(4);
    std::vector<int> runs(1000, 0);
    pool.runInParallel(runs.size(), [&runs](std::size_t i) { ++runs[i]; });
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 1000);
    EXPECT_THROW(pool.runInParallel(50,
                               [](std::size_t i) {
                                   if (i == 20) throw std::runtime_error("item 20");
                               }),
                 std::runtime_error);
    // The pool still serves after a failure.
    std::vector<int> again(10, 0);
    pool.runInParallel(again.size(), [&again](std::size_t i) { again[i] = 1; });
    EXPECT_EQ(std::count(again.begin(), again.end(), 1), 10);
}
