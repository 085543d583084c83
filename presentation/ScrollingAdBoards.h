#pragma once
// ScrollingAdBoards: animates the perimeter boards of a stadium. It scrolls the board texture
// sideways, pauses, steps it one row up or down, pauses again, and repeats, by writing
// "_HorizontalScrollingPosition" and "_VerticalScrollingPosition" on the board's own material
// (and on an optional gateway board that mirrors it). The scrolling runs on scaled frame
// time, the pauses on real time, so the pauses end while the game is paused and the
// scrolling does not move. A steady frame allocates nothing.
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "render/Material.h"

namespace RugbyBase {

class ScrollingAdBoards : public Engine::Component {
public:
    enum class AdBoardState : int32_t { ScrollingHorizontal = 0, HorizontalWait = 1, ScrollingVertical = 2, VerticalWait = 3 };

    // Fields, in declaration order.
    int32_t currentRow = 0;
    float rowHeight = 0.0625f;
    float rowWidth = 1.0f;
    Engine::Material* adBoardMaterial = nullptr;   // the board renderer's own instance, taken at start
    Engine::Material* gatewayMaterial = nullptr;   // the gateway's own instance, taken at start
    bool scrollingDown = true;
    int32_t horizontalScrollCount = 0;
    AdBoardState adBoardState = AdBoardState::VerticalWait;
    float startWaitTime = 0.0f;
    Engine::Ref<Engine::GameObject> gatewayObject;
    int32_t endRow = -7;
    float verticalScrollDuration = 1.0f;
    float horizontalScrollDuration = 5.0f;
    int32_t horizontalScrollNumber = 1;
    float horizontalWaitTime = 1.0f;
    float verticalWaitTime = 1.0f;

    void Start() override;
    void Update() override;

private:
    void ScrollHorizontally(float elapsed, float now);
    void ScrollVertically(float elapsed, float now);
    void Write(int32_t property, float value) const;
};

}  // namespace RugbyBase
