#pragma once
// Engine::AudioListener: the ears of a scene. Sound is heard while at least one listener is
// active and enabled (see Audio.h); a listener switched off, or on an object switched off,
// stops counting at once.
#include "engine/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
