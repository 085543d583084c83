/*
 * Reports listener enable and disable to Audio as true or false.
 */
#include "audio/AudioListener.h"

#include "audio/Audio.h"

namespace Engine {

void AudioListener::OnEnable() { Audio::ListenerEnabled(true); }

void AudioListener::OnDisable() { Audio::ListenerEnabled(false); }

}  // namespace Engine
