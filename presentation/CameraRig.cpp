/*
 * Gives the match cameras their shared support: finding the pitch lines, picking the side to
 * frame, easing a transform toward a wanted pose, and keeping the match and the camera component.
 * The match arrives through SetDirector and the camera component through Awake. FollowedBall
 * yields a ball only while FramedSide finds a side in that match.
 */
#include "presentation/CameraRig.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/Pitch.h"
#include "match/PitchExtensions.h"
#include "players/Team.h"
#include "render/Camera.h"

namespace RugbyBase {

CameraPitchLines PitchLinesOf(const Match& match) {
    CameraPitchLines lines;
    const Director* const director = match.Director.Get();
    if (const Pitch* const pitch = director ? director->Pitch.Get() : nullptr) {
        lines.TouchLineOffset = pitch->TouchLineOffset();
        lines.TryLineOffset = pitch->TryLineOffset();
        lines.DeadLineOffset = pitch->DeadLineOffset();
        return lines;
    }
    const MatchPitchOffsets offsets = match.PitchOffsets();
    lines.TouchLineOffset = offsets.TouchLineOffset;
    lines.TryLineOffset = offsets.TryLineOffset;
    // The dead line is derived from the try line here: a try line at 50 puts it at 60.
    lines.DeadLineOffset = offsets.TryLineOffset + 10.0f;
    return lines;
}

float HeadingSign(const Team& team) {
    return PitchExtensions::GetLocalPosition(team.TeamHeading).z < 0.0f ? -1.0f : 1.0f;
}

void EaseTransform(Engine::Transform& transform, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                   const float deltaTime, const float translateRigidity, const float rotationRigidity) {
    // The clamp stops a long frame from overshooting the target: 0.5 s at rigidity 4 gives 2,
    // which becomes 1 and lands exactly on it.
    const float move = Engine::Mathf::Clamp01(deltaTime * translateRigidity);
    const float turn = Engine::Mathf::Clamp01(deltaTime * rotationRigidity);
    transform.SetPositionAndRotation(Engine::Vector3::Lerp(transform.Position(), position, move),
                                     Engine::Quaternion::Slerp(transform.Rotation(), rotation, turn));
}

Engine::Ref<Team> FramedSide(const Match& match) {
    if (Engine::Ref<Team> user = match.UserTeam()) return user;
    // An empty optional differs from optional(false), so a side whose control is still undecided
    // does not count as computer-run.
    const IMatchTeam* const home = match.HomeTeam.Interface();
    const IMatchTeam* const away = match.AwayTeam.Interface();
    // Only a match whose sides are both on the computer is watched; one still being set up is not.
    const bool watched = home && away && home->GetTeamAIUserControlled() == std::optional<bool>(false) &&
                         away->GetTeamAIUserControlled() == std::optional<bool>(false);
    return watched ? Engine::Ref<Team>(match.HomeTeam.Get()) : Engine::Ref<Team>();
}

void CameraRig::Awake() { _camera = GetComponent<Engine::Camera>(); }

float CameraRig::SnapOnFirstUpdate(const float deltaTime) {
    // The returned 1 stands in for the time step, so a rigidity of 1 or more reaches the target at
    // once, while 0.5 covers only half the way.
    if (!_forceChange) return deltaTime;
    _forceChange = false;
    return 1.0f;
}

void CameraRig::SetDirector(Director* const director) { _match = director ? director->Match : Engine::Ref<Match>(); }

const Ball* CameraRig::FollowedBall() const {
    const Match* const match = _match.Get();
    if (!match || !FramedSide(*match)) return nullptr;
    return match->Ball.Get();
}

}  // namespace RugbyBase
