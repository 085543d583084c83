// Pitch offsets from markers, the in-goal tests, the frames and the open / blind side.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/Pitch.h"
#include "match/PitchExtensions.h"

namespace RugbyBase {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

class PitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty world, so objects from an earlier test cannot affect this one.
        Engine::Reset();
        GameObject* const object = GameObject::Create("Pitch");
        // The object stays inactive while markers are added, because Awake computes the offsets
        // once and would otherwise see empty lists.
        object->SetActive(false);
        pitch = object->AddComponent<Pitch>();
        // The two sides differ on purpose: 35.2 is expected only if the sign is ignored and the
        // larger distance wins.
        Add(pitch->TouchLineTransforms, {-35.2f, 0, 0});
        Add(pitch->TouchLineTransforms, {35, 0, 0});
        Add(pitch->TryLineTransforms, {0, 0, -50});
        Add(pitch->TryLineTransforms, {0, 0, 50});
        // These are distances beyond the try line, not from the centre, hence 10 and not 60.
        Add(pitch->DeadLineTransforms, {0, 0, -10});
        Add(pitch->DeadLineTransforms, {0, 0, 10});
        Add(pitch->GoalPostTransforms, {-2.8f, 0, 50});
        Add(pitch->GoalPostTransforms, {2.8f, 0, 50});
        // Activation lets Awake run with the markers in place; no test calls CalculateOffsets
        // itself.
        object->SetActive(true);
    }
    void TearDown() override { Engine::Reset(); }

    void Add(std::vector<Engine::Ref<Engine::Transform>>& markers, const Vector3& at) const {
        // Markers are children of the pitch object, and their local positions are what the offsets
        // are read from.
        GameObject* const marker = GameObject::Create("Marker", pitch->GetGameObject());
        marker->GetTransform()->SetLocalPosition(at);
        markers.emplace_back(marker->GetTransform());
    }

    // Owned by its game object, so it must not be used after Engine::Reset.
    Pitch* pitch = nullptr;
};

TEST_F(PitchTest, OffsetsComeFromTheLargestMarkerDistances) {
    EXPECT_FLOAT_EQ(pitch->TouchLineOffset(), 35.2f);
    EXPECT_FLOAT_EQ(pitch->TryLineOffset(), 50.0f);
    EXPECT_FLOAT_EQ(pitch->DeadLineOffset(), 60.0f);
    EXPECT_FLOAT_EQ(pitch->GoalPostOffset(), 2.8f);
    // Inner lines are counted back from the outer ones: 50 - 22 = 28 here, and 35.2 - 15 = 20.2
    // for the fifteen metre line.
    EXPECT_FLOAT_EQ(pitch->TwentyTwoMeterLineOffset(), 28.0f);
    EXPECT_FLOAT_EQ(pitch->FiveMeterTryLineOffset(), 45.0f);
    EXPECT_FLOAT_EQ(pitch->FifteenMeterLineOffset(), 20.2f);
    EXPECT_FLOAT_EQ(pitch->TenMeterLineOffset(), 10.0f);
    EXPECT_FLOAT_EQ(pitch->CentreLineOffset(), 0.0f);
}

TEST_F(PitchTest, EmptyMarkerListsLeaveOffsetsAtZero) {
    GameObject* const object = GameObject::Create("Bare");
    // This object is active from the start, so the offsets are computed from empty lists.
    Pitch* const bare = object->AddComponent<Pitch>();
    EXPECT_EQ(bare->TouchLineOffset(), 0.0f);
    // The dead line is its own marker distance plus the try line, so with no markers the two
    // coincide.
    EXPECT_EQ(bare->DeadLineOffset(), bare->TryLineOffset());
}

TEST_F(PitchTest, InGoalBoundsAreStrictAndTheMarginShrinksEverySide) {
    // Exactly on the try line is still outside the in-goal area; a centimetre further, at 50.01,
    // is inside.
    EXPECT_FALSE(pitch->IsInGoalArea({0, 50}));
    EXPECT_TRUE(pitch->IsInOpponentGoalArea({0, 50.01f}));
    EXPECT_FALSE(pitch->IsInOpponentGoalArea({0, 60}));
    EXPECT_TRUE(pitch->IsInOwnGoalArea({0, -55}));
    // The same distance on the +y side belongs to the opponent's area, so the sign of y decides
    // which test holds.
    EXPECT_FALSE(pitch->IsInOwnGoalArea({0, 55}));
    EXPECT_TRUE(pitch->IsInGoalArea({-35.1f, -55}));
    // With a margin of 1 the near edge moves from 50 to 51 and the far edge from 60 to 59, and
    // both edges stay excluded.
    EXPECT_FALSE(pitch->IsInOpponentGoalAreaIncludingTouchdownMargin({0, 51}));
    EXPECT_TRUE(pitch->IsInOpponentGoalAreaIncludingTouchdownMargin({0, 51.01f}));
    EXPECT_FALSE(pitch->IsInOpponentGoalAreaIncludingTouchdownMargin({0, 59}));
    // Checks the margin across the pitch: 35.2 - 1 = 34.2 is the excluded edge, although y = 55 is
    // well inside.
    EXPECT_FALSE(pitch->IsInOpponentGoalAreaIncludingTouchdownMargin({34.2f, 55}));
    EXPECT_TRUE(pitch->IsInOwnGoalAreaIncludingTouchdownMargin({0, -55}));
    EXPECT_FALSE(pitch->IsInOwnGoalAreaIncludingTouchdownMargin({0, -51}));
    // The large y shows that distance along the pitch plays no part; the next check puts x exactly
    // on the post.
    EXPECT_TRUE(pitch->IsBetweenGoalPosts({2.7f, 1000}));
    EXPECT_FALSE(pitch->IsBetweenGoalPosts({2.8f, 0}));
}

TEST_F(PitchTest, SubstitutionPointAndNormalisedPosition) {
    // No substitution marker is set yet, so the fallback applies: 35.2 + 5 = 40.2.
    EXPECT_EQ(pitch->SubstitutionPoint(), Vector2(40.2f, 0));
    GameObject* const marker = GameObject::Create("Sub");
    marker->GetTransform()->SetPosition({38, 0, -3});
    pitch->SubstitutionTransform = marker->GetTransform();
    EXPECT_EQ(pitch->SubstitutionPoint(), Vector2(38, -3));
    // 17.6 / 35.2 = 0.5 and -25 / 50 = -0.5, so the sign of each axis survives.
    EXPECT_EQ(pitch->GetNormalisedPosition({17.6f, -25}), Vector2(0.5f, -0.5f));
}

TEST_F(PitchTest, LineOffsetsByLineType) {
    float offset = 0.0f;
    EXPECT_TRUE(pitch->TryGetLineOffset(Pitch::LineType::DeadLine, offset));
    EXPECT_FLOAT_EQ(offset, 60.0f);
    EXPECT_TRUE(pitch->TryGetLineOffset(Pitch::LineType::FiveMeterTouchLine, offset));
    EXPECT_FLOAT_EQ(offset, 30.2f);
    // 9 is one past CentreLine, the last enumerator, so no case matches.
    EXPECT_FALSE(pitch->TryGetLineOffset(static_cast<Pitch::LineType>(9), offset));
    EXPECT_TRUE(Pitch::IsMeasuredOnX(Pitch::LineType::FifteenMeterLine));
    EXPECT_FALSE(Pitch::IsMeasuredOnX(Pitch::LineType::TenMeterLine));
}

TEST(PitchExtensionsTest, FramesConvertThroughTheHeadingSign) {
    EXPECT_EQ(PitchExtensions::GetRelativePitchPosition(Vector3(10, 3, 20), -1.0f), Vector2(-10, -20));
    // Applies the same heading to the previous result and gets x and z back; the height 3 was lost
    // on the way and is given as 0.
    EXPECT_EQ(PitchExtensions::GetLocalPosition(Vector2(-10, -20), -1.0f, 0.0f), Vector3(10, 0, 20));
    EXPECT_EQ(PitchExtensions::GetAbsolutePitchPosition(Vector3(10, 3, 20)), Vector2(10, 20));
    // Two arguments select the absolute overload, so 1.5 becomes the height and the position is
    // not scaled.
    EXPECT_EQ(PitchExtensions::GetLocalPosition(Vector2(4, -7), 1.5f), Vector3(4, 1.5f, -7));
    Vector2 out;
    PitchExtensions::GetRelativePitchPosition(Vector3(1, 0, 2), 1.0f, out);
    EXPECT_EQ(out, Vector2(1, 2));
}

TEST(PitchExtensionsTest, TransformsAreReadAndWrittenInTheirLocalFrame) {
    Engine::Reset();
    GameObject* const root = GameObject::Create("Root");
    // The parent is moved off the origin so that world coordinates would give different numbers
    // from the local ones expected below.
    root->GetTransform()->SetPosition({100, 0, 100});
    GameObject* const player = GameObject::Create("Player", root);
    // Heading -1 turns (5, 30) into local (-5, -30), while the height 0.5 is stored unchanged.
    PitchExtensions::SetRelativePitchPosition(*player->GetTransform(), {5, 30}, -1.0f, 0.5f);
    EXPECT_EQ(player->GetTransform()->LocalPosition(), Vector3(-5, 0.5f, -30));
    EXPECT_EQ(PitchExtensions::GetAbsolutePitchPosition(*player->GetTransform()), Vector2(-5, -30));
    // The heading is passed as a vector here, and its y of -1 turns the position back into (5,
    // 30).
    EXPECT_EQ(PitchExtensions::GetRelativePitchPosition(*player->GetTransform(), Vector2(0, -1)), Vector2(5, 30));
    // Local x is -5, so the team sees itself at +5 with the open side towards -x; the absolute
    // form on the next line points towards +x.
    EXPECT_EQ(PitchExtensions::GetRelativePitchOpensideDirection(*player->GetTransform(), -1.0f), Vector2(-1, 0));
    EXPECT_EQ(PitchExtensions::GetAbsolutePitchOpensideDirection(*player->GetTransform()), Vector2(1, 0));
    Engine::Reset();
}

TEST(PitchExtensionsTest, OpenAndBlindSides) {
    EXPECT_TRUE(PitchExtensions::IsOpenside(Vector2(5, 0), Vector2(10, 0)));
    EXPECT_FALSE(PitchExtensions::IsOpenside(Vector2(15, 0), Vector2(10, 0)));
    // At the root's own x the difference is 0, whose sign +1 matches the sign of 10.
    EXPECT_TRUE(PitchExtensions::IsOpenside(Vector2(10, 0), Vector2(10, 0)));
    EXPECT_TRUE(PitchExtensions::IsBlindside(Vector3(15, 0, 0), Vector3(10, 0, 0)));
    // Sign(0) = +1: at x = 0 the blind side is +x, the open side -x.
    EXPECT_EQ(PitchExtensions::GetBlindsideDirection(Vector2(0, 7)), Vector2(1, 0));
    EXPECT_EQ(PitchExtensions::GetOpensideDirection(Vector3(0, 0, 7)), Vector3(-1, 0, 0));
    // On the negative half the directions swap: at x = -3 the nearer touch line is at -x, so the
    // open side is +1.
    EXPECT_EQ(PitchExtensions::GetOpensideX(Vector2(-3, 0)), 1.0f);
    EXPECT_EQ(PitchExtensions::GetBlindsideX(Vector3(-3, 0, 0)), -1.0f);
}

}  // namespace
}  // namespace RugbyBase
