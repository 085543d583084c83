/*
 * Gathers the widgets once, then turns their input into a list of action names once a frame. Two
 * receivers take those names: widgets updated inside the pump report to GameControls, which also
 * tracks holds, while panels switched by name report to the mid-frame catcher, whose names are
 * copied in by the next pump without touching the holds. EnsureCreated has to run before anything
 * else is useful, and it leaves the controls paused until Resume. Widgets are held through
 * Engine::Ref and tested at each use, since one may be gone while its entry remains.
 */
#include "controls/GameControls.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/Camera.h"
#include "ui/Text.h"

namespace VarnelGameControls {

using VarnelTouch::TouchManager;
using VarnelTouch::TouchUpdate;

// ---- [Action name lists]

ActionNameList::ActionNameList(const std::size_t capacity) { _names.resize(capacity); }

// Writes into a string left from an earlier frame, so its storage is reused. The extra 1 lets a
// list of capacity 0 grow (0, 1, 3, 7); one of 16 grows to 33.
void ActionNameList::Add(const std::string& name) {
    if (_count == _names.size()) _names.resize(_names.size() * 2 + 1);
    _names[_count++].assign(name);
}

bool ActionNameList::Contains(const std::string_view name) const {
    // Stops at _count, not at the vector's size, because the slots beyond still hold names from
    // earlier frames.
    for (std::size_t i = 0; i < _count; ++i) {
        if (_names[i] == name) return true;
    }
    return false;
}

MidFrameActionCatcher::MidFrameActionCatcher(GameControls& gameControls, const std::size_t initialCapacity)
    : _eventsMidFrame(initialCapacity), _gameControls(gameControls) {}

// The name shows in the debug output at once, though it joins the frame's list only with the next
// pump.
void MidFrameActionCatcher::RaiseAction(ActionButtonPanel*, const std::string& actionName) {
    _eventsMidFrame.Add(actionName);
    _gameControls.AddDebugOutput(actionName);
}

// ---- [Root]

GameControls::GameControls() : _midFrameActionCatcher(std::make_unique<MidFrameActionCatcher>(*this, kCapacityEventsPerFrame)) {}

GameControls::~GameControls() = default;

// No provider, no blob and a blob that is no longer valid all come out as null, so callers have
// one thing to test.
std::shared_ptr<IKeyedDataBlob> GameControls::AccessBlob() const {
    std::shared_ptr<IKeyedDataBlob> blob = _blobProvider ? _blobProvider(kSaveName) : nullptr;
    if (blob && !blob->IsValid()) blob.reset();
    return blob;
}

void GameControls::Awake() { EnsureCreated(); }

void GameControls::EnsureCreated() {
    if (_created) return;
    // Set before the work, so a second call, such as Awake after the generator has already run
    // this, returns at once and no widget is listed twice.
    _created = true;
    for (std::size_t i = 0; i < _swipes.size(); ++i) {
        _swipes[i] = std::make_unique<TouchSwipe>(GetGameObject(), kSwipesNormalisedScreenWidth, SwipeLineMaterial);
        // Plain pointers for ProcessSwipes, which takes an array of them. The trackers are owned
        // by _swipes and not replaced later, so these stay good as long as the root does.
        _swipePointers[i] = _swipes[i].get();
    }
    for (ActionHeld& hold : ActionHolds) hold.CurrentlyHeld = false;
    _eventsThisFrame.Clear();
    _midFrameActionCatcher->ClearEvents();
    _mostRecentSwipeEvent.Valid = false;
    // Hierarchy order, inactive ones included; a later object of the same name is the one found.
    for (JoypadPanel* const joypad : GetComponentsInChildren<JoypadPanel>(true)) {
        _joypads.emplace_back(joypad);
        // Of two joypads with the same name the lookup keeps one, but the vector keeps both, so
        // both are still updated, paused and disabled.
        _joypadLookup.insert_or_assign(joypad->Name(), Engine::Ref<JoypadPanel>(joypad));
    }
    for (ActionButtonPanel* const panel : GetComponentsInChildren<ActionButtonPanel>(true)) {
        _buttonPanels.emplace_back(panel);
        _buttonPanelLookup.insert_or_assign(panel->Name(), Engine::Ref<ActionButtonPanel>(panel));
    }
    // The plane through the origin, facing along negative Z. It must follow the loop that makes
    // the trackers, since it is handed only to those that exist.
    SetSwipeProjectionPlane(Engine::Vector3(0.0f, 0.0f, 0.0f), Engine::Vector3(0.0f, 0.0f, -1.0f));
    // The flag starts out true and Pause returns early when it is set, so it is cleared first to
    // make Pause really hide the canvases.
    _isPaused = false;
    Pause();
    TouchManager::Clear();
}

// The fade settings are passed on here rather than at creation, so values set in between still
// count. SetEnabled gets the widget's present state, which applies that state again without
// switching anything.
void GameControls::Start() {
    for (const auto& ref : _buttonPanels) {
        ActionButtonPanel* const panel = ref.Get();
        if (panel == nullptr) continue;
        panel->SetFadeOutSettings(NormalAlpha, FadedOutAlpha, FadeOutDelay, FadeOutDuration);
        panel->SetEnabled(panel->IsSwitchedOn(), *this);
    }
    for (const auto& ref : _joypads) {
        JoypadPanel* const joypad = ref.Get();
        if (joypad == nullptr) continue;
        joypad->SetFadeOutSettings(NormalAlpha, FadedOutAlpha, FadeOutDelay, FadeOutDuration);
        joypad->SetEnabled(joypad->IsSwitchedOn());
    }
}

void GameControls::DisableAll() {
    // Without this, a call before Awake would find empty lists and disable nothing.
    EnsureCreated();
    DisableAllButtonPanels();
    DisableAllJoypads();
}

// Hides the canvases but leaves each widget's switched-on state alone, so Resume does not have to
// remember which were on.
void GameControls::Pause() {
    if (_isPaused) return;
    for (const auto& panel : _buttonPanels) {
        if (panel) panel->SetCanvasVisiblity(false);
    }
    for (const auto& joypad : _joypads) {
        if (joypad) joypad->SetCanvasVisiblity(false);
    }
    _isPaused = true;
}

void GameControls::Resume() {
    if (!_isPaused) return;
    _isPaused = false;
    // Buttons still down report their release, into the current frame's list.
    for (const auto& panel : _buttonPanels) {
        if (!panel) continue;
        panel->SetCanvasVisiblity(true);
        // The root itself is the receiver here, not the catcher, so a release that is some hold's
        // EndHoldAction ends that hold immediately.
        panel->ResetState(this);
    }
    for (const auto& joypad : _joypads) {
        if (!joypad) continue;
        joypad->SetCanvasVisiblity(true);
        joypad->ResetState();
    }
}

void GameControls::SetActiveCamera(Engine::Component* const camera) {
    // A null or a component that is not a camera gives null, and that null is passed on to the
    // trackers.
    auto* const cameraComponent = dynamic_cast<Engine::Camera*>(camera);
    for (const auto& swipe : _swipes) {
        if (swipe) swipe->SetActiveCamera(cameraComponent);
    }
}

// ---- [Reading]

bool GameControls::IsHoldActionActive(const std::string_view holdName) const {
    // The first hold with this identifier decides, even if a later one of the same name is held;
    // an unknown name reads as not held.
    for (const ActionHeld& hold : ActionHolds) {
        if (hold.HeldActionIdentifier == holdName) return hold.CurrentlyHeld;
    }
    return false;
}

// Null means either an unknown name or a joypad that no longer exists, so callers must test the
// result.
JoypadPanel* GameControls::FindJoypad(const std::string_view name) const {
    const auto it = _joypadLookup.find(name);
    return it != _joypadLookup.end() ? it->second.Get() : nullptr;
}

ActionButtonPanel* GameControls::FindButtonPanel(const std::string_view name) const {
    const auto it = _buttonPanelLookup.find(name);
    return it != _buttonPanelLookup.end() ? it->second.Get() : nullptr;
}

Engine::Vector2 GameControls::ReadJoypad(const std::string_view joypadName) const {
    const JoypadPanel* const joypad = FindJoypad(joypadName);
    return joypad != nullptr ? joypad->GetValue() : Engine::Vector2{};
}

bool GameControls::ReadJoypadSprint(const std::string_view joypadName) const {
    const JoypadPanel* const joypad = FindJoypad(joypadName);
    return joypad != nullptr && joypad->IsSprintPressed();
}

// ---- [Switching]

void GameControls::DisableAllButtonPanels() {
    for (const auto& panel : _buttonPanels) {
        // Reported to the catcher because this runs outside the pump: a name put straight into the
        // frame's list would be wiped when the next pump starts.
        if (panel) panel->SetEnabled(false, *_midFrameActionCatcher);
    }
}

void GameControls::DisableAllJoypads() {
    for (const auto& joypad : _joypads) {
        if (joypad) joypad->SetEnabled(false);
    }
}

void GameControls::EnableButtonPanel(const std::string_view panelName) {
    ActionButtonPanel* const panel = FindButtonPanel(panelName);
    if (panel == nullptr) return;
    // Stays false if the panel was already on and nobody else in its group goes off. Holds then
    // survive, so a task may enable the same panel again and again without breaking a hold in
    // progress.
    bool changed = panel->SetEnabled(true, *_midFrameActionCatcher);
    if (!panel->ExclusivityGroup.empty()) {
        for (const auto& ref : _buttonPanels) {
            ActionButtonPanel* const other = ref.Get();
            // Panels with no group are never switched off here. If "Attack" is on in group "Play",
            // enabling another "Play" panel turns it off and leaves ungrouped panels as they were.
            if (other == nullptr || other == panel || other->ExclusivityGroup.empty() ||
                other->ExclusivityGroup != panel->ExclusivityGroup) {
                continue;
            }
            if (other->SetEnabled(false, *_midFrameActionCatcher)) changed = true;
        }
    }
    if (changed) {
        for (ActionHeld& hold : ActionHolds) hold.CurrentlyHeld = false;
    }
    // Runs on every call, even when nothing changed. The null says that no named trigger event is
    // behind this check.
    panel->CheckTriggeringOfTutorials(true, nullptr);
}

void GameControls::DisableButtonPanel(const std::string_view panelName) {
    if (ActionButtonPanel* const panel = FindButtonPanel(panelName)) panel->SetEnabled(false, *_midFrameActionCatcher);
}

void GameControls::EnableJoypad(const std::string_view joypadName) {
    if (JoypadPanel* const joypad = FindJoypad(joypadName)) joypad->SetEnabled(true);
}

void GameControls::EnsureJoypadFullyVisible(const std::string_view joypadName) {
    if (JoypadPanel* const joypad = FindJoypad(joypadName)) joypad->ZeroTimeSincePressed();
}

// Panels that are not active are passed over, and the event is not stored, so one enabled later
// does not receive it.
void GameControls::RecieveTutorialTriggerEvent(const std::string& triggerName) {
    for (const auto& ref : _buttonPanels) {
        ActionButtonPanel* const panel = ref.Get();
        if (panel != nullptr && panel->IsActiveAndEnabled()) panel->CheckTriggeringOfTutorials(true, &triggerName);
    }
}

void GameControls::SetSwipeProjectionPlane(const Engine::Vector3& point, const Engine::Vector3& normal) {
    for (const auto& swipe : _swipes) {
        if (swipe) swipe->SetSwipeProjectionPlane(point, normal);
    }
}

void GameControls::ResetPanelUsageCounts() {
    for (const auto& panel : _buttonPanels) {
        if (panel) panel->SetCurrentPanelUsageCount(0);
    }
}

// ---- [Pump]

void GameControls::RaiseAction(ActionButtonPanel*, const std::string& actionName) {
    // Every hold is looked at, so one name can end one hold and begin another. The else allows one
    // change per hold: if its begin and end names are the same, the first raise starts it and the
    // second stops it.
    for (ActionHeld& hold : ActionHolds) {
        if (!hold.CurrentlyHeld && hold.BeginHoldAction == actionName) {
            hold.CurrentlyHeld = true;
        } else if (hold.CurrentlyHeld && hold.EndHoldAction == actionName) {
            hold.CurrentlyHeld = false;
        }
    }
    _eventsThisFrame.Add(actionName);
    AddDebugOutput(actionName);
}

void GameControls::RaiseSwipeEvent(const Engine::Vector2 screenPosStart, const Engine::Vector2 screenEndPos,
                                   const Engine::Vector2 direction, const float speed) {
    // There is a single slot, so a later swipe in the same pump replaces an earlier one. The pump
    // does not reset it; the event stays until the next swipe.
    _mostRecentSwipeEvent.ScreenPositionStart = screenPosStart;
    _mostRecentSwipeEvent.ScreenPositionEnd = screenEndPos;
    _mostRecentSwipeEvent.ScreenDirection = direction;
    _mostRecentSwipeEvent.Speed = speed;
    _mostRecentSwipeEvent.Valid = true;
}

void GameControls::LateUpdate() { PumpInput(Engine::Time::DeltaTime()); }

void GameControls::PumpInput(const float deltaTime) {
    // Cleared before the pause test, so paused controls show an empty list instead of repeating
    // the last frame's names.
    _eventsThisFrame.Clear();
    if (_isPaused) return;
    const ActionNameList& queued = _midFrameActionCatcher->GetEvents();
    // Queued names go in ahead of this pump's own, and the catcher is then emptied so that each is
    // delivered once.
    for (std::size_t i = 0; i < queued.Count(); ++i) _eventsThisFrame.Add(queued[i]);
    _midFrameActionCatcher->ClearEvents();

    for (const auto& joypad : _joypads) {
        if (joypad) joypad->UpdatePhysicalJoypad();
    }
    for (const auto& panel : _buttonPanels) {
        if (panel) panel->CheckPhysicalButtons(deltaTime, *this);
    }
    TouchManager::PollForTouches();
    const int32_t count = TouchManager::TouchUpdateCount();
    for (int32_t i = 0; i < count; ++i) {
        TouchUpdate touch;
        TouchManager::GetTouchUpdate(i, touch);
        RouteTouch(touch);
    }
    // Drops the records just routed, so they cannot be handled again next frame.
    TouchManager::Clear();
    // State is updated only after all touches are routed, so a widget judges the whole frame's
    // input. UpdateSwipe comes last, once every panel has had its chance to read the trackers.
    for (const auto& joypad : _joypads) {
        if (joypad) joypad->UpdateState(deltaTime);
    }
    for (const auto& panel : _buttonPanels) {
        if (!panel) continue;
        panel->UpdateState(deltaTime, *this);
        panel->ProcessSwipes(_swipePointers.data(), kNumberSimultaniousSwipes, *this);
    }
    for (const auto& swipe : _swipes) swipe->UpdateSwipe();

    // All panels share the shortest time, so a press on one counts for the rest: 5.0, 0.2 and 3.0
    // s give 0.2 to each. With no panels the value stays at the largest float.
    float smallest = std::numeric_limits<float>::max();
    for (const auto& panel : _buttonPanels) {
        if (panel) smallest = std::min(smallest, panel->GetTimeSinceButtonGroupPressed());
    }
    _elapsedTimeSinceButtonPanelPressed = smallest;
    for (const auto& panel : _buttonPanels) {
        if (panel) panel->SetTimeSinceAnyPanelButtonPressed(smallest);
    }
}

// The first taker ends the routing: joypads, then panels, then trackers, so a finger on a widget
// does not also start a swipe.
void GameControls::RouteTouch(const TouchUpdate& touch) {
    for (const auto& joypad : _joypads) {
        if (joypad && joypad->ProcessTouch(touch)) return;
    }
    for (const auto& panel : _buttonPanels) {
        if (!panel || !panel->ProcessTouch(touch, *this)) continue;
        // A button took the finger: the swipe following it is cancelled.
        for (const auto& swipe : _swipes) {
            if (swipe->InUse() && swipe->TouchID() == touch.PointerID) swipe->ResetSwipe();
        }
        return;
    }
    // Trackers are first offered the touch as part of a swipe they already follow; otherwise a
    // moving finger could be taken for a new one.
    for (const auto& swipe : _swipes) {
        if (swipe->ProcessTouch(touch)) return;
    }
    for (int32_t i = 0; i < kNumberSimultaniousSwipes; ++i) {
        // Starts the search at a different tracker after each new swipe. With the index at 5 the
        // order is 1, 2, 3, 0. If none accepts, the record is dropped and the index stays.
        TouchSwipe& swipe = *_swipes[static_cast<std::size_t>((_swipeCyclicIndex + i) % kNumberSimultaniousSwipes)];
        if (swipe.ProcessTouchNewSwipe(touch)) {
            ++_swipeCyclicIndex;
            return;
        }
    }
}

void GameControls::AddDebugOutput(const std::string& line) {
    if (!_debugOutputEnabled) return;
    // Shifts from the end, so each line moves before its slot is overwritten; the oldest falls off
    // and slot 0 is freed for the new one.
    for (std::size_t i = _debugOutputLines.size() - 1; i > 0; --i) _debugOutputLines[i] = std::move(_debugOutputLines[i - 1]);
    _debugOutputLines[0] = line;
    Engine::UI::Text* const text = DebugOutputUI.Get();
    if (text == nullptr) return;
    std::string shown;
    for (const std::string& l : _debugOutputLines) {
        // Slots that are still unused are empty and would show as blank lines.
        if (l.empty()) continue;
        shown += l;
        shown += '\n';
    }
    text->SetText(shown);
}

// ---- [Saving]

bool GameControls::SaveData() {
    const std::shared_ptr<IKeyedDataBlob> blob = AccessBlob();
    if (!blob) return false;
    // Opens the blob for writing; the closing call must come after the last panel has saved.
    blob->EnableModify();
    for (const auto& panel : _buttonPanels) {
        if (panel) panel->SaveData(*blob);
    }
    blob->DisableModify();
    return true;
}

bool GameControls::LoadData() {
    const std::shared_ptr<IKeyedDataBlob> blob = AccessBlob();
    if (!blob) return false;
    for (const auto& panel : _buttonPanels) {
        if (panel) panel->LoadData(*blob);
    }
    // True means that a blob was there to read, not that it held any counters.
    return true;
}

GameControls* ControlsGenerator::GenerateGameControls(Engine::GameObject* const parent) const {
    GameControls* const controls = GameControlsTemplate.Instantiate(parent);
    if (controls) {
        // Called directly because Awake may not have run yet. The new controls come back paused as
        // well as disabled, so the caller has to resume them; a template that yields nothing
        // returns null.
        controls->EnsureCreated();
        controls->DisableAll();
    }
    return controls;
}

}  // namespace VarnelGameControls
