#pragma once
// A recorded stream of timestamped input events played into Engine::Input in place of the
// window's, for tests and replays. Each frame plays the events whose time has come:
//
//   ScriptedInputSource script({{0, InputEventType::TouchDown, 1, 100, 200},
//                               {40, InputEventType::TouchUp, 1, 130, 200}});
//   script.PlayFrame(1.0f / 60.0f);  // the playhead moves to 16.7 ms: the touch begins
//
// The stored form (an asset, or what SdlInputSource records) is
//   { "Events": [ { "Time": 0, "Type": "TouchDown", "Code": 1, "X": 100, "Y": 200 } ] }
// with keys and controller parts named as in InputEvent.h ("Code": "Escape" for a key).
// Typed text is { "Time": 500, "Type": "Text", "Text": "Tom" }: one Text event per character.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "engine/Resources.h"
#include "input/InputEvent.h"

namespace Engine {

class ScriptedInputSource {
public:
    ScriptedInputSource() = default;
    // Events are played in time order; equal times keep the order given.
    explicit ScriptedInputSource(std::vector<InputEvent> events);

    static std::optional<ScriptedInputSource> Read(AssetReader& reader);
    nlohmann::json ToJson() const;

    // One frame: Input::BeginFrame, every event up to the playhead moved on by
    // `deltaSeconds`, then Input::EndEvents(deltaSeconds).
    void PlayFrame(float deltaSeconds);
    // One frame that plays every event up to `untilMs`.
    void PlayUntil(int64_t untilMs, float deltaSeconds = 0.0f);

    double PlayheadMs() const { return playheadMs_; }
    void SetPlayheadMs(const double ms) { playheadMs_ = ms; }
    bool Finished() const { return next_ >= events_.size(); }
    const std::vector<InputEvent>& Events() const { return events_; }

private:
    void Play(float deltaSeconds);

    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    double playheadMs_ = 0.0;
};

}  // namespace Engine
