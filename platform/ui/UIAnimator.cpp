/*
 * Reads UI animation controllers from assets and plays one of their states at a time on a single
 * layer. SetController, Awake and Play start a state through Enter, and Update moves its clock
 * through Advance, which writes the track values, raises the events passed and, for a state that
 * does not loop, calls End to follow Next. current_ points into the controller's States, so that
 * list must not change while an animator uses it. Event receivers may call Play in the middle of a
 * step, which is why current_ is compared again after each event.
 */
#include "ui/UIAnimator.h"

#include <cmath>

#include "animation/AnimationEventReceiver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace Engine::UI {

// The result points into States and is void once that vector grows; ReadController, which calls
// this while adding states, only tests it for null.
const UIAnimationState* UIAnimatorController::Find(const std::string_view name) const {
    for (const UIAnimationState& state : States) {
        if (state.Name == name) return &state;
    }
    return nullptr;
}

namespace {

std::optional<UIAnimatorController> ReadController(AssetReader& reader) {
    UIAnimatorController controller;
    const auto strings = [](const AssetReader& r, const std::string_view field) {
        std::vector<std::string> values;
        for (const AssetReader& e : r.OptionalArray(field)) values.push_back(e.AsString());
        return values;
    };
    for (const AssetReader& s : reader.Array("States")) {
        UIAnimationState state;
        state.Name = s.String("Name");
        if (state.Name.empty()) s.Fail("Name", "must not be empty");
        // Find returns the first match, so a second state of the same name could never be reached.
        if (controller.Find(state.Name) != nullptr) s.Fail("Name", "names a state already listed");
        state.Length = s.Float("Length", 0.0f);
        if (state.Length < 0.0f) s.Fail("Length", "must not be negative");
        state.Loop = s.Bool("Loop", false);
        state.Activate = strings(s, "Activate");
        state.Deactivate = strings(s, "Deactivate");
        for (const AssetReader& t : s.OptionalArray("Tracks")) {
            UIAnimationTrack track;
            track.Path = t.String("Path", "");
            // The index is cast straight to the enum, so this list must keep the order of
            // UIAnimatedProperty.
            track.Property = static_cast<UIAnimatedProperty>(
                t.OneOf("Property", {"Alpha", "AnchoredPositionX", "AnchoredPositionY", "ScaleX", "ScaleY"}));
            track.From = t.Float("From");
            track.To = t.Float("To");
            state.Tracks.push_back(std::move(track));
        }
        for (const AssetReader& e : s.OptionalArray("Events")) {
            Animation::AnimationEvent event;
            event.functionName = e.String("Function");
            event.functionHash = Animation::StringToHash(event.functionName);
            // An event without a time falls at the end of the state, so Length has to be read
            // before the events.
            event.time = e.Float("Time", state.Length);
            if (e.Has("Int")) event.intParameter = e.Int("Int");
            state.Events.push_back(std::move(event));
        }
        state.Next = s.String("Next", "");
        controller.States.push_back(std::move(state));
    }
    // Next is checked in a second pass because a state may name one listed after it.
    const std::vector<AssetReader> states = reader.Array("States");
    for (std::size_t i = 0; i < controller.States.size() && i < states.size(); ++i) {
        const std::string& next = controller.States[i].Next;
        if (!next.empty() && controller.Find(next) == nullptr) states[i].Fail("Next", "names no state of this controller");
    }
    // Failures do not stop the reading, so one load can report several faults; a single one is
    // enough to discard the controller.
    if (!reader.Ok()) return std::nullopt;
    return controller;
}

}  // namespace

AssetResult<UIAnimatorController> UIAnimatorController::Load(const std::string_view name) {
    // The loader is registered on first use, so no start-up step is needed before the first load.
    if (!Resources::HasLoader<UIAnimatorController>()) Resources::RegisterLoader<UIAnimatorController>(ReadController);
    return Resources::Load<UIAnimatorController>(name);
}

void UIAnimator::SetController(std::shared_ptr<const UIAnimatorController> controller) {
    controller_ = std::move(controller);
    // The old pointer leads into the previous controller, which may be gone once controller_ is
    // replaced.
    current_ = nullptr;
    finished_ = false;
    // The first state listed is the starting one. A null or empty controller leaves current_ null,
    // and Advance then does nothing.
    if (controller_ && !controller_->States.empty()) Enter(controller_->States.front(), 0.0f);
}

void UIAnimator::Awake() {
    // The null test keeps a state that was already entered from being restarted.
    if (current_ == nullptr && controller_ && !controller_->States.empty()) Enter(controller_->States.front(), 0.0f);
}

bool UIAnimator::Play(const std::string_view stateName, const int32_t layer, const float normalizedTime) {
    const UIAnimationState* const state = controller_ && layer == 0 ? controller_->Find(stateName) : nullptr;
    if (state == nullptr) {
        // Warns once per animator, so a wrong name played every frame does not fill the log.
        if (!warned_) {
            warned_ = true;
            Log::Warning(Format("UIAnimator on {0}: no state named \"{1}\" on layer {2}.", Name(), std::string(stateName), layer));
        }
        return false;
    }
    // NaN means that no start time was given. Playing the current state then leaves it as it is,
    // even when it has finished; a number restarts it, so 0.5 with a length of 2 starts at time 1.
    const bool restart = !std::isnan(normalizedTime);
    if (state == current_ && !restart) return true;
    Enter(*state, restart ? Mathf::Max(0.0f, normalizedTime) * state->Length : 0.0f);
    return true;
}

std::string_view UIAnimator::CurrentStateName(const int32_t layer) const {
    return current_ != nullptr && layer == 0 ? std::string_view(current_->Name) : std::string_view();
}

float UIAnimator::NormalizedTime() const {
    if (current_ == nullptr) return 0.0f;
    // A state without length has no fraction to report: it reads 0 until End has run, then 1.
    if (current_->Length <= 0.0f) return finished_ ? 1.0f : 0.0f;
    return time_ / current_->Length;
}

GameObject* UIAnimator::Resolve(const std::string& path) const {
    // An empty path means the animator's own object; others are looked up from its transform.
    if (path.empty()) return GetGameObject();
    Transform* const found = GetTransform()->Find(path);
    return found != nullptr ? found->GetGameObject() : nullptr;
}

void UIAnimator::Enter(const UIAnimationState& state, const float time) {
    current_ = &state;
    time_ = time;
    finished_ = false;
    for (const std::string& path : state.Activate) {
        if (GameObject* const object = Resolve(path)) object->SetActive(true);
    }
    // Applied at once, so the objects just activated do not show their old values until the next
    // Advance.
    ApplyTracks();
}

void UIAnimator::ApplyTracks() const {
    if (current_ == nullptr) return;
    // Without length the tracks jump to their To values. Clamping also covers a start time beyond
    // the end.
    const float t = current_->Length > 0.0f ? Mathf::Clamp01(time_ / current_->Length) : 1.0f;
    for (const UIAnimationTrack& track : current_->Tracks) {
        GameObject* const object = Resolve(track.Path);
        if (object == nullptr) continue;
        // From 0.2 to 1 at t = 0.5 gives 0.6.
        const float value = track.From + (track.To - track.From) * t;
        switch (track.Property) {
            case UIAnimatedProperty::Alpha:
                if (CanvasGroup* const group = object->GetComponent<CanvasGroup>()) group->SetAlpha(value);
                break;
            case UIAnimatedProperty::AnchoredPositionX:
            case UIAnimatedProperty::AnchoredPositionY:
                if (RectTransform* const rect = object->GetComponent<RectTransform>()) {
                    // Reads the position, changes one axis and writes it back, so that X and Y
                    // tracks on the same object can run together.
                    Vector2 p = rect->AnchoredPosition();
                    (track.Property == UIAnimatedProperty::AnchoredPositionX ? p.x : p.y) = value;
                    rect->SetAnchoredPosition(p);
                }
                break;
            case UIAnimatedProperty::ScaleX:
            case UIAnimatedProperty::ScaleY: {
                Transform* const transform = object->GetTransform();
                Vector3 s = transform->LocalScale();
                (track.Property == UIAnimatedProperty::ScaleX ? s.x : s.y) = value;
                transform->SetLocalScale(s);
                break;
            }
        }
    }
}

// Active receivers on the animator's own object hear the event first, in component order, then the
// listeners of OnAnimationEvent.
void UIAnimator::Raise(const Animation::AnimationEvent& event) {
    GameObject* const object = GetGameObject();
    const int count = object->ComponentCount();
    for (int i = 0; i < count; ++i) {
        Component* const component = object->GetComponentAt(i);
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* const receiver = dynamic_cast<Animation::IAnimationEventReceiver*>(component)) receiver->OnAnimationEvent(event);
    }
    OnAnimationEvent.Invoke(event);
}

void UIAnimator::End() {
    const UIAnimationState& state = *current_;
    // Stops Advance from here on; with no Next, the last values stay in place.
    finished_ = true;
    for (const std::string& path : state.Deactivate) {
        if (GameObject* const object = Resolve(path)) object->SetActive(false);
    }
    // Deactivating objects may run code that plays another state; that choice then wins over Next.
    if (!state.Next.empty() && current_ == &state) {
        if (const UIAnimationState* const next = controller_->Find(state.Next)) Enter(*next, 0.0f);
    }
}

void UIAnimator::Advance(const float deltaTime) {
    if (current_ == nullptr || finished_ || deltaTime < 0.0f) return;
    const UIAnimationState* const state = current_;
    const float length = state->Length;
    const float before = time_;
    float after = time_ + deltaTime;
    // A looping state without length would never leave the loop below, so it takes the plain path
    // and ends.
    if (state->Loop && length > 0.0f) {
        // Each cycle passed raises its events; an event at 0 counts as the end of a cycle.
        float from = before;
        float to = after;
        while (true) {
            // Covers one cycle per pass. With length 1, time 0.8 and a step of 0.5, the first pass
            // takes events in (0.8, 1], the second those in (0, 0.3], and time_ becomes 0.3.
            const float segmentEnd = Mathf::Min(to, length);
            for (const Animation::AnimationEvent& event : state->Events) {
                const float at = event.time <= 0.0f ? length : Mathf::Min(event.time, length);
                if (at > from && at <= segmentEnd) Raise(event);
                // A receiver has played another state, so time_ now belongs to that one and must
                // not be overwritten.
                if (current_ != state) return;
            }
            // Landing exactly on length does not stop here: one more pass runs over an empty range
            // and time_ wraps to 0.
            if (to < length) break;
            from = 0.0f;
            to -= length;
        }
        time_ = to;
        ApplyTracks();
        return;
    }
    after = Mathf::Min(after, length);
    time_ = after;
    // Comes before the events, so receivers find the tracks at this step's values.
    ApplyTracks();
    const bool ends = after >= length;
    for (const Animation::AnimationEvent& event : state->Events) {
        const float at = Mathf::Min(event.time, length);
        // The range excludes its start and includes its end: a step from 0.4 to 0.5 raises an
        // event at 0.5 but not one at 0.4, which the step before raised. An event at 0 needs the
        // extra test, as no step ends there.
        const bool passed = (at > before || (before == 0.0f && at == 0.0f)) && at <= after;
        if (passed) Raise(event);
        if (current_ != state) return;  // a receiver played another state
    }
    // Ending last lets events at the very end be heard before Next is entered.
    if (ends) End();
}

void UIAnimator::Update() {
    Advance(updateMode_ == UIAnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Copies the setup only: the controller is shared, while the current state and time are not
// carried over.
Component* UIAnimator::CopyTo(GameObject& target) const {
    UIAnimator* const copy = target.AddComponent<UIAnimator>();
    copy->updateMode_ = updateMode_;
    copy->controller_ = controller_;
    return copy;
}

}  // namespace Engine::UI
