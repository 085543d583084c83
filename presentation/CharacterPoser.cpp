/*
 * Turns a JSON set of keyed clips into bone rotations and writes them onto a character's skeleton
 * every frame. Parse builds the clip table, Default keeps the loaded table per world, and Bind
 * ties it to one character: its bones, their rest rotations and its animator's states. LateUpdate
 * then advances the clocks and has ApplyPose choose a clip and time, sample a pose and combine it
 * with the rest rotations. Poses, bones and rest rotations share the index order of kBones. Bind
 * must come before any use of the clips or bones, so Play and ApplyPose call it themselves.
 */
#include "presentation/CharacterPoser.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "animation/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace RugbyBase {

// ---- [clips]
std::shared_ptr<const PoseClips> PoseClips::Parse(const std::string& text, const std::string& source, std::string& error) {
    nlohmann::json document;
    if (const std::string parseError = Engine::Resources::ParseJson(text, document); !parseError.empty()) {
        error = source + ": " + parseError;
        return nullptr;
    }
    auto clips = std::make_shared<PoseClips>();
    // Each failed check below goes through here and rejects the whole document, so the caller gets
    // either a complete clip set or null with an error such as "clips.json: clips.A.length: must
    // be above 0".
    const auto fail = [&](const std::string& field, const std::string& what) -> std::shared_ptr<const PoseClips> {
        error = source + ": " + field + ": " + what;
        return nullptr;
    };
    if (!document.is_object() || !document.contains("clips") || !document["clips"].is_object()) return fail("clips", "an object expected");
    for (const auto& [name, value] : document["clips"].items()) {
        const std::string field = "clips." + name;
        Clip clip;
        clip.name = name;
        if (!value.is_object() || !value.contains("length") || !value["length"].is_number() || !value.contains("keys") ||
            !value["keys"].is_array() || value["keys"].empty()) {
            return fail(field, "length and keys expected");
        }
        clip.length = value["length"].get<float>();
        // The length later divides elapsed seconds to give normalised time, so zero must not get
        // through. Written as a negated comparison, the test refuses NaN as well.
        if (!(clip.length > 0.0f)) return fail(field + ".length", "must be above 0");
        clip.loop = value.value("loop", true);
        float last = -1.0f;
        for (const auto& key : value["keys"]) {
            if (!key.is_object() || !key.contains("time") || !key["time"].is_number() || !key.contains("bones") || !key["bones"].is_object()) {
                return fail(field + ".keys", "time and bones expected");
            }
            const float time = key["time"].get<float>();
            // Starting last at -1 lets the first key sit at 0. Equal times are refused along with
            // falling ones because Sample divides by the gap between neighbouring keys.
            if (time < 0.0f || time > 1.0f || time <= last) return fail(field + ".keys", "times must rise from 0 to 1");
            last = time;
            Pose pose;
            // Bones a key leaves out stay at identity, which shows as the plain rest rotation.
            // Nothing carries over from the key before, so a bone turned in one key and absent
            // from the next swings back to rest.
            pose.fill(Engine::Quaternion::identity);
            for (const auto& entry : key["bones"].items()) {
                // Named outside the binding: clang 14 cannot capture a structured binding.
                const std::string& bone = entry.key();
                const auto& euler = entry.value();
                const auto it = std::find_if(kBones.begin(), kBones.end(), [&](const char* b) { return bone == b; });
                if (it == kBones.end()) return fail(field + ".keys", "unknown bone '" + bone + "'");
                if (!euler.is_array() || euler.size() != 3 || !euler[0].is_number() || !euler[1].is_number() || !euler[2].is_number()) {
                    return fail(field + ".keys." + bone, "three angles expected");
                }
                pose[static_cast<std::size_t>(it - kBones.begin())] =
                    Engine::Quaternion::Euler(euler[0].get<float>(), euler[1].get<float>(), euler[2].get<float>());
            }
            clip.times.push_back(time);
            clip.poses.push_back(pose);
        }
        clips->clips.push_back(std::move(clip));
    }
    // Rules are read once all clips are in the table, because each rule's clip name is looked up
    // there.
    if (document.contains("states")) {
        if (!document["states"].is_array()) return fail("states", "an array expected");
        for (const auto& rule : document["states"]) {
            if (!rule.is_array() || rule.size() != 2 || !rule[0].is_string() || !rule[1].is_string()) return fail("states", "[word, clip] pairs expected");
            if (clips->Find(rule[1].get<std::string>()) < 0) return fail("states", "unknown clip '" + rule[1].get<std::string>() + "'");
            clips->stateRules.emplace_back(rule[0].get<std::string>(), rule[1].get<std::string>());
        }
    }
    clips->sprintSpeed = document.value("sprintSpeed", 6.5f);
    return clips;
}

namespace {
// The clips as loaded in this world (null when they failed: tried once and logged).
struct DefaultPoseClips {
    bool tried = false;
    std::shared_ptr<const PoseClips> clips;
};
}  // namespace

std::shared_ptr<const PoseClips> PoseClips::Default() {
    static Engine::WorldLocal<DefaultPoseClips> loaded;
    DefaultPoseClips& slot = *loaded;
    if (slot.tried) return slot.clips;
    // Set before loading, so a failure is remembered as null and the next poser in this world does
    // not try again.
    slot.tried = true;
    slot.clips = [] {
        const Engine::Resources::ResolvedName resolved = Engine::Resources::Resolve("animation/PlayerClips");
        std::string error = resolved.error.empty() ? Engine::Resources::RegularFileError(resolved.path, resolved.display) : resolved.error;
        std::ifstream in;
        if (error.empty()) in.open(resolved.path);
        std::stringstream text;
        text << in.rdbuf();
        std::shared_ptr<const PoseClips> clips;
        // The stream test catches a path that resolved but would not open. The error is still
        // empty then, so the log line falls back to the display name.
        if (error.empty() && in) clips = Parse(text.str(), resolved.display, error);
        if (!clips) Engine::Log::Error("Pose clips cannot be loaded: " + (error.empty() ? resolved.display : error));
        return clips;
    }();
    return slot.clips;
}

int PoseClips::Find(const std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int PoseClips::ClipForState(const std::string_view statePath) const {
    // The first rule whose word occurs anywhere in the path wins, and case counts. "Dive
    // Tackle/Grounded/Dive Tackle Get Up" holds both "Tackle" and "Get Up", so the rule for the
    // narrower word has to stand first.
    for (const auto& [word, clip] : stateRules) {
        if (statePath.find(word) != std::string_view::npos) return Find(clip);
    }
    return -1;
}

void PoseClips::Sample(const int clipIndex, float t, Pose& pose) const {
    const Clip& clip = clips[static_cast<std::size_t>(clipIndex)];
    // A loop keeps only the fraction, so 1.5 becomes 0.5 and -0.25 becomes 0.75.
    t = clip.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    std::size_t next = 0;
    while (next < clip.times.size() && clip.times[next] < t) ++next;
    // next is the first key at or after t. With no key on one side there is no pair to blend, so
    // the nearest end pose is used whole. A loop is not blended across its seam either: it runs
    // smoothly only if its last key matches its first.
    if (next == 0 || next >= clip.times.size()) {
        pose = clip.poses[next == 0 ? 0 : clip.poses.size() - 1];
        return;
    }
    const float t0 = clip.times[next - 1];
    // With keys at 0.2 and 0.6, a t of 0.3 gives f = 0.1 / 0.4 = 0.25.
    const float f = (t - t0) / (clip.times[next] - t0);
    for (std::size_t b = 0; b < pose.size(); ++b) pose[b] = Engine::Quaternion::Slerp(clip.poses[next - 1][b], clip.poses[next][b], f);
}

// ---- [poser]
namespace {
Engine::Transform* FindBone(Engine::Transform* const root, const std::string_view name) {
    for (int i = 0; i < root->ChildCount(); ++i) {
        Engine::Transform* const child = root->GetChild(i);
        // The search is depth first and takes the first match, so bone names should be unique
        // below the root. The root's own name is not compared.
        if (child->GetGameObject()->Name() == name) return child;
        if (Engine::Transform* const found = FindBone(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void CharacterPoser::Bind() {
    _bound = true;
    _clips = PoseClips::Default();
    Engine::Transform* const root = GetTransform();
    for (std::size_t b = 0; b < PoseClips::kBones.size(); ++b) {
        Engine::Transform* const bone = FindBone(root, PoseClips::kBones[b]);
        _bones[b] = bone;
        // Rest rotations are taken before this poser has turned anything. Taken again later, they
        // would include a pose, and new poses would stack on top of it.
        _bindRotations[b] = bone != nullptr ? bone->LocalRotation() : Engine::Quaternion::identity;
    }
    _animator = GetGameObject()->GetComponent<Engine::Animation::Animator>();
    _runClip = _clips ? _clips->Find("Run") : -1;
    _sprintClip = _clips ? _clips->Find("Sprint") : -1;
    _idleClip = _clips ? _clips->Find("Idle") : -1;
    _stateClips.clear();
    const Engine::Animation::Animator* const animator = _animator.Get();
    if (_clips && animator != nullptr && animator->Controller() && !animator->Controller()->Layers().empty()) {
        for (const auto& state : animator->Controller()->Layers()[0].states) {
            const int clip = _clips->ClipForState(state.path);
            // States without a rule are left out of the table, and ApplyPose shows the idle clip
            // for them.
            if (clip >= 0) _stateClips.emplace_back(state.fullPathHash, clip);
        }
        std::sort(_stateClips.begin(), _stateClips.end());
    }
}

void CharacterPoser::Play(const std::string_view clip, const float normalizedTime) {
    if (!_bound) Bind();
    // An unknown clip name ends up as -1 too, which hands control back to the animator just as an
    // empty name does.
    _heldClip = clip.empty() || !_clips ? -1 : _clips->Find(clip);
    _heldTime = normalizedTime;
}

void CharacterPoser::LateUpdate() {
    const float dt = Engine::Time::DeltaTime();
    _idleClock += dt;
    // Seconds become a share of the clip: 0.5 s of a 2 s clip adds 0.25. The sum is left unwrapped
    // because Sample wraps or clamps it.
    if (_heldClip >= 0) _heldTime += dt / _clips->clips[static_cast<std::size_t>(_heldClip)].length;
    ApplyPose();
}

void CharacterPoser::ApplyPose() {
    if (!_bound) Bind();
    if (!_clips || _clips->clips.empty()) return;
    int clip = _heldClip;
    float time = _heldTime;
    if (clip < 0) {
        if (const Engine::Animation::Animator* const animator = _animator.Get(); animator != nullptr && animator->Controller()) {
            const Engine::Animation::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
            // Clip indices in the table are 0 or more, so a pair with -1 sorts just before the
            // entries for its hash and the search lands on the first of them.
            const auto it = std::lower_bound(_stateClips.begin(), _stateClips.end(), std::make_pair(info.fullPathHash, -1));
            if (it != _stateClips.end() && it->first == info.fullPathHash) clip = it->second;
            time = info.normalizedTime;
            static const int32_t speed = Engine::Animation::Animator::StringToHash("Speed");
            // Sprint replaces run at the same normalised time, so the stride keeps its phase when
            // the speed crosses the threshold.
            if (clip >= 0 && clip == _runClip && _sprintClip >= 0 && animator->GetFloat(speed) >= _clips->sprintSpeed) {
                clip = _sprintClip;
            }
        }
        if (clip < 0) {
            // Clip 0 exists here because an empty table returned earlier. This branch also serves
            // characters that have no animator.
            clip = _idleClip >= 0 ? _idleClip : 0;
            time = _idleClock / _clips->clips[static_cast<std::size_t>(clip)].length;
        }
    }
    _current = clip;
    _clips->Sample(clip, time, _pose);
    for (std::size_t b = 0; b < _bones.size(); ++b) {
        // The product starts from the stored rest rotation, not the bone's current one, so
        // repeated calls do not accumulate. Bones the skeleton lacks are skipped.
        if (Engine::Transform* const bone = _bones[b].Get()) bone->SetLocalRotation(_bindRotations[b] * _pose[b]);
    }
}

}  // namespace RugbyBase
