// Recorded input streams: reading, writing and playing them frame by frame.
#include "input/ScriptedInputSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Application.h"
#include "input/Input.h"

namespace Engine {

namespace {

// Holds a recorded list of input events and feeds it to Input in step with a playhead in
// milliseconds. The constructor sorts by time, and Play relies on that order to walk the list once
// with a single index. PlayFrame and PlayUntil differ only in how they move the playhead before
// calling Play. Read and ToJson convert the list from and to JSON, with keys and buttons stored by
// name and typed text as characters.
bool CodeIsKey(const InputEventType t) { return t == InputEventType::KeyDown || t == InputEventType::KeyUp; }
bool CodeIsButton(const InputEventType t) { return t == InputEventType::ButtonDown || t == InputEventType::ButtonUp; }

}  // namespace

ScriptedInputSource::ScriptedInputSource(std::vector<InputEvent> events) : events_(std::move(events)) {
    // Play stops at the first event that is not yet due, so an unsorted late event would hold back
    // earlier ones behind it.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.TimestampMs < b.TimestampMs; });
}

std::optional<ScriptedInputSource> ScriptedInputSource::Read(AssetReader& reader) {
    std::vector<InputEvent> events;
    for (const AssetReader& r : reader.Array("Events")) {
        InputEvent e;
        e.TimestampMs = r.Int64("Time");
        const std::string type = r.String("Type");
        if (!InputEventTypeFromName(type, e.Type)) {
            r.Fail("Type", "names no input event: '" + type + "'");
            // What Code means depends on the type, so the rest of this event is skipped, while
            // later events are still checked. The recorded failure makes the whole read return
            // nothing.
            continue;
        }
        if (e.Type == InputEventType::Text) {
            // "Text": a whole string typed at once, one event per character; else "Code" holds
            // one character (or its code point as a number).
            const std::string text = r.Has("Text") ? r.String("Text")
                                     : r.Has("Code") && r.Json()["Code"].is_string() ? r.String("Code")
                                                                                    : std::string();
            // A Code given as a number ends up here, so 33 becomes '!'. The default of 0 makes an
            // event with neither field fail.
            if (text.empty()) {
                e.Code = r.Int("Code", 0);
                if (e.Code <= 0) r.Fail("Code", "a Text event needs a character");
                events.push_back(e);
                continue;
            }
            // Every code point takes at least one byte, so the byte count is always room enough:
            // "Tom é" has 6 bytes and 5 characters.
            std::vector<char32_t> characters(text.size());
            const std::size_t count = DecodeUtf8(text, characters);
            if (count == 0) r.Fail("Text", "holds no character");
            // The copies share one timestamp; the stable sort keeps them in typing order.
            for (std::size_t i = 0; i < count; ++i) {
                e.Code = static_cast<int32_t>(characters[i]);
                events.push_back(e);
            }
            continue;
        }
        // Has comes first because indexing nlohmann::json with a missing key inserts it or, on a
        // const object, is undefined.
        if (CodeIsKey(e.Type) && r.Has("Code") && r.Json()["Code"].is_string()) {
            const std::string name = r.String("Code");
            const KeyCode key = KeyCodeFromName(name);
            if (key == KeyCode::None) r.Fail("Code", "names no key: '" + name + "'");
            e.Code = static_cast<int32_t>(key);
        } else if (CodeIsButton(e.Type) && r.Has("Code") && r.Json()["Code"].is_string()) {
            const std::string name = r.String("Code");
            ControllerButton button{};
            if (!ControllerButtonFromName(name, button)) r.Fail("Code", "names no controller button: '" + name + "'");
            e.Code = static_cast<int32_t>(button);
        } else {
            // Also taken by keys and buttons whose Code is a number, which is used as it stands.
            e.Code = r.Int("Code", 0);
        }
        e.X = r.Float("X", 0.0f);
        e.Y = r.Float("Y", 0.0f);
        if (!std::isfinite(e.X) || !std::isfinite(e.Y)) r.Fail("X", "must be finite");
        events.push_back(e);
    }
    if (!reader.Ok()) return std::nullopt;
    return ScriptedInputSource(std::move(events));
}

nlohmann::json ScriptedInputSource::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const InputEvent& e : events_) {
        nlohmann::json j{{"Time", e.TimestampMs}, {"Type", std::string(InputEventTypeName(e.Type))}};
        if (CodeIsKey(e.Type)) {
            j["Code"] = std::string(KeyCodeName(static_cast<KeyCode>(e.Code)));
        } else if (CodeIsButton(e.Type)) {
            j["Code"] = std::string(ControllerButtonName(static_cast<ControllerButton>(e.Code)));
        } else if (e.Type == InputEventType::Text) {
            // Text events carry no position, so X and Y are left out, and Read does not look for
            // them.
            j["Text"] = EncodeUtf8(static_cast<char32_t>(e.Code));
            list.push_back(std::move(j));
            continue;
        } else {
            j["Code"] = e.Code;
        }
        j["X"] = e.X;
        j["Y"] = e.Y;
        list.push_back(std::move(j));
    }
    return nlohmann::json{{"Events", std::move(list)}};
}

// A negative step counts as zero, so the playhead does not move back here.
void ScriptedInputSource::PlayFrame(const float deltaSeconds) {
    playheadMs_ += static_cast<double>(std::max(deltaSeconds, 0.0f)) * 1000.0;
    Play(deltaSeconds);
}

// The playhead only moves forward: at 50, an `untilMs` of 20 leaves it at 50. `deltaSeconds` is
// passed on to Input without moving it.
void ScriptedInputSource::PlayUntil(const int64_t untilMs, const float deltaSeconds) {
    playheadMs_ = std::max(playheadMs_, static_cast<double>(untilMs));
    Play(deltaSeconds);
}

void ScriptedInputSource::Play(const float deltaSeconds) {
    Input::BeginFrame();
    // The small tolerance absorbs rounding: two steps of 0.01f add up to about 19.9999996 ms, yet
    // an event at 20 must play. `next_` only advances, so setting the playhead back replays
    // nothing.
    while (next_ < events_.size() && static_cast<double>(events_[next_].TimestampMs) <= playheadMs_ + 1e-6) {
        const InputEvent& e = events_[next_++];
        Input::Feed(e);
        // The loop goes on after a Quit, so the other due events are fed and EndEvents still
        // closes the frame.
        if (e.Type == InputEventType::Quit) Application::Quit();
    }
    Input::EndEvents(deltaSeconds);
}

}  // namespace Engine
