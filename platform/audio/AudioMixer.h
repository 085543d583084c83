#pragma once
// Engine::AudioMixer: groups that sources play through, routed as a tree into the master,
// and snapshots that blend the groups' volumes over time.
//
//   Engine::AudioMixer& mixer = Engine::Audio::Mixer();
//   source->SetOutputAudioMixerGroup(mixer.FindGroup("Crowd"));
//   mixer.FindSnapshot("Game")->TransitionTo(2.0f);     // every group heads for its target
//   mixer.FindGroup("Music")->SetMute(true);
//
// A mixer is made from a mixer asset (assets/audio/Mixer.json):
//
//   { "Groups": [ { "Name": "Master" },
//                 { "Name": "Crowd", "Parent": "Master", "Volume": 1 } ],
//     "Snapshots": [ { "Name": "Game", "Volumes": { "Crowd": 1, "Music": 0 } } ],
//     "StartSnapshot": "Game" }
//
// Rules:
// - The first group is the master, the only one without a parent; every other group names
//   a parent declared before it, so routing never loops. At most kMaxGroups groups.
// - Volumes are linear gains, 0..1. A group's own volume scales everything routed into it
//   (its sources and its child groups), so what reaches the output is the product of the
//   volumes along the route. A muted group passes nothing.
// - A snapshot holds a target volume per group; a group it does not name targets its
//   authored "Volume" (default 1).
// - TransitionTo(t): from the volumes of the moment, each group moves linearly to its
//   target, reaching it t seconds of Update time later (unscaled time: blends run while the
//   game is paused). t <= 0 sets the targets at once. A new transition starts from wherever
//   the last one had got to.
// - Update allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;
class AssetReader;

class AudioMixerGroup {
public:
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }
    // The group this one is routed into; null for the master.
    const AudioMixerGroup* Parent() const { return parent_; }
    // The blended volume of the moment (linear).
    float Volume() const { return volume_; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    // Volume, or 0 while muted.
    float OutputGain() const { return mute_ ? 0.0f : volume_; }

private:
    friend class AudioMixer;
    std::string name_;
    int index_ = 0;
    const AudioMixerGroup* parent_ = nullptr;
    float defaultVolume_ = 1.0f;
    float volume_ = 1.0f;
    float blendFrom_ = 1.0f;
    float blendTo_ = 1.0f;
    bool mute_ = false;
};

class AudioMixerSnapshot {
public:
    const std::string& Name() const { return name_; }
    // The volume this snapshot gives a group.
    float TargetVolume(const AudioMixerGroup& group) const { return targets_[static_cast<std::size_t>(group.Index())]; }
    // Blends the mixer to this snapshot over timeToReach seconds.
    void TransitionTo(float timeToReach) const;

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixer* mixer_ = nullptr;
    std::vector<float> targets_;  // by group index
};

class AudioMixer {
public:
    static constexpr int kMaxGroups = 32;

    struct LoadResult;
    // Loads a mixer asset by name ("audio/Mixer").
    static LoadResult Load(std::string_view name);
    // Builds a mixer from a mixer asset's reader; errors go to the reader.
    static std::unique_ptr<AudioMixer> Read(const AssetReader& reader);
    // A mixer with only a master group at volume 1 and no snapshots.
    static std::unique_ptr<AudioMixer> MasterOnly();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const AudioMixerGroup& Master() const { return *groups_.front(); }
    AudioMixerGroup& Master() { return *groups_.front(); }
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    AudioMixerGroup* Group(int index);
    const AudioMixerGroup* Group(int index) const;
    // The group of that name, or null.
    AudioMixerGroup* FindGroup(std::string_view name);
    const AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    int SnapshotCount() const { return static_cast<int>(snapshots_.size()); }
    const AudioMixerSnapshot& Snapshot(int index) const { return *snapshots_[static_cast<std::size_t>(index)]; }

    void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float timeToReach);
    // The snapshot of the last transition (the start snapshot before any), or null.
    const AudioMixerSnapshot* CurrentSnapshot() const { return current_; }
    bool IsTransitioning() const { return blendTime_ > 0.0f && blendElapsed_ < blendTime_; }

    // Advances the blend by unscaled frame time.
    void Update(float unscaledDeltaTime);

    // The gain from a group to the output: the product of OutputGain along its route.
    float RouteGain(const AudioMixerGroup& group) const;

private:
    AudioMixer() = default;
    AudioMixerGroup& AddGroup(std::string name, const AudioMixerGroup* parent, float volume);
    void ApplyBlend();

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    const AudioMixerSnapshot* current_ = nullptr;
    float blendTime_ = 0.0f;
    float blendElapsed_ = 0.0f;
};

struct AudioMixer::LoadResult {
    std::unique_ptr<AudioMixer> mixer;
    std::string error;  // names the file and field when the asset is faulty
};

}  // namespace Engine
