// The pitch markers: one decal's follow, height, fade and property-block pushes; the
// controlled player's possession colours, dive-tackle gradient, texture and turn; the pass
// options' receiver decals by quality and mirrored for a side heading -y; the controller's
// choices by state and available actions, the tracker, and the authored set.
#include "presentation/PitchMarkers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "animation/Animator.h"
#include "behavior/BehaviorTree.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "players/PassCalculation.h"
#include "players/PlayerAssets.h"
#include "players/PlayerAnimatorController.h"
#include "players/PlayerPossession.h"
#include "players/SetPieceActionStandIns.h"
#include "players/TackleActions.h"
#include "render/Mesh.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "team_tactics/TeamBlackboard.h"
#include "team_tactics/TeamTacticsTestSupport.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase {
namespace {

using Engine::Color;
using Engine::Vector3;
using Pos = PlayerPosition::Position;

// The two keys sit at 0 and 1, the ends of the quality range, so quality 0 reads exactly `from`.
// The check on the defender out of reach relies on that. The second list, left empty, adds no
// further keys.
Engine::Gradient TwoColour(const Color& from, const Color& to) {
    Engine::Gradient gradient;
    gradient.SetKeys({{from, 0.0f}, {to, 1.0f}}, {});
    return gradient;
}

// One white pixel is enough, because the tests compare textures by pointer and never by what they
// show.
std::shared_ptr<Engine::Texture2D> Texel(const char* const name) {
    const uint8_t white[4] = {255, 255, 255, 255};
    return Engine::Texture2D::Create(name, 1, 1, white);
}

const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);

// A decal object as the authored set builds one: a renderer and its marker.
PitchMarker* MakeDecal(const char* const name) {
    // The filter and the renderer go on before the marker, so both are already there when the
    // marker wakes.
    Engine::GameObject* const object = Engine::GameObject::Create(name);
    object->AddComponent<Engine::MeshFilter>();
    object->AddComponent<Engine::MeshRenderer>();
    return object->AddComponent<PitchMarker>();
}

// Reads the tint back from the renderer's property block, not from the marker, so a check sees
// what would be drawn. The alpha here is that of the fade, while CurrentHighlightTint holds the
// configured one. The marker must have a MeshRenderer, as the result of GetComponent is used
// unchecked.
Color PushedTint(const PitchMarker& marker) {
    Engine::MaterialPropertyBlock block;
    marker.GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    return block.GetColor(Engine::Shader::PropertyToID("_Tint"));
}

// The base of the single-marker tests. Those that need a real pass or tackle quality call
// UseAuthoredLimits first, before they make any player.
class MarkersFixture : public Testing::TacticsFixture {
protected:
    // The shipped tuning, whose pass and tackle ranges are not zero.
    void UseAuthoredLimits() {
        const auto authored = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(false, PlayerAssets::Difficulty::SemiPro));
        // An ASSERT returns only from the function it stands in, so a failure here ends this
        // helper and leaves `limits` as it was, while the calling test runs on.
        ASSERT_TRUE(authored) << authored.Error();
        limits = authored.Asset();
    }
};

class PitchMarkerTest : public MarkersFixture {};

TEST_F(PitchMarkerTest, FollowsAtItsOwnHeightFadesInAndHidesWithNothingToFollow) {
    PitchMarker* const marker = MakeDecal("Decal");
    marker->YPosition = 0.03f;
    marker->FadeInDuration = 0.1f;
    marker->FollowPositionOffset = Vector3(1.0f, 0.0f, 0.0f);
    Player* const jumper = MakePlayer(home, {4.0f, 10.0f});
    // The lift to 2.5 tells the two heights apart: a decal that copied the player's y would stand
    // at 2.5 instead of its own 0.03.
    jumper->GetTransform()->SetLocalPosition({4.0f, 2.5f, 10.0f});  // lifted in a lineout

    marker->SetFollowTransform(jumper->GetTransform());
    EXPECT_TRUE(marker->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(marker->Alpha(), 0.0f);
    // A frame lasts 0.02 s, so two give 0.04 / 0.1 = 0.4 of the fade. The decal's x is then the
    // player's 4 plus the offset of 1.
    Frames(2);  // 0.04 s of a 0.1 s fade
    EXPECT_NEAR(marker->Alpha(), 0.4f, 1e-4f);
    const Vector3 at = marker->CurrentPosition();
    EXPECT_NEAR(at.x, 5.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.03f, 1e-5f);  // the decal's height, not the player's
    EXPECT_NEAR(at.z, 10.0f, 1e-4f);

    // The same transform again neither restarts the fade nor touches the object.
    marker->SetFollowTransform(jumper->GetTransform());
    EXPECT_NEAR(marker->Alpha(), 0.4f, 1e-4f);
    // Seven frames make 0.14 s, longer than the fade, so an alpha of exactly 1 also shows that it
    // is clamped.
    Frames(5);
    EXPECT_FLOAT_EQ(marker->Alpha(), 1.0f);

    // None always refreshes and hides, even when nothing was followed.
    marker->SetFollowTransform(nullptr);
    EXPECT_FALSE(marker->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(marker->Alpha(), 0.0f);
    // Switching the object on by hand, with nothing followed, sets up a call whose transform
    // equals the current one. If none were treated like any other repeated transform, that call
    // would return early and leave the decal showing.
    marker->GetGameObject()->SetActive(true);
    marker->SetFollowTransform(nullptr);
    EXPECT_FALSE(marker->GetGameObject()->ActiveSelf());
}

TEST_F(PitchMarkerTest, PushesTheTintWithTheFadeAlphaAndTheTextureOnlyWhenTheyChange) {
    PitchMarker* const marker = MakeDecal("Decal");
    marker->FadeInDuration = 0.1f;
    // Tint and texture are set before the follow call because the first checks run with no frame
    // in between: SetFollowTransform has to push both by itself.
    marker->HighlightTint = Color(0.0f, 1.0f, 1.0f, 1.0f);
    marker->Texture = Texel("Forward");
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    marker->SetFollowTransform(player->GetTransform());
    EXPECT_EQ(PushedTint(*marker), Color(0.0f, 1.0f, 1.0f, 0.0f));  // pushed at the refresh, alpha 0
    EXPECT_EQ(marker->CurrentTexture(), marker->Texture);
    Frames(1);
    EXPECT_NEAR(PushedTint(*marker).a, 0.2f, 1e-4f);  // below the configured alpha: pushed again
    // Each frame adds 0.02 / 0.1 = 0.2, so the fifth brings the fade to 1. The current tint then
    // equals the configured one, which is the condition that stops the pushes.
    Frames(4);
    EXPECT_FLOAT_EQ(PushedTint(*marker).a, 1.0f);
    EXPECT_EQ(marker->CurrentHighlightTint(), marker->HighlightTint);  // equal: no more pushes
    // The configured alpha only decides whether to push: the alpha shown is the fade's.
    marker->HighlightTint = Color(0.0f, 0.0f, 1.0f, 0.5f);
    Frames(1);
    EXPECT_EQ(PushedTint(*marker), Color(0.0f, 0.0f, 1.0f, 1.0f));
}

// The decal has neither filter nor renderer, so a frame must get through the tint and texture step
// without one and still move the object. PushedTint cannot be used on such a marker.
TEST_F(PitchMarkerTest, AMarkerWithoutARendererStillFollows) {
    Engine::GameObject* const object = Engine::GameObject::Create("Bare");
    PitchMarker* const marker = object->AddComponent<PitchMarker>();
    Player* const player = MakePlayer(home, {3.0f, 4.0f});
    marker->SetFollowTransform(player->GetTransform());
    Frames(1);
    EXPECT_NEAR(marker->CurrentPosition().x, 3.0f, 1e-4f);
}

// ---- [The controlled player's marker]

class PlayerMarkerTest : public MarkersFixture {
protected:
    void SetUp() override {
        TacticsFixture::SetUp();
        decal = MakeDecal("ActivePlayerMarker");
        // The player marker goes on the decal's own object, since it drives the PitchMarker it
        // finds beside it. Marking nobody therefore switches off the object that carries both.
        marker = decal->GetGameObject()->AddComponent<PlayerMarker>();
        // Both textures carry the same name and pixels, so only their pointers tell the checks
        // which of the two was chosen.
        marker->Forward = Texel("Marker");
        marker->Back = Texel("Marker");
        marker->TackleQuality = TwoColour(kRed, kGreen);
    }
    // Two components of one object: the tests act through `marker` and read the outcome from
    // `decal`.
    PitchMarker* decal = nullptr;
    PlayerMarker* marker = nullptr;
};

TEST_F(PlayerMarkerTest, IsCyanOnTheCarrierBlueOnATeamMateAndShowsTheFormOfHisPosition) {
    EXPECT_FALSE(decal->GetGameObject()->ActiveSelf());  // nobody marked at creation
    Player* const carrier = MakePlayer(home, {0.0f, 0.0f}, Pos::Centre);
    Player* const prop = MakePlayer(home, {5.0f, -5.0f}, Pos::Prop);
    // Home has to be the side in possession, or its players would count as defenders and be
    // coloured by tackle quality instead of by the two attack colours.
    match->SetPossessionTeam(home);
    carrier->PlayerPossession->PossessBall(match->Ball);

    // The checks follow with no frame run, so SetMarkedPlayer itself has to choose the colour and
    // the texture and start the follow.
    marker->SetMarkedPlayer(carrier);
    EXPECT_TRUE(decal->GetGameObject()->ActiveSelf());
    EXPECT_EQ(decal->HighlightTint, marker->AttackPossession);
    EXPECT_EQ(decal->Texture, marker->Back);
    marker->SetMarkedPlayer(prop);
    EXPECT_EQ(decal->HighlightTint, marker->AttackNonPossession);
    EXPECT_EQ(decal->Texture, marker->Forward);
    EXPECT_EQ(decal->FollowTransform(), prop->GetTransform());

    // Faces down with its top toward the way his side attacks.
    for (const float heading : {1.0f, -1.0f}) {
        // The heading changes while the same player stays marked, so the turn has to be worked out
        // again on each Update and not just when a player is set. At heading -1 the decal's own up
        // axis must point to z = -1, while its z axis still points straight down.
        home->TeamHeading = {0.0f, heading};
        marker->Update();
        const Engine::Transform* const t = marker->GetTransform();
        EXPECT_NEAR(t->TransformDirection({0.0f, 0.0f, 1.0f}).y, -1.0f, 1e-5f);
        EXPECT_NEAR(t->TransformDirection({0.0f, 1.0f, 0.0f}).z, heading, 1e-5f);
    }
    marker->SetMarkedPlayer(nullptr);
    EXPECT_FALSE(decal->GetGameObject()->ActiveSelf());
}

TEST_F(PlayerMarkerTest, ADefenderIsColouredByHisDiveTackleQualityOnTheCarrier) {
    Engine::Animation::BehaviourRegistry& registry = Engine::Animation::BehaviourRegistry::Global();
    // The set-piece actions are registered before the controller is loaded, so their names are
    // known whether they are looked up on loading or when an animator takes the controller.
    RugbyBase::Testing::RegisterSetPieceActionStandIns(registry);
    const auto controller = PlayerAnimatorController::Load();
    ASSERT_TRUE(controller) << controller.Error();
    UseAuthoredLimits();
    Player* const carrier = MakePlayer(home, {0.0f, 10.0f});
    match->SetPossessionTeam(home);
    carrier->PlayerPossession->PossessBall(match->Ball);
    // Makes an away player with an animator running the shipped controller, which is where his
    // dive-tackle action comes from. A player from MakePlayer alone has no such action, which the
    // last case of this test uses.
    const auto defender = [&](const Engine::Vector2 at) {
        Player* const player = MakePlayer(away, at);
        player->GetGameObject()->AddComponent<Engine::Animation::Animator>()->SetController(controller.Asset());
        return player;
    };
    // He stands 1 unit from the carrier, at z = 11 against 10, and needs the half turn because an
    // unturned player faces +z, away from the carrier. The far defender is 35 units off and is
    // left unturned.
    Player* const near = defender({0.0f, 11.0f});
    near->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));  // facing the carrier
    Player* const far = defender({0.0f, 45.0f});
    Frames(1);  // the animator managers collect their actions
    const DiveTackleAction* const dive = near->AnimatorManager()->GetAction<DiveTackleAction>("Dive Tackle");
    ASSERT_NE(dive, nullptr);
    // The expected value comes from the action itself, so the test checks the step from quality to
    // colour and does not depend on the tuning's numbers.
    const float quality = dive->GetTackleQuality(carrier, false, false);
    // A quality of 0 would give the gradient's start, the same red as for a defender out of reach,
    // and the next check could not tell the two apart.
    ASSERT_GT(quality, 0.0f);
    marker->SetMarkedPlayer(near);
    EXPECT_EQ(decal->HighlightTint, marker->TackleQuality.Evaluate(quality));
    // Out of reach: the gradient's start.
    marker->SetMarkedPlayer(far);
    EXPECT_EQ(decal->HighlightTint, kRed);

    // Without a dive-tackle action the tint is left as it was.
    Player* const bare = MakePlayer(away, {0.0f, 11.0f});
    // The last tint was red, the gradient's start. Green is set by hand so that a marker that
    // wrote the colour of quality 0 for a player without the action would be noticed.
    decal->HighlightTint = kGreen;
    marker->SetMarkedPlayer(bare);
    EXPECT_EQ(decal->HighlightTint, kGreen);
}

// ---- [Pass options]

class PassMarkerTest : public MarkersFixture {
protected:
    // Builds an option as two separate decals, because its own follows the carrier and the other
    // follows the receiver. NoQuality keeps its default grey, whose blue of 0.5 neither gradient
    // key has, so an empty cell cannot pass for a poor one.
    PassMarker* MakeOption(const PassAction::Direction direction, const PassAction::PassLength length) {
        PitchMarker* const own = MakeDecal("PassMarker");
        PitchMarker* const receiver = MakeDecal("ReceiverMarker");
        auto* const option = own->GetGameObject()->AddComponent<PassMarker>();
        option->PlayerMarker = receiver;
        option->Direction = direction;
        option->PassLength = length;
        option->Quality = TwoColour(kRed, kGreen);
        return option;
    }
    static PitchMarker* Own(PassMarker* option) { return option->GetComponent<PitchMarker>(); }
};

TEST_F(PassMarkerTest, DirectionsSwapForASideHeadingDownThePitch) {
    using D = PassAction::Direction;
    struct Case {
        D direction;
        float heading;
        D read;
    };
    // Only the two sides mirror: at heading -1 Left reads Right and Right reads Left, while
    // Forward stays as it is.
    const Case cases[] = {{D::Left, 1.0f, D::Left},   {D::Right, 1.0f, D::Right},  {D::Left, -1.0f, D::Right},
                          {D::Right, -1.0f, D::Left}, {D::Forward, -1.0f, D::Forward}};
    for (const Case& c : cases) EXPECT_EQ(PassMarker::DirectionForHeading(c.direction, c.heading), c.read);
}

TEST_F(PassMarkerTest, MarksTheReceiverOfItsGridCellInTheCellsQualityAndGreysAnEmptyOne) {
    for (const float heading : {1.0f, -1.0f}) {
        // Both headings run in one test, so each pass clears the engine and builds the fixture
        // anew, the first pass included. Pointers from an earlier pass are dead after this, and
        // the heading can be set only once SetUp has made the new `home`.
        Engine::Reset();
        SetUp();
        home->TeamHeading = {0.0f, heading};
        UseAuthoredLimits();
        // Support either side and behind the carrier, whichever way the side attacks.
        Player* const carrier = MakePlayer(home, {0.0f, 0.0f});
        carrier->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, heading > 0.0f ? 0.0f : 180.0f, 0.0f));
        // Multiplying by the heading keeps both team mates 3 units behind the carrier: z is -3
        // when he attacks toward +z and 3 when he attacks toward -z. Their x stays the same, so
        // after his half turn the one at -6 is on his right hand.
        MakePlayer(home, {-6.0f, -3.0f * heading});
        MakePlayer(home, {6.0f, -3.0f * heading});
        match->SetPossessionTeam(home);
        carrier->PlayerPossession->PossessBall(match->Ball);
        PassMarker* const left = MakeOption(PassAction::Direction::Left, PassAction::PassLength::Long);
        PassMarker* const offload = MakeOption(PassAction::Direction::Forward, PassAction::PassLength::Offload);
        Frames(1);
        // The lists are rebuilt once all three players exist and before an option first asks for a
        // pass.
        TeamBlackboardOf(home)->RepopulateLists();

        left->SetPossessionPlayer(carrier);
        PassCalculation& passes = *carrier->PlayerPossession->PassCalculation();
        // The expected cell is written out by hand and not taken from DirectionForHeading, so a
        // wrong swap there would show up as a wrong receiver here.
        const PassResult& cell = passes(heading > 0.0f ? PassAction::Direction::Left : PassAction::Direction::Right,
                                        PassAction::PassLength::Long);
        // The checks below go through cell.Player, so the test stops here if the grid found no
        // receiver.
        ASSERT_TRUE(cell.Player) << "heading " << heading;
        EXPECT_EQ(left->PlayerMarker->FollowTransform(), cell.Player->GetTransform());
        EXPECT_EQ(Own(left)->FollowTransform(), carrier->GetTransform());
        const Color colour = left->Quality.Evaluate(cell.Quality);
        EXPECT_EQ(Own(left)->HighlightTint, colour);
        EXPECT_EQ(left->PlayerMarker->HighlightTint, colour);

        // The forward row is always empty: grey, and no receiver decal.
        offload->SetPossessionPlayer(carrier);
        EXPECT_EQ(Own(offload)->HighlightTint, offload->NoQuality);
        EXPECT_FALSE(offload->PlayerMarker->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(Own(offload)->GetGameObject()->ActiveSelf());

        // No carrier: both decals hidden.
        left->SetPossessionPlayer(nullptr);
        EXPECT_FALSE(Own(left)->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(left->PlayerMarker->GetGameObject()->ActiveSelf());
    }
}

// ---- [The controller over the authored set]

constexpr const char* kSideTree = R"({"variables": [
    {"name": "Team", "type": "RugbyBase.PlayerBehavior.SharedTeam"},
    {"name": "OpposingTeam", "type": "RugbyBase.PlayerBehavior.SharedTeam"},
    {"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
    {"name": "Ball", "type": "RugbyBase.PlayerBehavior.SharedBall"},
    {"name": "CurrentChaser", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
    {"name": "PotentialChaser", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
    {"name": "CurrentTracker", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
    {"name": "StopChaserTracker", "type": "BT.SharedBool"}],
    "root": {"type": "BT.Idle"}})";

// Runs the controller over the shipped set, with home as the user's side and its carrier as the
// controlled player. The tests change one input at a time and call Update on the controller
// directly, so the result shows without a frame in between.
class PitchMarkerControllerTest : public Testing::TacticsFixture {
protected:
    void SetUp() override {
        TacticsFixture::SetUp();
        const auto set = PitchMarkerSet::Load();
        ASSERT_TRUE(set) << set.Error();
        // The next lines and several tests use indices 0 and 1 directly, so the counts are checked
        // before anything else.
        ASSERT_EQ(set->PassOptions.size(), 2u);
        ASSERT_EQ(set->OffloadOptions.size(), 2u);
        PitchMarkerSet offloads = *set;
        // One offload option hidden for each heading, to show the rule.
        offloads.OffloadOptions[0].HideWhenFacing = PassMarker::TeamHeading::North;
        offloads.OffloadOptions[1].HideWhenFacing = PassMarker::TeamHeading::South;
        controller = offloads.Build(*Engine::GameObject::Create("Markers"));
        // The controller finds the user's side through this match. Without one there is no user
        // side, and its Update would leave the markers alone.
        controller->Object = match;
        auto asset = BT::ExternalBehaviorTree::FromText("Side.json", kSideTree, Testing::TacticsRegistry());
        ASSERT_TRUE(asset->Init()) << asset->Error();
        sideTree = home->GetGameObject()->AddComponent<BT::BehaviorTree>();
        // The tree is disabled before it gets its behaviour, as it serves here only to hold
        // variables: a test writes CurrentTracker by name and the controller reads it.
        sideTree->SetEnabled(false);
        sideTree->SetExternalBehavior(asset);
        SideAI(home).BehaviorTree = sideTree;
        BindSides();
        SideAI(home).SetUserControlled(true);
        carrier = MakePlayer(home, {0.0f, 0.0f});
        support = MakePlayer(home, {-6.0f, -3.0f});
        tracker = MakePlayer(home, {10.0f, 5.0f});
        match->SetPossessionTeam(home);
        carrier->PlayerPossession->PossessBall(match->Ball);
        // This frame must come before the next line, since AIOf can look up the carrier's AI only
        // after that AI has found its player.
        Frames(1);  // the players' AI find their players
        SideAI(home).ControlledPlayer = &AIOf(carrier);
    }
    // Asks for the object's own switch, not for that of its parents. For a pass option this is the
    // decal under the carrier; the receiver's decal is not looked at.
    bool Shown(const PitchMarker* marker) const { return marker->GetGameObject()->ActiveSelf(); }
    bool Shown(const PassMarker* marker) const { return marker->GetGameObject()->ActiveSelf(); }
    bool AnyShown(const std::vector<Engine::Ref<PassMarker>>& markers) const {
        for (const auto& m : markers) {
            if (Shown(m.Get())) return true;
        }
        return false;
    }
    // True for an empty list, so it says something only because SetUp has made sure that the set
    // has options.
    bool AllShown(const std::vector<Engine::Ref<PassMarker>>& markers) const {
        for (const auto& m : markers) {
            if (!Shown(m.Get())) return false;
        }
        return true;
    }
    const PitchMarker* ActiveDecal() const { return controller->ActivePlayerMarker->GetComponent<PitchMarker>(); }

    PitchMarkerController* controller = nullptr;
    BT::BehaviorTree* sideTree = nullptr;
    Player* carrier = nullptr;
    Player* support = nullptr;
    Player* tracker = nullptr;
};

TEST_F(PitchMarkerControllerTest, ShowsPassOrOffloadOptionsByWhatTheCarrierMayDo) {
    using A = Player::InputActions;
    // The actions are written by hand and the controller is updated at once, with no frame between
    // that could work them out afresh.
    carrier->AvailableActions = A::Pass;
    controller->Update();
    EXPECT_TRUE(Shown(ActiveDecal()));
    EXPECT_TRUE(AllShown(controller->PassMarkers));
    EXPECT_FALSE(AnyShown(controller->OffloadMarkers));

    // The actions are bit flags, joined as integers and cast back, so both bits are set at once.
    carrier->AvailableActions = static_cast<A>(static_cast<int32_t>(A::Pass) | static_cast<int32_t>(A::Offload));
    controller->Update();
    EXPECT_TRUE(AllShown(controller->PassMarkers));
    EXPECT_FALSE(AnyShown(controller->OffloadMarkers));  // a pass is on: no offloads

    // Only an offload: the options not hidden for his side's heading.
    carrier->AvailableActions = A::Offload;
    // Heading 1 is North, so option 0 is hidden and option 1 shown; heading -1 is South and turns
    // this round. The rule is read on each Update, as the carrier stays the same throughout.
    for (const float heading : {1.0f, -1.0f}) {
        home->TeamHeading = {0.0f, heading};
        controller->Update();
        EXPECT_FALSE(AnyShown(controller->PassMarkers));
        EXPECT_EQ(Shown(controller->OffloadMarkers[0].Get()), heading < 0.0f) << heading;  // hidden facing North
        EXPECT_EQ(Shown(controller->OffloadMarkers[1].Get()), heading > 0.0f) << heading;
    }

    carrier->AvailableActions = A::None;
    controller->Update();
    EXPECT_TRUE(Shown(ActiveDecal()));
    EXPECT_FALSE(AnyShown(controller->PassMarkers));
    EXPECT_FALSE(AnyShown(controller->OffloadMarkers));
}

TEST_F(PitchMarkerControllerTest, AKickAtGoalMarksNobodyButTheTracker) {
    carrier->AvailableActions = Player::InputActions::Pass;
    sideTree->SetVariable("CurrentTracker", PlayerRef(tracker));
    struct Case {
        Match::MatchState state;
        Match::PenaltyOption option;
        bool marked;
    };
    // The conversion is paired with TapAndGo to show that the state alone hides the markers there.
    // For a penalty the chosen option decides: a kick to goal hides them, a kick to touch does
    // not.
    const Case cases[] = {
        {Match::MatchState::Conversion, Match::PenaltyOption::TapAndGo, false},
        {Match::MatchState::Penalty, Match::PenaltyOption::KickToGoal, false},
        {Match::MatchState::Penalty, Match::PenaltyOption::KickToTouch, true},
        {Match::MatchState::OpenPlay, Match::PenaltyOption::TapAndGo, true},
    };
    for (const Case& c : cases) {
        if (c.state == Match::MatchState::OpenPlay) {
            match->TransitionToState(c.state);
        } else {
            match->SetupRestartOfPlayState(c.state, {0.0f, 0.0f}, Engine::Ref<Team>(home));
        }
        // The option is chosen after the state is entered, so nothing done on entering can replace
        // the value this case asks for.
        match->SetSelectedPenaltyOption(c.option);
        ASSERT_EQ(match->State(), c.state);
        controller->Update();
        EXPECT_EQ(Shown(ActiveDecal()), c.marked) << static_cast<int>(c.state);
        EXPECT_EQ(AllShown(controller->PassMarkers), c.marked) << static_cast<int>(c.state);
        EXPECT_EQ(controller->TrackerMarker->FollowTransform(), tracker->GetTransform()) << static_cast<int>(c.state);
    }
    // The tracker who is the controlled player is marked once, as the controlled player. At
    // a conversion nobody is, and still the tracker's decal stays off him.
    for (const Match::MatchState state : {Match::MatchState::Conversion, Match::MatchState::OpenPlay}) {
        if (state == Match::MatchState::OpenPlay) {
            match->TransitionToState(state);
        } else {
            match->SetupRestartOfPlayState(state, {0.0f, 0.0f}, Engine::Ref<Team>(home));
        }
        // The tracker is now the controlled player himself. Comparing him with the marked player
        // would not be enough at the conversion, where nobody is marked, so the comparison has to
        // be with the controlled one.
        sideTree->SetVariable("CurrentTracker", PlayerRef(carrier));
        controller->Update();
        EXPECT_FALSE(Shown(controller->TrackerMarker.Get()));
    }
}

TEST_F(PitchMarkerControllerTest, ADisabledSideAIOrNoUserSide) {
    carrier->AvailableActions = Player::InputActions::Pass;
    controller->Update();
    ASSERT_TRUE(Shown(ActiveDecal()));
    // ControlledPlayer itself is not cleared. Enabling the AI again brings the marker back without
    // a new assignment, so it is the disabled state that makes the side report nobody.
    SideAI(home).SetEnabled(false);  // no controlled player
    controller->Update();
    EXPECT_FALSE(Shown(ActiveDecal()));
    EXPECT_FALSE(AnyShown(controller->PassMarkers));
    SideAI(home).SetEnabled(true);
    controller->Update();
    ASSERT_TRUE(Shown(ActiveDecal()));
    SideAI(home).SetUserControlled(false);  // no user side: left as they are
    controller->Update();
    EXPECT_TRUE(Shown(ActiveDecal()));
}

TEST_F(PitchMarkerControllerTest, InARuckOrAMaulWithNobodyToControlTheLastMarkedPlayerStaysMarked) {
    // This first Update makes the controller remember the carrier, the memory that the ruck and
    // the maul fall back on.
    controller->Update();
    ASSERT_EQ(controller->ActivePlayerMarker->MarkedPlayer(), carrier);
    for (const Match::MatchState state : {Match::MatchState::Ruck, Match::MatchState::Maul}) {
        // Each pass goes back to open play with the carrier controlled, so the maul is tested from
        // a freshly marked player and not from what the ruck left behind.
        match->TransitionToState(Match::MatchState::OpenPlay);
        SideAI(home).ControlledPlayer = &AIOf(carrier);
        controller->Update();
        match->TransitionToState(state);
        SideAI(home).ControlledPlayer = nullptr;  // the side wins nothing to control yet
        controller->Update();
        EXPECT_EQ(controller->ActivePlayerMarker->MarkedPlayer(), carrier) << static_cast<int>(state);
        EXPECT_TRUE(Shown(ActiveDecal())) << static_cast<int>(state);
    }
    // Out of the breakdown with nobody controlled, nobody is marked.
    match->TransitionToState(Match::MatchState::OpenPlay);
    SideAI(home).ControlledPlayer = nullptr;
    controller->Update();
    EXPECT_EQ(controller->ActivePlayerMarker->MarkedPlayer(), nullptr);
}

TEST_F(PitchMarkerControllerTest, ASteadyFrameAllocatesNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    carrier->AvailableActions = Player::InputActions::Pass;
    // The markers settle before counting starts: the first updates begin the follow and push tint
    // and texture, which a steady frame does not do.
    Frames(2);
    controller->Update();
    const long before = ::Testing::Allocations();
    PitchMarker* const decal = controller->ActivePlayerMarker->GetComponent<PitchMarker>();
    // The update methods are called directly instead of through Frames, so the count covers the
    // markers' work alone and not that of the whole scene. The difference from `before` is
    // compared because the counter already holds earlier allocations.
    for (int32_t frame = 0; frame < 10; ++frame) {
        controller->Update();
        decal->Update();
        decal->LateUpdate();
    }
    EXPECT_EQ(::Testing::Allocations() - before, 0);
}

TEST(PitchMarkerSet, TheShippedSetsTexturesLoadClearAtTheirCorners) {
    // These tests use no fixture, so they clear for themselves whatever earlier tests left in the
    // engine.
    Engine::Reset();
    const auto set = PitchMarkerSet::Load();
    ASSERT_TRUE(set) << set.Error();
    for (const std::string& name : {set->ForwardTexture, set->BackTexture, set->OptionTexture, set->ReceiverTexture,
                                    set->TrackerTexture}) {
        const std::shared_ptr<Engine::Texture2D> texture = Engine::Textures::Get(name);
        ASSERT_NE(texture, nullptr) << name;
        // A pixel is four bytes with alpha last, so index 3 is the alpha of the first pixel, which
        // lies in a corner of the image.
        EXPECT_EQ(texture->Pixels()[3], 0) << name;  // a decal, not a square
    }
}

TEST(PitchMarkerSet, AFaultyAssetNamesTheFileAndField) {
    Engine::Reset();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "pitch_markers_test";
    std::filesystem::create_directories(root);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before it is loaded.
    const auto write = [&](const char* const name, const std::string& text) { std::ofstream(root / name) << text; };
    // The shipped asset must load without error first, so that each failure below can come only
    // from the one piece replaced in it.
    const auto shipped = PitchMarkerSet::Load();
    ASSERT_TRUE(shipped) << shipped.Error();
    // The text is read while the asset root is still the shipped one; further down the root points
    // to the temporary folder.
    std::ifstream in(std::filesystem::path(Engine::Resources::AssetRoot()) / "presentation/PitchMarkers.json");
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Replaces the first match only, which is why the faulty direction is reported for
    // PassOptions[0]. The text sought must stand in the asset exactly, spacing and 1.8 included:
    // if it is not found, std::string::replace throws. Changing that size in the asset means
    // changing it here too.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Three kinds of fault: a number out of range, a name that is no direction, and a key the set
    // does not know. The last also takes Size away, yet the error has to name the unknown key.
    write("Size.json", replaced("\"Size\": 1.8", "\"Size\": 0"));
    write("Direction.json", replaced("\"Direction\": \"Left\"", "\"Direction\": \"Up\""));
    write("Unknown.json", replaced("\"Size\": 1.8", "\"Sise\": 1.8"));
    Engine::Resources::SetAssetRoot(root.string());
    const std::pair<const char*, const char*> cases[] = {
        {"Size", "Size"}, {"Direction", "PassOptions[0].Direction"}, {"Unknown", "Sise"}};
    for (const auto& [name, field] : cases) {
        const auto set = PitchMarkerSet::Load(name);
        ASSERT_FALSE(set) << name;
        EXPECT_NE(set.Error().find(std::string(name) + ".json"), std::string::npos) << set.Error();
        EXPECT_NE(set.Error().find(field), std::string::npos) << set.Error();
    }
    // The asset root is shared by the whole process, so it is put back before the folder goes, and
    // later tests find the shipped assets again.
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace RugbyBase
