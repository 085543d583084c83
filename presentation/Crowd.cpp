/*
 * The first crowd to wake becomes the instance; a later one destroys its own object, and only the
 * registered crowd clears the reference.
 */
#include "presentation/Crowd.h"

#include "engine/GameObject.h"
#include "match/Match.h"

namespace RugbyBase {

void Crowd::Awake() {
    if (_instance && _instance.Get() != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    _instance = this;
}

void Crowd::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void Crowd::OnMatchCreated(Match* const match) { _match = match; }

}  // namespace RugbyBase
