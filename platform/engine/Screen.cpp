#include "engine/Screen.h"

#include <algorithm>

namespace Engine {

namespace {
int32_t gWidth = Screen::kDefaultWidth;
int32_t gHeight = Screen::kDefaultHeight;
}  // namespace

int32_t Screen::Width() { return gWidth; }
int32_t Screen::Height() { return gHeight; }
void Screen::SetSize(const int32_t width, const int32_t height) {
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

}  // namespace Engine
