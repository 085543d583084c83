#pragma once
// The splash screen of the first transition and the loading screen of every later one: each
// a full-screen canvas above every other.
namespace Engine {
class GameObject;
}

namespace Halyard {

constexpr int kScreenSortingOrder = 1000;

Engine::GameObject* CreateSplashScreen(Engine::GameObject* parent);
Engine::GameObject* CreateLoadingScreen(Engine::GameObject* parent);

}  // namespace Halyard
