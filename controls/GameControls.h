#pragma once
// GameControls: the root of the in-match controls, and ControlsGenerator, which makes one
// from the controls template for each match.
//
// Sections: [Root] (fields and the director's operations) [Reading] (what tree tasks and
// screens read) [Switching] [Pump] [Saving].
//
// Late in every frame the root runs the input pump: it polls the touch bridge, routes every
// record to the joypads, then the button panels, then the four swipe trackers, updates every
// widget and so fills the list of action names raised this frame. Tasks and screens read
// that list, the holds, the joypad outputs and the most recent swipe event during the next
// frame: an action raised in the pump of frame N is seen by every tick of frame N+1 and by
// none of frame N+2. Widgets switched on or off by name report through the mid-frame catcher,
// whose names join the list at the start of the next pump, a frame later.
//
// The tutorial counters are stored in the cloud-synchronised blob "controlstutorial-ud3",
// which comes from the cloud services through the match world's provider; with no provider, or a
// blob whose handle is gone, SaveData and LoadData report false and touch nothing.
//
// A steady pump allocates nothing: trackers, their buffers and the action lists are made
// once, and widgets are found by name through lookups built at creation.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/ActionButtonPanel.h"
#include "controls/ControlAction.h"
#include "controls/JoypadPanel.h"
#include "controls/TouchManager.h"
#include "controls/TouchSwipe.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "match/Director.h"

namespace Engine {
class Material;
namespace UI {
class Text;
}
}  // namespace Engine

namespace VarnelGameControls {

class GameControls;

// A list of action names that keeps its strings' storage from one frame to the next.
class ActionNameList {
public:
    explicit ActionNameList(std::size_t capacity);
    void Add(const std::string& name);
    void Clear() { _count = 0; }
    bool Contains(std::string_view name) const;
    std::size_t Count() const { return _count; }
    const std::string& operator[](const std::size_t i) const { return _names[i]; }

private:
    std::vector<std::string> _names;
    std::size_t _count = 0;
};

// Names raised outside the pump (panels switched by tasks or screens), queued for the next
// pump. Swipe events raised here are dropped.
class MidFrameActionCatcher final : public IControlAction {
public:
    MidFrameActionCatcher(GameControls& gameControls, std::size_t initialCapacity);
    void RaiseAction(ActionButtonPanel* panelRasingAction, const std::string& actionName) override;
    void RaiseSwipeEvent(Engine::Vector2, Engine::Vector2, Engine::Vector2, float) override {}
    const ActionNameList& GetEvents() const { return _eventsMidFrame; }
    void ClearEvents() { _eventsMidFrame.Clear(); }

private:
    ActionNameList _eventsMidFrame;
    GameControls& _gameControls;
};

// The counters as one record; nothing makes one, since the counters are stored as blob items.
struct ControlsSaveData {
    std::map<std::string, int32_t> PanelUsageCounts;
};

struct ActionHeld {
    std::string HeldActionIdentifier;
    std::string BeginHoldAction;
    std::string EndHoldAction;
    bool CurrentlyHeld = false;
};

class GameControls : public Engine::Component, public RugbyBase::IGameControls, public IControlAction {
public:
    // ---- [Root]
    static constexpr int32_t kNumberSimultaniousSwipes = 4;
    static constexpr float kSwipesNormalisedScreenWidth = 1024.0f;
    static constexpr int32_t kMaxDebugOutputLines = 20;
    static constexpr std::size_t kCapacityEventsPerFrame = 16;
    static constexpr const char* kTutorialCoundFilename = "controlstutorial-ud3";
    static constexpr const char* kSaveName = kTutorialCoundFilename;

    using BlobProvider = std::function<std::shared_ptr<IKeyedDataBlob>(std::string_view saveName)>;

    float NormalAlpha = 1.0f;
    float FadedOutAlpha = 0.3f;
    float FadeOutDelay = 2.0f;
    float FadeOutDuration = 0.5f;
    std::shared_ptr<Engine::Material> SwipeLineMaterial;
    std::vector<ActionHeld> ActionHolds;
    Engine::Ref<Engine::UI::Text> DebugOutputUI;

    GameControls();
    ~GameControls() override;

    // The cloud services' game-state blobs by save name, from the match world's services; none
    // means no blob.
    void SetBlobProvider(BlobProvider provider) { _blobProvider = std::move(provider); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    // Collects the widgets and makes the trackers, once; run when the template is instantiated
    // (Awake waits while the controls' parents are inactive, as under a director being built).
    void EnsureCreated();

    void DisableAll() override;
    void Pause() override;
    void Resume() override;
    bool SaveData() override;
    bool LoadData() override;
    void SetActiveCamera(Engine::Component* camera) override;
    bool IsPaused() const { return _isPaused; }

    // ---- [Reading]
    bool IsActionTriggered(std::string_view actionName) const { return _eventsThisFrame.Contains(actionName); }
    bool IsHoldActionActive(std::string_view holdName) const;
    Engine::Vector2 ReadJoypad(std::string_view joypadName) const;
    bool ReadJoypadSprint(std::string_view joypadName) const;
    SwipeEvent GetMostRecetSwipeEvent() const { return _mostRecentSwipeEvent; }
    bool IsDeviceTouchScreen() const { return true; }
    const ActionNameList& EventsThisFrame() const { return _eventsThisFrame; }

    // ---- [Switching]
    void DisableAllButtonPanels();
    void DisableAllJoypads();
    void EnableButtonPanel(std::string_view panelName);
    // Switches the named panel off (a screen that switched it on leaving); unknown names are ignored.
    void DisableButtonPanel(std::string_view panelName);
    void EnableJoypad(std::string_view joypadName);
    void EnsureJoypadFullyVisible(std::string_view joypadName);
    void RecieveTutorialTriggerEvent(const std::string& triggerName);
    void SetSwipeProjectionPlane(const Engine::Vector3& point, const Engine::Vector3& normal);
    void ResetPanelUsageCounts();

    ActionButtonPanel* FindButtonPanel(std::string_view name) const;
    JoypadPanel* FindJoypad(std::string_view name) const;
    const std::vector<Engine::Ref<ActionButtonPanel>>& ButtonPanels() const { return _buttonPanels; }
    const std::vector<Engine::Ref<JoypadPanel>>& Joypads() const { return _joypads; }
    TouchSwipe& Swipe(const int32_t index) { return *_swipes[static_cast<std::size_t>(index)]; }

    // ---- [Pump]
    void RaiseAction(ActionButtonPanel* panelRasingAction, const std::string& actionName) override;
    void RaiseSwipeEvent(Engine::Vector2 screenPosStart, Engine::Vector2 screenEndPos, Engine::Vector2 direction,
                         float speed) override;
    // The pump of one frame (what LateUpdate runs).
    void PumpInput(float deltaTime);
    float ElapsedTimeSinceButtonPanelPressed() const { return _elapsedTimeSinceButtonPanelPressed; }

    // Debug output: the latest raised names, newest first, in DebugOutputUI.
    void SetDebugOutputEnabled(const bool enabled) { _debugOutputEnabled = enabled; }
    void AddDebugOutput(const std::string& line);

private:
    void RouteTouch(const VarnelTouch::TouchUpdate& touch);
    std::shared_ptr<IKeyedDataBlob> AccessBlob() const;

    BlobProvider _blobProvider;
    bool _created = false;
    std::vector<Engine::Ref<JoypadPanel>> _joypads;
    std::vector<Engine::Ref<ActionButtonPanel>> _buttonPanels;
    std::map<std::string, Engine::Ref<JoypadPanel>, std::less<>> _joypadLookup;
    std::map<std::string, Engine::Ref<ActionButtonPanel>, std::less<>> _buttonPanelLookup;
    bool _isPaused = true;
    std::array<std::unique_ptr<TouchSwipe>, kNumberSimultaniousSwipes> _swipes;
    std::array<TouchSwipe*, kNumberSimultaniousSwipes> _swipePointers{};
    int32_t _swipeCyclicIndex = 0;
    bool _debugOutputEnabled = false;
    std::array<std::string, kMaxDebugOutputLines> _debugOutputLines;
    ActionNameList _eventsThisFrame{kCapacityEventsPerFrame};
    SwipeEvent _mostRecentSwipeEvent;
    std::unique_ptr<MidFrameActionCatcher> _midFrameActionCatcher;
    float _elapsedTimeSinceButtonPanelPressed = 0.0f;
};

class ControlsGenerator : public Engine::Component {
public:
    Engine::ObjectTemplate<GameControls> GameControlsTemplate;
    // New controls from the template, every panel and joypad disabled.
    GameControls* GenerateGameControls(Engine::GameObject* parent = nullptr) const;
};

}  // namespace VarnelGameControls
