// The debug interface draws ImGui's windows onto the screen batch, flipped to the screen's
// bottom-left origin, above the canvases.
#include "debug_ui/DebugUI.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/Screen.h"

namespace Engine::UI {
namespace {

TEST(DebugUITest, ALabelAreaLandsWhereItWasPlaced) {
    Screen::SetSize(1280, 720);
    NullRenderDevice device;
    DebugUI debug;
    device.BeginFrame(1280, 720, Color::black);
    for (int frame = 0; frame < 2; ++frame) {  // ImGui settles window sizes on the second frame
        device.BeginFrame(1280, 720, Color::black);
        debug.NewFrame(1.0f / 60.0f, {0, 0}, false);
        ImGui::SetNextWindowPos(ImVec2(10, 40));
        ImGui::SetNextWindowSize(ImVec2(200, 200));
        ImGui::Begin("fps", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
        ImGui::PushFont(debug.BigFont());
        ImGui::Text("%d FPS", 60);
        ImGui::PopFont();
        ImGui::End();
        debug.Render(device);
    }
    ScreenBatch& batch = device.Screen();
    ASSERT_GT(batch.CommandCount(), 0u);
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f;
    for (const ScreenVertex& v : batch.Vertices()) {
        minX = std::min(minX, v.X);
        minY = std::min(minY, v.Y);
        maxY = std::max(maxY, v.Y);
    }
    // 40 px from the top of a 720 px screen: y at most 680, within the 200 px area.
    EXPECT_GE(minX, 10.0f);
    EXPECT_LE(maxY, 680.0f);
    EXPECT_GE(minY, 480.0f);
    for (const ScreenBatch::Command& command : batch.Sorted()) {
        EXPECT_EQ(command.sortOrder, DebugUI::kSortOrder);
        EXPECT_NE(command.texture, nullptr);
        EXPECT_TRUE(command.clipped);
    }
    ASSERT_NE(debug.BigFont(), nullptr);
    EXPECT_FLOAT_EQ(debug.BigFont()->FontSize, 25.0f);
}

}  // namespace
}  // namespace Engine::UI
