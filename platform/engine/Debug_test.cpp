/*
 * Checks the debug drawing list through its public calls: what is recorded, how long it lasts, and
 * when a drawing is refused. The drawing state outlives a single test, so the fixture empties the
 * list around each one and switches drawing back on. Ageing is driven both by direct BeginFrame
 * calls and through the frame loop. The last tests cover reuse of the storage, the disabled switch
 * and the size cap.
 */
#include "engine/Debug.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Loop.h"

namespace {

using Engine::Color;
using Engine::Debug;
using Engine::DebugShapeKind;
using Engine::Vector3;

class DebugTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::Clear(); }
    void TearDown() override {
        Debug::Clear();
        // Clear doesn't touch the switch, so a test that disabled drawing would otherwise silence
        // the ones after it.
        Debug::SetEnabled(true);
    }
};

TEST_F(DebugTest, RecordsEachKindInOrder) {
    Debug::DrawLine({0, 0, 0}, {1, 0, 2}, Color::red);
    Debug::DrawRay({1, 0, 1}, {0, 0, 3}, Color::blue);
    Debug::DrawWireSphere({2, 0, 2}, 1.5f, Color::yellow);
    Debug::DrawSphere({3, 1, 3}, 0.5f, Color(1, 0, 0, 0.25f));
    const auto shapes = Debug::Shapes();
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0].kind, DebugShapeKind::Line);
    EXPECT_TRUE(shapes[0].end.Equals({1, 0, 2}));
    EXPECT_EQ(shapes[1].kind, DebugShapeKind::Line);
    EXPECT_TRUE(shapes[1].end.Equals({1, 0, 4}));  // a ray ends at start + direction
    EXPECT_EQ(shapes[2].kind, DebugShapeKind::WireSphere);
    EXPECT_FLOAT_EQ(shapes[2].radius, 1.5f);
    EXPECT_EQ(shapes[3].kind, DebugShapeKind::Sphere);
    EXPECT_FLOAT_EQ(shapes[3].color.a, 0.25f);
}

TEST_F(DebugTest, DrawingsLastTheirDurationAndAtLeastTheirFrame) {
    Debug::DrawLine({}, {1, 0, 0}, Color::white);                 // this frame only
    Debug::DrawLine({}, {2, 0, 0}, Color::white, 0.05f);          // three frames of 1/60 s
    Debug::DrawLine({}, {3, 0, 0}, Color::white, -1.0f);          // like 0
    Debug::DrawLine({}, {4, 0, 0}, Color::white, std::nanf(""));  // like 0
    EXPECT_EQ(Debug::Shapes().size(), 4u);
    const float frame = 1.0f / 60.0f;
    Debug::BeginFrame(frame);
    // An assertion that stops the test, because the next line indexes element 0.
    ASSERT_EQ(Debug::Shapes().size(), 1u);
    EXPECT_FLOAT_EQ(Debug::Shapes()[0].end.x, 2.0f);
    Debug::BeginFrame(frame);
    EXPECT_EQ(Debug::Shapes().size(), 1u);
    Debug::BeginFrame(frame);
    EXPECT_EQ(Debug::Shapes().size(), 0u);

    Debug::DrawLine({}, {1, 0, 0}, Color::white);
    Debug::BeginFrame(0.0f);  // a paused frame still ends frame-only drawings
    EXPECT_EQ(Debug::Shapes().size(), 0u);
}

TEST_F(DebugTest, TheFrameLoopAgesTheDrawings) {
    Engine::Reset();
    Debug::DrawLine({}, {1, 0, 0}, Color::white);        // this frame only
    Debug::DrawLine({}, {2, 0, 0}, Color::white, 0.1f);  // a tenth of a second
    Engine::Loop::RunFrame(0.02f);
    ASSERT_EQ(Debug::Shapes().size(), 1u);
    // With the frame above this makes six frames, 0.12 s against a duration of 0.1 s, so float
    // rounding at the exact expiry can't decide the result.
    for (int frame = 0; frame < 5; ++frame) Engine::Loop::RunFrame(0.02f);
    EXPECT_EQ(Debug::Shapes().size(), 0u);
    Engine::Reset();
}

TEST_F(DebugTest, SteadyFramesReuseTheList) {
    Debug::DrawLine({}, {1, 0, 0});
    // The address of the first element stands for the buffer: a reallocation in the loop below
    // would change it. The list peaks at 200 shapes, far under the reserved 4096.
    const auto* const storage = Debug::Shapes().data();
    for (int frame = 0; frame < 100; ++frame) {
        Debug::BeginFrame(0.02f);
        for (int i = 0; i < 200; ++i) Debug::DrawLine({}, {static_cast<float>(i), 0, 0});
    }
    EXPECT_EQ(Debug::Shapes().data(), storage);
    EXPECT_EQ(Debug::Shapes().size(), 200u);
}

TEST_F(DebugTest, DisabledOrFullListsRecordNothing) {
    Debug::SetEnabled(false);
    Debug::DrawLine({}, {1, 0, 0});
    EXPECT_EQ(Debug::Shapes().size(), 0u);
    Debug::SetEnabled(true);

    // The counter runs on across Clear, so the test compares with a starting value instead of
    // expecting exactly 3.
    const std::size_t droppedBefore = Debug::DroppedCount();
    for (std::size_t i = 0; i < Debug::kMaxShapes + 3; ++i) Debug::DrawSphere({}, 1.0f);
    EXPECT_EQ(Debug::Shapes().size(), Debug::kMaxShapes);
    EXPECT_EQ(Debug::DroppedCount(), droppedBefore + 3);
}

}  // namespace
