#pragma once
// The stadium as a person sees it, built into a stadium scene when something draws it (never
// in headless runs): the stands of assets/stadium/Stadium.glb with their crowd, the
// floodlights, the scrolling perimeter boards, and the weather's sky, rain, snow and pitch
// textures handed to the stadium's weather settings. The layout the match plays on is the
// stadium layout's, untouched.
#include <string>

#include "engine/GameObject.h"

namespace RugbyBase {

class Crowd;
class StadiumWeatherSettings;

namespace StadiumLook {

struct Size {
    float TouchLineOffset = 35.0f;  // half the pitch width (x)
    float DeadBallOffset = 60.0f;   // half the length to the dead-ball lines (z)
};

// Builds the look under `root`; gives "" or what could not be loaded (the stadium then
// shows what did load).
std::string Build(Engine::GameObject& root, Crowd& crowd, StadiumWeatherSettings& weather, const Size& size, bool night);

}  // namespace StadiumLook
}  // namespace RugbyBase
