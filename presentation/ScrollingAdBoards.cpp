/*
 * Moves a texture position held in the material through a cycle of four states. Update runs one
 * state a frame: the two scroll methods read the position back, advance it and enter a wait state
 * at the end, and the waits lead to the other scroll. Start must have fetched the material first,
 * because without it each scroll step begins again from 0.
 */
#include "presentation/ScrollingAdBoards.h"

#include <algorithm>

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "render/Renderer.h"

namespace RugbyBase {

namespace {
const int32_t kHorizontal = Engine::Shader::PropertyToID("_HorizontalScrollingPosition");
const int32_t kVertical = Engine::Shader::PropertyToID("_VerticalScrollingPosition");

Engine::Material* OwnMaterial(const Engine::GameObject* const object) {
    Engine::Renderer* const renderer = object ? object->GetComponent<Engine::Renderer>() : nullptr;
    return renderer ? renderer->GetMaterial() : nullptr;
}
}  // namespace

void ScrollingAdBoards::Start() {
    adBoardMaterial = OwnMaterial(GetGameObject());
    if (gatewayObject) gatewayMaterial = OwnMaterial(gatewayObject.Get());
}

void ScrollingAdBoards::Write(const int32_t property, const float value) const {
    if (adBoardMaterial) adBoardMaterial->SetFloat(property, value);
    if (gatewayObject && gatewayMaterial) gatewayMaterial->SetFloat(property, value);
}

void ScrollingAdBoards::Update() {
    const float now = Engine::Time::RealtimeSinceStartup();
    switch (adBoardState) {
        case AdBoardState::ScrollingHorizontal:
            ScrollHorizontally(Engine::Time::DeltaTime(), now);
            break;
        case AdBoardState::HorizontalWait:
            // startWaitTime is on the same real-time clock as now; mixing in scaled time would
            // break the comparison.
            if (now - startWaitTime > horizontalWaitTime) {
                adBoardState = AdBoardState::ScrollingVertical;
                startWaitTime = now;
            }
            break;
        case AdBoardState::ScrollingVertical:
            ScrollVertically(Engine::Time::DeltaTime(), now);
            break;
        case AdBoardState::VerticalWait:
            if (now - startWaitTime > verticalWaitTime) {
                adBoardState = AdBoardState::ScrollingHorizontal;
                startWaitTime = now;
            }
            break;
    }
}

void ScrollingAdBoards::ScrollHorizontally(const float elapsed, const float now) {
    const float start = adBoardMaterial ? adBoardMaterial->GetFloat(kHorizontal) : 0.0f;
    const float cap = rowWidth * static_cast<float>(horizontalScrollNumber);
    // With a row width of 1 and a duration of 5, a frame of 0.02 adds 0.004, so the cap of 1 is
    // reached after 5 units of scaled time. The duration must not be 0.
    float position = std::min(start + elapsed * rowWidth / horizontalScrollDuration, cap);
    if (position >= cap) {
        ++horizontalScrollCount;
        if (horizontalScrollCount >= horizontalScrollNumber) {
            horizontalScrollCount = 0;
            position = 0.0f;
            adBoardState = AdBoardState::HorizontalWait;
            startWaitTime = now;
        }
    }
    Write(kHorizontal, position);
}

void ScrollingAdBoards::ScrollVertically(const float elapsed, const float now) {
    // The direction turns only at the ends and holds in between: with endRow -7 the rows run 0, -1
    // and so on to -7, then back up to 0.
    if (currentRow >= 0) {
        scrollingDown = true;
    } else if (currentRow <= endRow) {
        scrollingDown = false;
    }
    const int32_t targetRow = currentRow + (scrollingDown ? -1 : 1);
    const float target = static_cast<float>(targetRow) * rowHeight;
    const float start = adBoardMaterial ? adBoardMaterial->GetFloat(kVertical) : 0.0f;
    const float step = elapsed * rowHeight / verticalScrollDuration;
    const float position = Engine::Mathf::MoveTowards(start, target, step);
    Write(kVertical, position);
    // MoveTowards returns the target itself once it is within one step, so the exact comparison
    // works. Until then currentRow keeps the old row, and the same target is computed again next
    // frame.
    if (position != target) return;
    currentRow = targetRow;
    adBoardState = AdBoardState::VerticalWait;
    startWaitTime = now;
}

}  // namespace RugbyBase
