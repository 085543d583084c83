/*
 * Builds mixers from JSON assets and moves their group volumes between snapshots. Load fetches the
 * document and hands it to Read, which adds the groups first and the snapshots after them, since
 * snapshot targets are stored by group index. TransitionToSnapshot sets both ends of a blend,
 * Update advances its clock, and ApplyBlend turns the clock into volumes. RouteGain then
 * multiplies those volumes up to the master.
 */
#include "audio/AudioMixer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace Engine {

void AudioMixerSnapshot::TransitionTo(const float timeToReach) const { mixer_->TransitionToSnapshot(*this, timeToReach); }

// Checks nothing itself; Read does that beforehand. The index is the group's place in groups_, so
// groups must never be reordered. Each group has its own allocation, so parent pointers stay valid
// as the vector grows.
AudioMixerGroup& AudioMixer::AddGroup(std::string name, const AudioMixerGroup* parent, const float volume) {
    auto group = std::make_unique<AudioMixerGroup>();
    group->name_ = std::move(name);
    group->index_ = static_cast<int>(groups_.size());
    group->parent_ = parent;
    group->defaultVolume_ = group->volume_ = group->blendFrom_ = group->blendTo_ = volume;
    groups_.push_back(std::move(group));
    return *groups_.back();
}

std::unique_ptr<AudioMixer> AudioMixer::MasterOnly() {
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->AddGroup("Master", nullptr, 1.0f);
    return mixer;
}

std::unique_ptr<AudioMixer> AudioMixer::Read(const AssetReader& reader) {
    std::unique_ptr<AudioMixer> mixer(new AudioMixer());
    // Unknown fields are errors, so a misspelt one is not silently ignored.
    for (const auto& [field, value] : reader.Json().items()) {
        if (field != "Groups" && field != "Snapshots" && field != "StartSnapshot") reader.Fail(field, "is not a mixer field");
    }
    const std::vector<AssetReader> groups = reader.Array("Groups");
    if (reader.Ok() && groups.empty()) reader.Fail("Groups", "must hold at least the master group");
    if (groups.size() > static_cast<std::size_t>(kMaxGroups)) {
        reader.Fail("Groups", "holds more than " + std::to_string(kMaxGroups) + " groups");
        return nullptr;
    }
    for (const AssetReader& g : groups) {
        const std::string name = g.String("Name");
        const float volume = g.Float("Volume", 1.0f);
        if (!reader.Ok()) return nullptr;
        if (name.empty()) g.Fail("Name", "must not be empty");
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(volume >= 0.0f && volume <= 1.0f)) g.Fail("Volume", "must lie in 0..1");
        if (mixer->FindGroup(name) != nullptr) g.Fail("Name", "repeats the group '" + name + "'");
        const AudioMixerGroup* parent = nullptr;
        if (mixer->groups_.empty()) {
            if (g.Has("Parent")) g.Fail("Parent", "must be absent: the first group is the master");
        } else {
            const std::string parentName = g.String("Parent");
            // Finds only groups already added, so a group cannot name itself or a later one.
            parent = mixer->FindGroup(parentName);
            if (reader.Ok() && parent == nullptr) {
                g.Fail("Parent", "names '" + parentName + "', which is not a group declared before this one");
            }
        }
        // Leaves before AddGroup, so a group with a missing parent never enters the tree.
        if (!reader.Ok()) return nullptr;
        mixer->AddGroup(name, parent, volume);
    }
    for (const AssetReader& s : reader.OptionalArray("Snapshots")) {
        auto snapshot = std::make_unique<AudioMixerSnapshot>();
        snapshot->name_ = s.String("Name");
        // Stays valid when the mixer is returned, as moving the unique_ptr does not move the
        // object.
        snapshot->mixer_ = mixer.get();
        if (reader.Ok() && snapshot->name_.empty()) s.Fail("Name", "must not be empty");
        if (reader.Ok() && mixer->FindSnapshot(snapshot->name_) != nullptr) {
            s.Fail("Name", "repeats the snapshot '" + snapshot->name_ + "'");
        }
        // Fills one target per group before the named ones are overwritten, so any group index is
        // valid in targets_.
        for (const auto& group : mixer->groups_) snapshot->targets_.push_back(group->defaultVolume_);
        const AssetReader volumes = s.Object("Volumes");
        if (!reader.Ok()) return nullptr;
        for (const auto& [groupName, value] : volumes.Json().items()) {
            const AudioMixerGroup* const group = mixer->FindGroup(groupName);
            if (group == nullptr) {
                volumes.Fail(groupName, "is not a group of this mixer");
                return nullptr;
            }
            const float volume = volumes.Float(groupName);
            if (reader.Ok() && !(volume >= 0.0f && volume <= 1.0f)) volumes.Fail(groupName, "must lie in 0..1");
            if (!reader.Ok()) return nullptr;
            snapshot->targets_[static_cast<std::size_t>(group->Index())] = volume;
        }
        mixer->snapshots_.push_back(std::move(snapshot));
    }
    if (reader.Has("StartSnapshot")) {
        const std::string start = reader.String("StartSnapshot");
        const AudioMixerSnapshot* const snapshot = mixer->FindSnapshot(start);
        if (reader.Ok() && snapshot == nullptr) reader.Fail("StartSnapshot", "names '" + start + "', which is not a snapshot");
        // Must come before the dereference below, as an unknown name leaves snapshot null.
        if (!reader.Ok()) return nullptr;
        // A time of 0 makes the start volumes hold before the first Update.
        mixer->TransitionToSnapshot(*snapshot, 0.0f);
    }
    return reader.Ok() ? std::move(mixer) : nullptr;
}

AudioMixer::LoadResult AudioMixer::Load(const std::string_view name) {
    // The definition is read through the asset cache; each load makes its own mixer,
    // since a mixer's volumes change as it plays.
    const AssetResult<nlohmann::json> document = Resources::LoadJson(name);
    if (!document) return {nullptr, document.Error()};
    const Resources::ResolvedName resolved = Resources::Resolve(name);
    AssetErrors errors(resolved.display);
    const AssetReader reader(*document, errors);
    std::unique_ptr<AudioMixer> mixer = reader.IsObject() ? Read(reader) : nullptr;
    if (!reader.IsObject()) errors.Add("must be an object with 'Groups'");
    // Any recorded error discards the mixer, and only the first one is reported.
    return {errors.Ok() ? std::move(mixer) : nullptr, errors.First()};
}

AudioMixerGroup* AudioMixer::Group(const int index) {
    return index >= 0 && index < GroupCount() ? groups_[static_cast<std::size_t>(index)].get() : nullptr;
}

const AudioMixerGroup* AudioMixer::Group(const int index) const {
    return index >= 0 && index < GroupCount() ? groups_[static_cast<std::size_t>(index)].get() : nullptr;
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string_view name) {
    for (const auto& group : groups_) {
        if (group->name_ == name) return group.get();
    }
    return nullptr;
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string_view name) const {
    for (const auto& snapshot : snapshots_) {
        if (snapshot->name_ == name) return snapshot.get();
    }
    return nullptr;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, const float timeToReach) {
    // Another mixer's targets follow its own group indices and could be too few for the groups
    // here.
    if (snapshot.mixer_ != this) return;
    current_ = &snapshot;
    for (const auto& group : groups_) {
        // Starts from the volume of the moment, so interrupting a blend causes no jump.
        group->blendFrom_ = group->volume_;
        group->blendTo_ = snapshot.targets_[static_cast<std::size_t>(group->index_)];
    }
    blendTime_ = timeToReach > 0.0f ? timeToReach : 0.0f;
    blendElapsed_ = 0.0f;
    ApplyBlend();
}

void AudioMixer::Update(const float unscaledDeltaTime) {
    if (!IsTransitioning()) return;
    // Capped at the blend time, which is what ends the transition: 1.9 s plus 0.5 s of a 2 s blend
    // gives 2. Zero or negative time leaves the clock alone.
    if (unscaledDeltaTime > 0.0f) blendElapsed_ = std::min(blendTime_, blendElapsed_ + unscaledDeltaTime);
    ApplyBlend();
}

void AudioMixer::ApplyBlend() {
    // A blend without duration counts as finished, which also avoids dividing by zero.
    const float t = blendTime_ > 0.0f ? blendElapsed_ / blendTime_ : 1.0f;
    for (const auto& group : groups_) {
        // The target is assigned directly at the end, so no rounding error remains. On the way,
        // 0.5 s of a 2 s blend from 1 to 0 gives 1 + (0 - 1) * 0.25 = 0.75.
        group->volume_ = t >= 1.0f ? group->blendTo_ : group->blendFrom_ + (group->blendTo_ - group->blendFrom_) * t;
    }
}

float AudioMixer::RouteGain(const AudioMixerGroup& group) const {
    float gain = 1.0f;
    // Includes the group itself and the master: 0.5 routed into 0.5 under a master at 1 gives
    // 0.25, and one muted group on the way makes it 0.
    for (const AudioMixerGroup* g = &group; g != nullptr; g = g->parent_) gain *= g->OutputGain();
    return gain;
}

}  // namespace Engine
