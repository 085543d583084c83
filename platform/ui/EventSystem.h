#pragma once
// Engine::UI::EventSystem: routes pointers (touches and the mouse) to widgets.
//
// A down record goes to the topmost graphic under it that is a raycast target and whose
// canvas groups block raycasts (CanvasDraw.h), then up that graphic's hierarchy to the first
// object with a down handler; that object (or, without one, the first with a click handler)
// is the press target. An up record sends "up" to the press target and "click" when the
// click handler found from the graphic under the up record is the press target. Moving the
// pointer further than `DragThreshold` pixels from where it went down starts a drag on the
// first drag handler above the pressed graphic; a drag taken by another object than the press
// target ends the press (no click). A cancel record ends the press without a click.
// A disabled event system (or one on an inactive object) routes nothing, and drops the
// presses it held. The back key raises `OnBack`.
// Each frame (update phase) an enabled event system routes the engine's touches
// (Input::Touches, the mouse as finger 0) and the back key, unless told not to read input;
// screens and tests may also hand it pointer records directly.
//
// The keyboard and a pad move a selection over the navigable canvases (Canvas::Navigable):
// arrows, WASD, the d-pad or the left stick move it (Selectable::FindSelectable), Tab and
// Shift+Tab step through them in reading order, Submit (Enter, Space, the pad's South button)
// presses the selected widget. With nothing selected (or the selection hidden), the first move,
// Tab or submit selects the top-left widget of the topmost navigable canvas shown. The pad's
// East button is the menus' back: it raises `OnBack` while a navigable canvas is shown.
// While an input field is edited (InputField.h) it takes the frame's keys and pad buttons
// instead: nothing navigates and the back key is the field's.
// Routing allocates nothing; up to kMaxPointers pointers are tracked at once.
#include <array>
#include <cstdint>
#include <span>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "input/Touch.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class InputField;
class Selectable;
enum class MoveDirection : uint8_t;

enum class PointerPhase : uint8_t { Down, Move, Stationary, Up, Cancel };

// The mouse's pointer id; touches use their finger ids (0 and up).
inline constexpr int32_t kMousePointerId = -1;

struct PointerInput {
    int32_t PointerId = 0;
    Vector2 Position;
    PointerPhase Phase = PointerPhase::Down;
};

struct PointerEventData {
    int32_t PointerId = 0;
    Vector2 Position;
    Vector2 PressPosition;
    Vector2 Delta;  // since the previous record of this pointer
    GameObject* PointerPress = nullptr;
    GameObject* PointerDrag = nullptr;
    GameObject* PointerCurrentRaycast = nullptr;  // the graphic's object under the pointer
    bool Dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class EventSystem final : public Component {
public:
    static constexpr int kMaxPointers = 10;

    // The event system enabled last that is still enabled, or null.
    static EventSystem* Current();

    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(const float pixels) { dragThreshold_ = pixels; }

    // Routes one pointer record (nothing while disabled).
    void ProcessPointer(const PointerInput& input);
    void ProcessPointers(std::span<const PointerInput> inputs) {
        for (const PointerInput& input : inputs) ProcessPointer(input);
    }
    // This frame's touches (the input layer reports the mouse as finger 0).
    void ProcessTouches(std::span<const Touch> touches);
    // The mouse as a pointer of its own: a press, moves while held, the release.
    void ProcessMouse(const Vector2& position, bool buttonHeld);
    // The back (Escape) key went down (nothing while disabled).
    void ProcessBackKey();
    Engine::Event<> OnBack;

    // ---- [Keyboard and pad]
    GameObject* SelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }
    // Moves the selection (or lets the selected widget use the move); selects the first widget
    // when nothing navigable is selected.
    void ProcessMove(MoveDirection direction);
    // The next (or previous) navigable widget of the selection's canvas in reading order.
    void ProcessTab(bool backwards);
    // Presses the selected widget (selects the first when nothing is).
    void ProcessSubmit();
    // The selection when it can still be reached, else the top-left widget of the topmost
    // navigable canvas shown (null when none is).
    Selectable* NavigableSelection();
    static bool AnyNavigableCanvasShown();

    bool ReadsEngineInput() const { return readsEngineInput_; }
    void SetReadsEngineInput(const bool value) { readsEngineInput_ = value; }

    // Whether a raycast-blocking graphic lies under the screen point.
    static bool IsPointOverWidget(const Vector2& screenPoint);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        bool Active = false;
        int32_t PointerId = 0;
        Vector2 PressPosition;
        Vector2 LastPosition;
        Ref<GameObject> Press;
        Ref<GameObject> Drag;
        bool Dragging = false;
        bool EligibleForClick = false;
    };
    PointerState* Find(int32_t pointerId);
    PointerState* Claim(int32_t pointerId);
    void Down(const PointerInput& input);
    void Move(PointerState& state, const PointerInput& input);
    void Release(PointerState& state, const PointerInput& input, bool cancelled);
    PointerEventData DataFor(const PointerState& state, const PointerInput& input, GameObject* under) const;
    void ReadNavigationInput();
    void ReadEditingMoves(InputField& field);

    std::array<PointerState, kMaxPointers> pointers_{};
    float dragThreshold_ = 10.0f;
    bool mouseHeld_ = false;
    bool readsEngineInput_ = true;
    Ref<GameObject> selected_;
    Vector2 lastStick_;  // the left stick last frame, so a push moves once
};

// The first object from `start` upwards with an active, enabled component implementing H.
template <class H>
GameObject* FindHandlerObject(GameObject* start);

}  // namespace Engine::UI
