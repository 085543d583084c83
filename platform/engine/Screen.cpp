#include "engine/Screen.h"

#include <algorithm>

#include "engine/World.h"

namespace Engine {

namespace {
// Each world's screen: a window sets the size of the world it shows.
struct ScreenSize {
    int32_t width = Screen::kDefaultWidth;
    int32_t height = Screen::kDefaultHeight;
};
WorldLocal<ScreenSize> screen;
}  // namespace

int32_t Screen::Width() { return screen->width; }
int32_t Screen::Height() { return screen->height; }
void Screen::SetSize(const int32_t width, const int32_t height) {
    ScreenSize& s = *screen;
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}

}  // namespace Engine
