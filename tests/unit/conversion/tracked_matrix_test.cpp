#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/matrix_math.h"
#include "conversion/tracked_matrix.h"

namespace {
// Every step multiplied out at once: the matrix the tracker must give.
class EagerMatrix {
public:
    const Matrix4& current() const { return current_; }
    void compose(const Matrix4& step) {
        current_ = MultiplyMatrices(current_, step);
        if (!defs_.empty() && defs_.back().depth == depth_) defs_.back().effect = MultiplyMatrices(defs_.back().effect, step);
    }
    void push() {
        // An equal matrix (-0 equal to +0) is saved once: the pop gives it back.
        if (!saved_.empty() && Equal(saved_.back().matrix, current_)) ++saved_.back().repeats;
        else saved_.push_back({current_, 1});
        ++depth_;
    }
    void pop() {
        if (depth_ == 0) return;
        --depth_;
        current_ = saved_.back().matrix;
        if (--saved_.back().repeats == 0) saved_.pop_back();
    }
    void openDef() { defs_.push_back({depth_, Matrix4()}); }
    void closeDef(const std::string& name) {
        if (defs_.empty()) return;
        const Def body = defs_.back();
        defs_.pop_back();
        if (!defs_.empty() && defs_.back().depth == body.depth) defs_.back().effect = MultiplyMatrices(defs_.back().effect, body.effect);
        if (IsIdentityMatrix(body.effect)) effects_.erase(name);
        else effects_[name] = body.effect;
    }
    void composeUse(const std::string& name) {
        if (auto it = effects_.find(name); it != effects_.end()) compose(it->second);
    }

private:
    static bool Equal(const Matrix4& a, const Matrix4& b) {
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i]) return false;
        return true;
    }
    struct Saved {
        Matrix4 matrix;
        std::size_t repeats;
    };
    struct Def {
        std::size_t depth;
        Matrix4 effect;
    };
    Matrix4 current_;
    std::vector<Saved> saved_;
    std::size_t depth_ = 0;
    std::vector<Def> defs_;
    std::map<std::string, Matrix4> effects_;
};

bool SameBits(const Matrix4& a, const Matrix4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
}  // namespace

// Random runs of steps (zeros of both signs among their values), groups
// (nested, unbalanced pops too), DEFs and USEs, read at random points: the
// waiting steps give the matrix bit for bit as multiplying each step at once
// does.
TEST(TrackedMatrix, WaitingStepsGiveTheEagerMatrix) {
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.25f};
    std::mt19937 random(12345);
    auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
    for (int run = 0; run < 200; ++run) {
        TrackedMatrix tracked;
        EagerMatrix eager;
        const int steps = 1 + static_cast<int>(random() % 400);
        for (int s = 0; s < steps; ++s) {
            const float a = pick(values), b = pick(values), c = pick(values), d = pick(values);
            const std::string name = "F" + std::to_string(random() % 3);
            switch (random() % 16) {
            case 0: case 1: tracked.translate(a, b, c); eager.compose(TranslationMatrix(a, b, c)); break;
            case 2: case 3: tracked.rotate(a * 90.0f, b, c, d); eager.compose(RotationMatrix(a * 90.0f, b, c, d)); break;
            case 4: tracked.scale(a, b, c); eager.compose(ScaleMatrix(a, b, c)); break;
            case 5: case 6: case 7: tracked.push(); eager.push(); break;
            case 8: case 9: case 10: tracked.pop(); eager.pop(); break;
            case 11: {
                const float m[16] = {a, b, 0, 0, c, d, 0, 0, 0, 0, 1, 0, a, b, c, 1};
                tracked.compose(MatrixFromColumnMajor(m));
                eager.compose(MatrixFromColumnMajor(m));
                break;
            }
            case 12: if (random() % 4 == 0) { tracked.openDef(); eager.openDef(); } break;
            case 13: if (random() % 2 == 0) { tracked.closeDef(name); eager.closeDef(name); } break;
            case 14: tracked.composeUse(name); eager.composeUse(name); break;
            default:
                ASSERT_TRUE(SameBits(tracked.current(), eager.current())) << "run " << run << " step " << s;
            }
        }
        ASSERT_TRUE(SameBits(tracked.current(), eager.current())) << "run " << run;
    }
}

// More steps than wait at once (a flat run of transforms) are multiplied
// out on the way and still give the same matrix.
TEST(TrackedMatrix, LongFlatRunsGiveTheEagerMatrix) {
    TrackedMatrix tracked;
    EagerMatrix eager;
    for (int s = 0; s < 100000; ++s) {
        const float x = static_cast<float>(s % 7) * 0.25f - 0.5f;
        tracked.translate(x, 1.0f, -x);
        eager.compose(TranslationMatrix(x, 1.0f, -x));
        tracked.rotate(3.0f, 0.0f, -1.0f, 0.0f);
        eager.compose(RotationMatrix(3.0f, 0.0f, -1.0f, 0.0f));
    }
    EXPECT_TRUE(SameBits(tracked.current(), eager.current()));
}
