// The parts rendered on several threads reach the file in order, whatever
// order they finish in; a failing part stops the writing and its failure
// reaches the caller, with no thread left waiting.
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

TEST(ParallelParts, AFailingPartReachesTheCaller) {
    for (unsigned threads : {1u, 4u}) {
        ThreadPool pool(threads);
        OutputFile out;
        out.createInMemory();
        EXPECT_THROW(WritePartsInOrder(pool, out, 100,
                                       [](std::size_t i, OutputFile& part) {
                                           if (i == 37) throw std::runtime_error("part 37");
                                           RenderPart(i, part);
                                       }),
                     std::runtime_error)
            << threads << " threads";
        // Everything before the failing part was written, nothing after it.
        EXPECT_TRUE(out.text() == Expected(37)) << threads << " threads";
    }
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
