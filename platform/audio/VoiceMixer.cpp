/*
 * Turns playing clips into interleaved stereo. Start fills a free slot and returns a slot and
 * generation that later calls resolve through Find. Mix cuts a request into blocks; for each,
 * MixBlock clears the buses, lets MixVoice add the running voices, folds child buses into their
 * parents and clamps the master into the output. SetOwnerGain and SetGroupGains only store targets
 * under mutex_, which the next block ramps to. A voice that ends is just marked inactive: its clip
 * reference stays in clips_ until Start reuses the slot or Collect drops it.
 */
#include "audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The frequency divides in StepOf, so zero or a negative value becomes 48000.
VoiceMixer::VoiceMixer(const int outputFrequency) : frequency_(outputFrequency > 0 ? outputFrequency : 48000) {
    buses_[0].parent = -1;
}

void VoiceMixer::SetOutputFrequency(const int frequency) {
    const std::lock_guard lock(mutex_);
    frequency_ = frequency > 0 ? frequency : 48000;
    for (Voice& v : voices_) {
        // Steps depend on the output rate. Inactive slots are skipped because their clip pointer
        // may be null or stale.
        if (v.active) v.step = StepOf(v);
    }
}

double VoiceMixer::StepOf(const Voice& voice) const {
    // Clip frames to advance per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output
    // steps by 0.91875, at pitch 2 by 1.8375.
    return static_cast<double>(voice.pitch) * voice.clip->Frequency() / frequency_;
}

// [mixing]

void VoiceMixer::Mix(float* const out, const std::size_t frames) {
    // One lock spans all blocks of the call, so changes from other threads land between Mix calls,
    // not between blocks.
    const std::lock_guard lock(mutex_);
    for (int g = 0; g < groupCount_; ++g) {
        // MixBlock accumulates into these two over the blocks of a call, so they restart here and
        // not per block.
        buses_[static_cast<std::size_t>(g)].sumSquares = 0.0;
        buses_[static_cast<std::size_t>(g)].peak = 0.0f;
    }
    std::size_t done = 0;
    while (done < frames) {
        // A request of 600 frames runs as blocks of 256, 256 and 88, which keeps each within a
        // bus's sample array.
        const int block = static_cast<int>(std::min<std::size_t>(kBlockFrames, frames - done));
        MixBlock(out + 2 * done, block);
        done += static_cast<std::size_t>(block);
    }
    const double samples = 2.0 * static_cast<double>(frames);
    // Runs over the whole table so that groups beyond groupCount_ read as silent and keep no level
    // from an earlier, larger setup.
    for (int g = 0; g < kMaxGroups; ++g) {
        const Bus& bus = buses_[static_cast<std::size_t>(g)];
        AudioLevel& level = groupLevels_[static_cast<std::size_t>(g)];
        const bool measured = g < groupCount_ && frames > 0;
        // A steady 0.5 in both channels sums to 0.5 per frame; divided by two samples per frame
        // that is 0.25, whose root is 0.5. The measured test also keeps zero frames from dividing
        // by zero.
        level.rms = measured ? static_cast<float>(std::sqrt(bus.sumSquares / samples)) : 0.0f;
        level.peak = measured ? bus.peak : 0.0f;
    }
    ++mixCount_;
}

void VoiceMixer::MixBlock(float* const out, const int frames) {
    const std::size_t count = 2 * static_cast<std::size_t>(frames);
    for (int g = 0; g < groupCount_; ++g) std::fill_n(buses_[static_cast<std::size_t>(g)].samples.begin(), count, 0.0f);
    for (Voice& voice : voices_) {
        // A paused voice keeps its position and applied gain, so a gain set during the pause is
        // ramped in after it resumes.
        if (!voice.active || voice.paused) continue;
        // A group outside the current range plays on the master. The stored number is left alone,
        // so it takes effect if SetGroups later makes it valid.
        const int group = voice.group >= 0 && voice.group < groupCount_ ? voice.group : 0;
        MixVoice(voice, buses_[static_cast<std::size_t>(group)].samples.data(), frames);
    }
    // Children are declared after their parents: walking back, every bus is complete
    // before it is scaled and added into its parent.
    const float inverseFrames = 1.0f / static_cast<float>(frames);
    for (int g = groupCount_ - 1; g >= 0; --g) {
        Bus& bus = buses_[static_cast<std::size_t>(g)];
        const float from = bus.appliedGain;
        const float change = (bus.gain - from) * inverseFrames;
        double sumSquares = 0.0;
        float peak = bus.peak;
        for (int f = 0; f < frames; ++f) {
            // Counting from f + 1 makes the last frame land on the target: from 0 to 1 over 256
            // frames, the first gets 1/256 and the last 1.
            const float gain = from + change * static_cast<float>(f + 1);
            float& left = bus.samples[static_cast<std::size_t>(2 * f)];
            float& right = bus.samples[static_cast<std::size_t>(2 * f + 1)];
            left *= gain;
            right *= gain;
            sumSquares += static_cast<double>(left) * left + static_cast<double>(right) * right;
            peak = std::max(peak, std::max(std::fabs(left), std::fabs(right)));
        }
        // Stores the exact target, so rounding in the ramp does not carry into the next block.
        bus.appliedGain = bus.gain;
        bus.sumSquares += sumSquares;
        bus.peak = peak;
        // The master has parent -1, which must not be used as an index.
        if (g > 0) {
            float* const parent = buses_[static_cast<std::size_t>(bus.parent)].samples.data();
            for (std::size_t i = 0; i < count; ++i) parent[i] += bus.samples[i];
        }
    }
    const float* const master = buses_[0].samples.data();
    // Clamping comes after measuring, so a reported peak can exceed 1.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(master[i], -1.0f, 1.0f);
}

namespace {

// Frames from `position` on that read two whole neighbouring samples, so the inner loop
// needs no end test: the last sample frame and the wrap are left to the careful loop.
int SafeFrames(const double position, const double step, const std::size_t length, const int frames) {
    const double room = static_cast<double>(length) - 1.0 - position;
    if (room <= 0.0) return 0;
    if (step <= 0.0) return frames;
    const double n = std::floor(room / step);
    // Compared as doubles before the cast, since a tiny step can give a quotient too large for an
    // int.
    return n >= frames ? frames : static_cast<int>(n);
}

template <bool Stereo>
double MixRun(const float* const data, double position, const double step, float gain, const float change,
              float* bus, const int frames) {
    for (int f = 0; f < frames; ++f) {
        const std::size_t i = static_cast<std::size_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(i));
        // Gain advances before use, so the caller passes the gain of the frame before the run.
        gain += change;
        if constexpr (Stereo) {
            const float* const s = data + 2 * i;
            bus[2 * f] += (s[0] + (s[2] - s[0]) * t) * gain;
            bus[2 * f + 1] += (s[1] + (s[3] - s[1]) * t) * gain;
        } else {
            const float v = (data[i] + (data[i + 1] - data[i]) * t) * gain;
            bus[2 * f] += v;
            bus[2 * f + 1] += v;
        }
        position += step;
    }
    return position;
}

}  // namespace

void VoiceMixer::MixVoice(Voice& voice, float* const bus, const int frames) {
    const float* const data = voice.clip->Data().data();
    const std::size_t length = voice.clip->Samples();
    const double end = static_cast<double>(length);
    const bool stereo = voice.clip->Channels() == 2;
    const float from = voice.appliedGain;
    const float change = (voice.gain - from) / static_cast<float>(frames);
    double position = voice.position;
    int f = 0;
    while (f < frames) {
        // The fast run: whole sample pairs, no end in sight.
        const int run = SafeFrames(position, voice.step, length, frames - f);
        if (run > 0) {
            // MixRun adds change first, so its first frame gets from + change * (f + 1), the same
            // as the careful path; the ramp stays continuous across both.
            const float gain = from + change * static_cast<float>(f);
            position = stereo ? MixRun<true>(data, position, voice.step, gain, change, bus + 2 * f, run)
                              : MixRun<false>(data, position, voice.step, gain, change, bus + 2 * f, run);
            f += run;
            if (position < end) continue;
        } else {
            // One careful frame: the last sample frame, where the next is the first
            // (looping) or the same one held (ending).
            const std::size_t i = static_cast<std::size_t>(position);
            // With length 10 at position 9.5, a looping voice blends sample 9 with sample 0, while
            // an ending one blends 9 with itself.
            const std::size_t next = i + 1 < length ? i + 1 : (voice.loop ? 0 : i);
            const float t = static_cast<float>(position - static_cast<double>(i));
            const float gain = from + change * static_cast<float>(f + 1);
            if (stereo) {
                bus[2 * f] += (data[2 * i] + (data[2 * next] - data[2 * i]) * t) * gain;
                bus[2 * f + 1] += (data[2 * i + 1] + (data[2 * next + 1] - data[2 * i + 1]) * t) * gain;
            } else {
                const float v = (data[i] + (data[next] - data[i]) * t) * gain;
                bus[2 * f] += v;
                bus[2 * f + 1] += v;
            }
            ++f;
            position += voice.step;
        }
        if (position >= end) {
            if (!voice.loop) {
                // The rest of the block gets nothing from this voice. Its clip reference is not
                // touched here, so no clip is freed during mixing.
                voice.active = false;
                break;
            }
            // Keeps the fraction past the end, so 10.5 in a clip of 10 continues at 0.5. The
            // remainder also copes with a step longer than the clip.
            position = std::fmod(position, end);
        }
    }
    voice.position = position;
    voice.appliedGain = voice.gain;
}

// [voices]

const VoiceMixer::Voice* VoiceMixer::Find(const Handle h) const {
    if (h.slot < 0 || h.slot >= kMaxVoices) return nullptr;
    const Voice& v = voices_[static_cast<std::size_t>(h.slot)];
    return v.generation == h.generation && v.active ? &v : nullptr;
}

VoiceMixer::Voice* VoiceMixer::Find(const Handle h) {
    return const_cast<Voice*>(static_cast<const VoiceMixer*>(this)->Find(h));
}

VoiceMixer::Handle VoiceMixer::Start(VoiceStart start) {
    // Refusing empty clips guarantees that an active voice has a sample to read at position 0.
    if (!start.clip || start.clip->Samples() == 0) return {};
    AudioClipRef released;  // an ended voice's clip, let go of outside the lock
    Handle handle;
    {
        const std::lock_guard lock(mutex_);
        for (int slot = 0; slot < kMaxVoices; ++slot) {
            Voice& v = voices_[static_cast<std::size_t>(slot)];
            if (v.active) continue;
            // The slot may still hold the clip of a voice that ended since the last Collect.
            released = std::move(clips_[static_cast<std::size_t>(slot)]);
            clips_[static_cast<std::size_t>(slot)] = start.clip;
            v = Voice{};
            v.clip = start.clip.get();
            v.scale = start.scale;
            // Target and applied gain start equal, so a new voice begins at full level without a
            // fade-in.
            v.gain = v.appliedGain = start.gain * start.scale;
            v.pitch = start.pitch;
            // StepOf reads the voice's clip and pitch, so both must be set first.
            v.step = StepOf(v);
            v.owner = start.owner;
            // Counting starts at 1, so a first voice never shares generation 0 with a default
            // handle.
            v.generation = nextGeneration_++;
            v.group = start.group;
            v.active = true;
            v.paused = start.paused;
            v.loop = start.loop;
            v.oneShot = start.oneShot;
            handle = {slot, v.generation};
            break;
        }
    }
    return handle;
}

void VoiceMixer::Stop(const Handle voice) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->active = false;
}

bool VoiceMixer::IsPlaying(const Handle voice) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v != nullptr && !v->paused;
}

bool VoiceMixer::IsActive(const Handle voice) const {
    const std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

double VoiceMixer::Position(const Handle voice) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

void VoiceMixer::SetPosition(const Handle voice, const double frames) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        const double end = static_cast<double>(v->clip->Samples());
        // Out-of-range positions restart the clip, including one equal to its length: in a clip of
        // 100 frames, 99.5 is kept and 100 becomes 0. NaN fails the comparisons and gives 0 too.
        v->position = frames >= 0.0 && frames < end ? frames : 0.0;
    }
}

namespace {
bool Matches(const bool oneShot, const VoiceMixer::Which which) {
    // For Clip the inner comparison is false, which matches voices whose oneShot is false.
    return which == VoiceMixer::Which::All || (which == VoiceMixer::Which::OneShots) == oneShot;
}
}  // namespace

void VoiceMixer::StopOwner(const uint32_t owner, const Which which) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active && v.owner == owner && Matches(v.oneShot, which)) v.active = false;
    }
}

void VoiceMixer::PauseOwner(const uint32_t owner, const bool paused) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active && v.owner == owner) v.paused = paused;
    }
}

void VoiceMixer::SetOwnerGain(const uint32_t owner, const float gain) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Scale is kept apart from gain so it survives repeated changes: owner gain 0.5 with scale
        // 0.8 gives 0.4.
        if (v.active && v.owner == owner) v.gain = gain * v.scale;
    }
}

void VoiceMixer::SetOwnerPitch(const uint32_t owner, const float pitch) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.active || v.owner != owner) continue;
        v.pitch = pitch;
        v.step = StepOf(v);
    }
}

void VoiceMixer::SetOwnerLoop(const uint32_t owner, const bool loop) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active && v.owner == owner && !v.oneShot) v.loop = loop;
    }
}

void VoiceMixer::SetOwnerGroup(const uint32_t owner, const int group) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active && v.owner == owner) v.group = group;
    }
}

void VoiceMixer::StopAll() {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.active = false;
}

// [groups]

void VoiceMixer::SetGroups(const int* const parents, const float* const gains, const int count) {
    const std::lock_guard lock(mutex_);
    // At least the master bus always exists, even for a count of zero or less.
    groupCount_ = std::clamp(count, 1, kMaxGroups);
    for (int g = 0; g < groupCount_; ++g) {
        Bus& bus = buses_[static_cast<std::size_t>(g)];
        // A parent must come before its child; anything else routes to the master.
        bus.parent = g == 0 ? -1 : (parents[g] >= 0 && parents[g] < g ? parents[g] : 0);
        // Sets the applied gain as well, so new routing takes effect at once, whereas
        // SetGroupGains leaves it and gets a ramp.
        bus.gain = bus.appliedGain = gains[g];
    }
}

void VoiceMixer::SetGroupGains(const float* const gains, const int count) {
    const std::lock_guard lock(mutex_);
    // Surplus gains are ignored, and groups beyond a short list keep theirs.
    const int n = std::min(count, groupCount_);
    for (int g = 0; g < n; ++g) buses_[static_cast<std::size_t>(g)].gain = gains[g];
}

void VoiceMixer::Collect() {
    // Declared outside the locked scope so the references drop after unlocking, and freeing a clip
    // does not hold up Mix.
    std::array<AudioClipRef, kMaxVoices> released;
    {
        const std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            // The voice's raw clip pointer stays behind, which is why code must check active
            // before following it.
            if (!voices_[i].active && clips_[i]) released[i] = std::move(clips_[i]);
        }
    }
}

// [measures]

AudioLevel VoiceMixer::GroupLevel(const int group) const {
    const std::lock_guard lock(mutex_);
    return group >= 0 && group < kMaxGroups ? groupLevels_[static_cast<std::size_t>(group)] : AudioLevel{};
}

// Leaves locking to GroupLevel, because std::mutex cannot be taken twice by one thread.
AudioLevel VoiceMixer::OutputLevel() const { return GroupLevel(0); }

int VoiceMixer::ActiveVoices() const {
    const std::lock_guard lock(mutex_);
    // Paused voices count too, since pausing leaves active set.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

std::vector<AudioClipRef> VoiceMixer::ActiveClips() const {
    const std::lock_guard lock(mutex_);
    std::vector<AudioClipRef> clips;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].active) clips.push_back(clips_[i]);
    }
    return clips;
}

uint64_t VoiceMixer::MixCount() const {
    const std::lock_guard lock(mutex_);
    return mixCount_;
}

}  // namespace Engine
