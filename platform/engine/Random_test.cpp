/*
 * Checks the world's generator through its public calls alone. Each test starts from a fixed seed,
 * then either replays a stream by seeding or restoring the state, or sets up a state built
 * backwards from the draw it wants, so that edge values can be hit on purpose instead of waited
 * for. Comparing whole states shows how many draws a call used. The generator is shared by all
 * calls in a world, so the order of calls within a test matters.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

#include "engine/World.h"

namespace Engine {
namespace {

// A state whose next raw draw is exactly `draw`: with s3 = 0 the draw is
// t ^ (t >> 8) with t = s0 ^ (s0 << 11), and both steps can be undone.
Random::State StateDrawingNext(const std::uint32_t draw) {
    // The top 8 bits of t equal those of draw, and each pass makes 8 more correct, so three passes
    // settle all 32 and the fourth changes nothing.
    std::uint32_t t = draw;
    for (int i = 0; i < 4; ++i) t = draw ^ (t >> 8);
    // The same idea from the low end: 11 bits are right at the start, then 22, then all 32.
    std::uint32_t s0 = t;
    for (int i = 0; i < 3; ++i) s0 = t ^ (s0 << 11);
    // The nonzero s1 and s2 keep SetState from reseeding, even for a draw of 0, where s0 is 0 too.
    return {s0, 1u, 2u, 0u};
}

class RandomTest : public ::testing::Test {
protected:
    // Runs before each test, so no result depends on which tests ran earlier.
    void SetUp() override { Random::InitState(12345); }
};

TEST_F(RandomTest, EachWorldDrawsFromItsOwnGenerator) {
    Random::InitState(7);
    const std::uint32_t first = Random::NextUInt();
    Random::InitState(7);
    std::uint32_t otherFirst = 0;
    // Runs between this world's seeding and its first draw, so a shared state would be disturbed;
    // join() makes otherFirst ready to read.
    std::thread([&] {
        World other;
        WorldScope current(other);
        Random::InitState(99);
        for (int i = 0; i < 5; ++i) Random::NextUInt();
        Random::InitState(7);
        otherFirst = Random::NextUInt();
    }).join();
    EXPECT_EQ(Random::NextUInt(), first);  // the other world's draws left this one's state alone
    EXPECT_EQ(otherFirst, first);
    World fresh;
    WorldScope current(fresh);
    // The product wraps modulo 2^32, just as the seeding recurrence does.
    EXPECT_EQ(Random::state(), (Random::State{0u, 1u, 1812433254u, 1812433254u * 1812433253u + 1u}));  // seed 0
}

TEST_F(RandomTest, TheSameSeedRepeatsTheSequence) {
    Random::InitState(7);
    const std::uint32_t first[3] = {Random::NextUInt(), Random::NextUInt(), Random::NextUInt()};
    Random::InitState(7);
    for (const std::uint32_t expected : first) EXPECT_EQ(Random::NextUInt(), expected);
    Random::InitState(8);
    EXPECT_NE(Random::NextUInt(), first[0]);
}

TEST_F(RandomTest, TheAlgorithmIsPinned) {
    // These numbers change only if the generator itself changes, which would change every seeded run.
    Random::InitState(1);
    EXPECT_EQ(Random::NextUInt(), 3690984874u);
    EXPECT_EQ(Random::NextUInt(), 2346916618u);
    // The third raw draw modulo 100.
    EXPECT_EQ(Random::Range(0, 100), 66);
}

TEST_F(RandomTest, StateCanBeSavedAndRestored) {
    Random::value();
    const Random::State saved = Random::state();
    const float a = Random::value();
    const int b = Random::Range(0, 1000);
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
    Random::SetState({});  // all zero would be stuck: reseeded instead
    EXPECT_NE(Random::NextUInt() | Random::NextUInt(), 0u);
}

TEST_F(RandomTest, IntegerRangesExcludeTheMaximum) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Random::Range(3, 5));
    EXPECT_EQ(seen, (std::set<int>{3, 4}));
    Random::SetState(StateDrawingNext(9));
    EXPECT_EQ(Random::Range(0, 10), 9);
    Random::SetState(StateDrawingNext(10));
    EXPECT_EQ(Random::Range(0, 10), 0);
    // The span is 2^32 - 1, so this draw is its own remainder: -2147483648 + 4294967294 =
    // 2147483646.
    Random::SetState(StateDrawingNext(0xFFFFFFFEu));
    EXPECT_EQ(Random::Range(-2147483647 - 1, 2147483647), 2147483646);
}

TEST_F(RandomTest, AnEmptyIntegerRangeGivesMinWithoutDrawing) {
    const Random::State before = Random::state();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::state(), before);
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
    Random::SetState(StateDrawingNext(0x7FFFFFu));
    EXPECT_EQ(Random::value(), 1.0f);
    // Only the low 23 bits count: here they are all set, giving 1, while 0x00800000 has them all
    // clear, giving 0.
    Random::SetState(StateDrawingNext(0xFF7FFFFFu));
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
    Random::SetState(StateDrawingNext(0x00800000u));
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(-1.5f, 2.5f);
        EXPECT_GE(v, -1.5f);
        EXPECT_LE(v, 2.5f);
    }
}

TEST_F(RandomTest, EachCallConsumesItsDocumentedDraws) {
    const struct { const char* name; std::function<void()> call; int draws; } cases[] = {
        {"Range(int)", [] { Random::Range(0, 10); }, 1},
        {"Range(float)", [] { Random::Range(0.0f, 10.0f); }, 1},
        {"value", [] { Random::value(); }, 1},
        {"insideUnitCircle", [] { Random::insideUnitCircle(); }, 2},
        {"onUnitSphere", [] { Random::onUnitSphere(); }, 2},
        {"insideUnitSphere", [] { Random::insideUnitSphere(); }, 3},
        {"rotationUniform", [] { Random::rotationUniform(); }, 3},
    };
    for (const auto& c : cases) {
        const Random::State start = Random::state();
        c.call();
        const Random::State after = Random::state();
        // Rewinds and takes the listed number of raw draws; both routes must end in the same
        // state.
        Random::SetState(start);
        for (int i = 0; i < c.draws; ++i) Random::NextUInt();
        EXPECT_EQ(Random::state(), after) << c.name;
    }
}

TEST_F(RandomTest, GeometricDraws) {
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(Random::insideUnitCircle().Magnitude(), 1.0f + 1e-6f);
        EXPECT_NEAR(Random::onUnitSphere().Magnitude(), 1.0f, 1e-5f);
        EXPECT_LE(Random::insideUnitSphere().Magnitude(), 1.0f + 1e-6f);
        const Quaternion q = Random::rotationUniform();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Points spread over all four quadrants.
    int quadrants[4] = {};
    for (int i = 0; i < 400; ++i) {
        const Vector2 p = Random::insideUnitCircle();
        // Negative x adds 1 and negative y adds 2, so (-, -) lands in slot 3.
        ++quadrants[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
    }
    // An even spread gives about 100 each; the fixed seed makes the counts repeatable.
    for (const int count : quadrants) EXPECT_GT(count, 60);
}

}  // namespace
}  // namespace Engine
