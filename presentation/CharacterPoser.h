#pragma once
// CharacterPoser: poses a built character's skeleton from the state its animator plays, so a
// drawn match shows running, passing and tackling rather than sliding figures. Root motion is
// the animator's alone: the poser turns bones below the root and never moves the object.
//
// The clips (assets/animation/PlayerClips.json, made by tools/make_player_models.py) hold
// keyed rotations of the skeleton's bones; each animator state shows the clip of the first
// rule whose words its path holds. A steady frame allocates nothing: bones, the state table
// and the keys are resolved when the poser first runs.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"

namespace Engine {
class Transform;
namespace Animation {
class Animator;
}
}  // namespace Engine

namespace RugbyBase {

struct PoseClips {
    static constexpr std::array<const char*, 19> kBones = {
        "Hips",       "Spine",      "Chest",      "Neck",       "Head",       "Shoulder.L", "UpperArm.L",
        "LowerArm.L", "Hand.L",     "Shoulder.R", "UpperArm.R", "LowerArm.R", "Hand.R",     "UpperLeg.L",
        "LowerLeg.L", "Foot.L",     "UpperLeg.R", "LowerLeg.R", "Foot.R"};
    using Pose = std::array<Engine::Quaternion, kBones.size()>;
    struct Clip {
        std::string name;
        float length = 1.0f;
        bool loop = true;
        std::vector<float> times;  // normalised, ascending, from 0 to 1
        std::vector<Pose> poses;   // one per time
    };
    std::vector<Clip> clips;
    std::vector<std::pair<std::string, std::string>> stateRules;  // word, clip name
    float sprintSpeed = 6.5f;

    // The clips asset, loaded once; null (logged) when it cannot be read.
    static std::shared_ptr<const PoseClips> Default();
    static std::shared_ptr<const PoseClips> Parse(const std::string& text, const std::string& source, std::string& error);
    int Find(std::string_view name) const;
    // The clip a state path shows, or -1.
    int ClipForState(std::string_view statePath) const;
    // The clip's pose at a normalised time (wrapped when the clip loops, held at its end when not).
    void Sample(int clip, float normalizedTime, Pose& pose) const;
};

class CharacterPoser : public Engine::Component {
public:
    void LateUpdate() override;
    // Plays the named clip from a normalised time instead of following the animator (previews
    // and pictures; ApplyPose without a frame shows exactly that time); an empty name follows
    // the animator again.
    void Play(std::string_view clip, float normalizedTime);
    // Applies the current pose now (LateUpdate does it every frame).
    void ApplyPose();
    int CurrentClip() const { return _current; }

private:
    void Bind();
    std::shared_ptr<const PoseClips> _clips;
    std::array<Engine::Ref<Engine::Transform>, PoseClips::kBones.size()> _bones{};
    std::array<Engine::Quaternion, PoseClips::kBones.size()> _bindRotations{};
    std::vector<std::pair<int32_t, int>> _stateClips;  // full path hash, clip; sorted
    PoseClips::Pose _pose{};
    Engine::Ref<Engine::Animation::Animator> _animator;
    int _runClip = -1;
    int _sprintClip = -1;
    int _idleClip = -1;
    int _heldClip = -1;
    float _heldTime = 0.0f;
    int _current = -1;
    float _idleClock = 0.0f;
    bool _bound = false;
};

}  // namespace RugbyBase
