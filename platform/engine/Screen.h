#pragma once
// Engine::Screen: the size of the drawing surface in pixels. The window keeps it current;
// headless runs keep the default, so cameras and touch conversions have a screen to work in.
#include <cstdint>

namespace Engine {

class Screen {
public:
    static int32_t Width();
    static int32_t Height();
    // Sizes below one pixel are taken as one.
    static void SetSize(int32_t width, int32_t height);

    static constexpr int32_t kDefaultWidth = 1280;
    static constexpr int32_t kDefaultHeight = 720;
};

}  // namespace Engine
