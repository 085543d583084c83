/*
 * Scripted input takes the same route as real input: Touch queues a record, Frame runs the engine
 * loop, the root's pump polls the bridge and routes the record, and Raised reads the names that
 * pump left. Setup has a fixed order: widgets go under the inactive root first, then Generate adds
 * GameControls and wakes it, which is when the widgets are collected. The script's state lives in
 * function-local statics that outlast a single test, so SetUp clears the queue, the recorded calls
 * and the setup code before each one.
 */
#pragma once
// A small stage for the controls' tests: a 1920x1080 screen, a scripted touch library behind
// the bridge (records queued by the test come back from its next poll, across the same
// packed-record boundary as the native library's), and helpers that build joypads, panels,
// buttons, gestures and tutorials under a controls root, then run frames on a fixed clock.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "behavior/Registry.h"
#include "controls/ControlTasks.h"
#include "controls/GameControls.h"
#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "input/Input.h"
#include "input/InputConfiguration.h"
#include "player_ai/PlayerBehaviorRegistration.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace VarnelGameControls::Testing {

// The player vocabulary and the control tasks, registered once for the tree tests.
inline BT::TaskRegistry& ControlTaskRegistry() {
    // Built on the first call and never deleted, so references to it stay good until the program
    // ends and no destructor runs at exit.
    static BT::TaskRegistry* const registry = [] {
        auto* const r = new BT::TaskRegistry();
        RugbyBase::PlayerBehavior::RegisterPlayerBehavior(*r);
        RugbyBase::RegisterControlTasks(*r);
        return r;
    }();
    return *registry;
}

// The scripted library: what the next poll hands over.
struct ScriptedTouchLibrary {
    // A static inside an inline member function is one object for the whole program, so the test
    // files that include this header share the same queue.
    static std::vector<VarnelTouch::TouchUpdate>& Queued() {
        static std::vector<VarnelTouch::TouchUpdate> queued;
        return queued;
    }
    static std::vector<VarnelTouch::TouchUpdate>& Delivered() {
        static std::vector<VarnelTouch::TouchUpdate> delivered;
        return delivered;
    }
    static int32_t& SetupCode() {
        static int32_t code = 0;
        return code;
    }
    static std::vector<int32_t>& EnableCalls() {
        static std::vector<int32_t> calls;
        return calls;
    }
    // The bridge holds plain function pointers, which cannot carry state, so the return code comes
    // from SetupCode, where a test can set it beforehand.
    static int32_t Setup() { return SetupCode(); }
    static void SetEnable(const int32_t enabled) { EnableCalls().push_back(enabled); }
    static const void* GetTouchUpdates(uint32_t* const count) {
        // The records are copied out before the queue is emptied, and the returned pointer refers
        // to the copy. It stays good until the next poll, even if the test queues more meanwhile.
        // With two records queued, this poll gives a count of 2 and the next gives 0 and null.
        Delivered() = Queued();
        Queued().clear();
        *count = static_cast<uint32_t>(Delivered().size());
        return Delivered().empty() ? nullptr : Delivered().data();
    }
    static VarnelTouch::TouchLibraryEntries Entries() {
        VarnelTouch::TouchLibraryEntries entries;
        entries.Setup = &Setup;
        entries.SetEnable = &SetEnable;
        entries.GetTouchUpdates = &GetTouchUpdates;
        return entries;
    }
};

// A keyboard axis of the input configuration.
inline Engine::InputAxisSetting KeyAxis(std::string name, std::vector<Engine::KeyCode> negative = {},
                                        std::vector<Engine::KeyCode> positive = {}) {
    Engine::InputAxisSetting axis;
    axis.Name = std::move(name);
    axis.Negative = std::move(negative);
    axis.Positive = std::move(positive);
    return axis;
}

// Anchors and pivot all at zero make x and y the rectangle's own corner, measured from the
// parent's, and make the size delta its full size. Under a parent that covers the screen from 0,
// 0, the numbers are therefore the pixel coordinates that Touch uses.
inline Engine::UI::RectTransform* PlaceRect(Engine::GameObject* parent, const std::string& name, const float x,
                                            const float y, const float w, const float h) {
    Engine::UI::RectTransform* const rect = Engine::UI::CreateUIObject(name, parent);
    rect->SetAnchorMin(Engine::Vector2::zero);
    rect->SetAnchorMax(Engine::Vector2::zero);
    rect->SetPivot(Engine::Vector2::zero);
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return rect;
}

// Values that AddTutorial copies to the component field by field; a field added here has no effect
// until it is copied there too. Pausing is off by default, so a test has to ask for frozen time.
struct TutorialSettings {
    int32_t MinUsesToTrigger = 1;
    int32_t MaxUsesToTrigger = 1;
    std::string TriggerEvent;
    bool PauseWhenDisplayed = false;
    float DelayButtonsActive = 0.0f;
    float DisplayTime = 6.0f;
    int32_t MaxTimesToShow = 1;
};

// GoogleTest makes a new fixture object for each test, so root and controls start as null; SetUp
// fills the first and Generate the second.
class ControlsFixture : public ::testing::Test {
protected:
    // Fixed step, so times turn into frame counts: half a second is 30 frames and a tenth is 6.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Engine::Reset();
        Engine::Screen::SetSize(1920, 1080);
        // Kept equal to the screen size above, so that canvas units and touch pixels are the same.
        Engine::UI::CanvasScreen::SetSize({1920.0f, 1080.0f});
        ScriptedTouchLibrary::Queued().clear();
        ScriptedTouchLibrary::EnableCalls().clear();
        ScriptedTouchLibrary::SetupCode() = 0;
        // Comes after the clearing above, so the bridge starts with an empty queue and a setup
        // code of 0.
        VarnelTouch::TouchManager::ResetForTesting(ScriptedTouchLibrary::Entries());
        root = Engine::GameObject::Create("Controls");
        root->SetActive(false);  // the root collects its widgets when it wakes, as from its template
    }
    void TearDown() override {
        Engine::Reset();
        while (Engine::Time::TimeFrozen()) Engine::Time::UnfreezeTime();
        VarnelTouch::TouchManager::ResetForTesting(ScriptedTouchLibrary::Entries());
    }

    // A full-screen panel; buttons and tutorials are added to it before Generate.
    ActionButtonPanel* AddPanel(const std::string& name, std::vector<VirtualGesture> gestures,
                                const std::string& group = {}) {
        // The object's name becomes the key for FindButtonPanel. An empty group means that
        // enabling this panel switches no other one off.
        Engine::UI::RectTransform* const rect = PlaceRect(root, name, 0, 0, 1920, 1080);
        rect->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        rect->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
        auto* const panel = rect->GetGameObject()->AddComponent<ActionButtonPanel>();
        panel->TouchGestures = std::move(gestures);
        panel->ExclusivityGroup = group;
        return panel;
    }
    // The panel covers the screen from 0, 0, so x and y are also screen pixels. Buttons are
    // appended, so VirtualButtons[0] is the first one added.
    VirtualButton* AddButton(ActionButtonPanel* panel, const std::string& name, const float x, const float y,
                             const float w, const float h, std::vector<VirtualButton::Action> actions) {
        Engine::UI::RectTransform* const rect = PlaceRect(panel->GetGameObject(), name, x, y, w, h);
        rect->GetGameObject()->AddComponent<Engine::UI::Image>();
        auto* const button = rect->GetGameObject()->AddComponent<VirtualButton>();
        button->ButtonActions = std::move(actions);
        panel->VirtualButtons.emplace_back(button);
        return button;
    }
    ActionButtonPanelTutorial* AddTutorial(ActionButtonPanel* panel, const std::string& name,
                                           const TutorialSettings& settings) {
        // Tutorials are appended as well, so TutorialCanvases keeps the order of the calls.
        Engine::GameObject* const object = Engine::GameObject::Create(name, panel->GetGameObject());
        auto* const tutorial = object->AddComponent<ActionButtonPanelTutorial>();
        tutorial->MinUsesToTrigger = settings.MinUsesToTrigger;
        tutorial->MaxUsesToTrigger = settings.MaxUsesToTrigger;
        tutorial->TriggerEvent = settings.TriggerEvent;
        tutorial->PauseWhenDisplayed = settings.PauseWhenDisplayed;
        tutorial->DelayButtonsActive = settings.DelayButtonsActive;
        tutorial->DisplayTime = settings.DisplayTime;
        tutorial->MaxTimesToShow = settings.MaxTimesToShow;
        panel->TutorialCanvases.emplace_back(tutorial);
        return tutorial;
    }
    // A joypad over the given rectangle of its own canvas; ring 200 wide, nub 50 wide: radius 75.
    JoypadPanel* AddJoypad(const std::string& name, const float x, const float y, const float w, const float h) {
        // The canvas covers the screen from 0, 0, so the joypad's x and y remain screen pixels.
        // The radius of 75 is half of what the ring has over the nub: (200 - 50) / 2.
        Engine::UI::RectTransform* const canvas = PlaceRect(root, name + "Canvas", 0, 0, 1920, 1080);
        canvas->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        Engine::UI::RectTransform* const rect = PlaceRect(canvas->GetGameObject(), name, x, y, w, h);
        rect->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
        auto* const joypad = rect->GetGameObject()->AddComponent<JoypadPanel>();
        // The nub is a child of the ring, so wherever the ring is moved the nub goes with it.
        Engine::UI::RectTransform* const ring = PlaceRect(rect->GetGameObject(), "Ring", 0, 0, 200, 200);
        Engine::UI::RectTransform* const nub = PlaceRect(ring->GetGameObject(), "Nub", 0, 0, 50, 50);
        joypad->JoypadSurround = ring->GetGameObject()->AddComponent<Engine::UI::Image>();
        joypad->JoypadNupsee = nub->GetGameObject()->AddComponent<Engine::UI::Image>();
        return joypad;
    }
    // The root over what was built, switched off and paused as the generator leaves it.
    GameControls* Generate(std::vector<ActionHeld> holds = {}) {
        // The component is added while the root is still inactive, so the holds are in place when
        // waking runs EnsureCreated. Widgets are gathered there once: a panel or joypad added
        // after this call is not pumped and cannot be found by name.
        controls = root->AddComponent<GameControls>();
        controls->ActionHolds = std::move(holds);
        root->SetActive(true);
        // DisableAll does not lift the pause set at creation, so a test that calls Generate
        // directly must call Resume before its touches count.
        controls->DisableAll();
        return controls;
    }
    // Generated, resumed and with these panels and joypads switched on; a frame run so the
    // catcher's reports are behind.
    GameControls* Running(std::initializer_list<const char*> panels, std::initializer_list<const char*> joypads = {}) {
        Generate();
        controls->Resume();
        for (const char* const p : panels) controls->EnableButtonPanel(p);
        for (const char* const j : joypads) controls->EnableJoypad(j);
        // Names queued while switching panels move into the list during this frame and are still
        // there for Raised; the pump of the test's next Frame clears them.
        Frame();
        return controls;
    }

    // A negative time means now, in whole milliseconds: 2.5 s since start becomes 2500. Touches
    // queued before the same Frame would then share one stamp, so a test that depends on speed
    // should pass its own times.
    void Touch(const int32_t phase, const int32_t id, const float x, const float y, const int64_t timeMs = -1) {
        const int64_t time = timeMs >= 0 ? timeMs : static_cast<int64_t>(Engine::Time::TimeSinceStartAsDouble() * 1000.0);
        ScriptedTouchLibrary::Queued().push_back({time, id, phase, x, y});
    }
    void Down(const int32_t id, const float x, const float y, const int64_t t = -1) { Touch(2, id, x, y, t); }
    void Move(const int32_t id, const float x, const float y, const int64_t t = -1) { Touch(3, id, x, y, t); }
    void Up(const int32_t id, const float x, const float y, const int64_t t = -1) { Touch(5, id, x, y, t); }

    // Everything queued is delivered in the first of these frames and the rest poll nothing. Since
    // each pump starts by clearing the list, Raised after Frame(6) shows the sixth pump alone.
    void Frame(const int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Loop::RunFrame(kFrame);
    }
    // Names raised in the last pump.
    std::vector<std::string> Raised() const {
        // Copies the names, because the list reuses its strings in the next pump. Needs Generate
        // or Running to have set controls.
        std::vector<std::string> names;
        const ActionNameList& list = controls->EventsThisFrame();
        for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list[i]);
        return names;
    }

    Engine::GameObject* root = nullptr;
    GameControls* controls = nullptr;
};

}  // namespace VarnelGameControls::Testing
