/*
 * Runs a private ImGui context and turns its draw lists into screen triangles with a bottom-left
 * origin. The constructor builds the font atlas and its texture once; after that each frame goes
 * through NewFrame, then widget calls such as BigLabel, then Render. NewFrame and Render both make
 * this context current first, while BigLabel relies on NewFrame having done so. The vertical flip
 * is applied in three places that must agree: the atlas rows, the pointer, and the vertices with
 * their clip rectangles.
 */
#include "debug_ui/DebugUI.h"

#include <imgui.h>

#include <cmath>

#include "engine/Screen.h"
#include "render/Texture2D.h"
#include "ui/Font.h"

namespace Engine::UI {

DebugUI::DebugUI() {
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no settings file written beside the game
    io.BackendRendererName = "rugby screen batch";
    // Lets ImGui give a draw command a base vertex, which Render adds to each index.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.Fonts->AddFontDefault();
    const std::string bigFontPath = Font::SystemFontDirectory() + "DejaVuSans.ttf";
    bigFont_ = io.Fonts->AddFontFromFileTTF(bigFontPath.c_str(), 25.0f);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Builds the atlas from the fonts added so far, so both fonts must be added before this. The
    // pixels stay owned by the atlas.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // ImGui's atlas runs from the top row; textures keep the bottom row first.
    std::vector<uint8_t> flipped(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels + static_cast<std::size_t>(y) * row, row, flipped.data() + static_cast<std::size_t>(height - 1 - y) * row);
    }
    fontTexture_ = Texture2D::Create("imgui font", width, height, flipped);
    // ImGui holds only the raw pointer, which Render casts back to a Texture2D; fontTexture_ keeps
    // it alive.
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_.get()));
    ImGui::SetCurrentContext(previous != nullptr ? previous : context_);
}

DebugUI::~DebugUI() {
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

void DebugUI::NewFrame(const float deltaTime, const Vector2& pointer, const bool pointerHeld) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    const auto height = static_cast<float>(Screen::Height());
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), height);
    // ImGui needs a positive step after its first frame, so a zero or negative one becomes a
    // sixtieth of a second.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    // On a 720 pixel screen, a pointer at y 680 becomes 40 from the top.
    io.MousePos = ImVec2(pointer.x, height - pointer.y);
    io.MouseDown[0] = pointerHeld;
    ImGui::NewFrame();
    inFrame_ = true;
}

void DebugUI::BigLabel(const char* const id, const Vector2& topLeft, const Vector2& size, const std::string_view text,
                       const uint32_t rgba) {
    // Unlike the pointer, topLeft is already measured down from the top, so it is not flipped.
    ImGui::SetNextWindowPos(ImVec2(topLeft.x, topLeft.y));
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
    ImGui::Begin(id, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs);
    ImGui::PushFont(bigFont_);
    ImGui::PushStyleColor(ImGuiCol_Text, rgba);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
    ImGui::End();
}

void DebugUI::Render(RenderDevice& device) {
    // Without a NewFrame since the last Render, nothing is submitted.
    if (!inFrame_) return;
    inFrame_ = false;
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    const ImDrawData* const data = ImGui::GetDrawData();
    if (data == nullptr) return;
    const float height = data->DisplaySize.y;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* const list = data->CmdLists[n];
        vertices_.resize(static_cast<std::size_t>(list->VtxBuffer.Size));
        for (int i = 0; i < list->VtxBuffer.Size; ++i) {
            const ImDrawVert& v = list->VtxBuffer[i];
            // ImGui packs colours red-first, as the screen batch does.
            vertices_[static_cast<std::size_t>(i)] = {v.pos.x, height - v.pos.y, v.uv.x, 1.0f - v.uv.y, v.col};
        }
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback != nullptr || cmd.ElemCount == 0) continue;
            indices_.resize(cmd.ElemCount);
            for (unsigned int e = 0; e < cmd.ElemCount; ++e) {
                // An index of 5 with a base vertex of 1000 becomes 1005 in vertices_, which holds
                // the whole list.
                indices_[e] = static_cast<uint32_t>(list->IdxBuffer[static_cast<int>(cmd.IdxOffset + e)]) + cmd.VtxOffset;
            }
            const auto x0 = static_cast<int32_t>(std::floor(cmd.ClipRect.x));
            const auto x1 = static_cast<int32_t>(std::ceil(cmd.ClipRect.z));
            // The flip swaps the edges, so ImGui's bottom edge gives the lower bound. With height
            // 720, a clip from 40.5 to 240 gives y0 480 and y1 680, rounded outward so that partly
            // covered pixels stay.
            const auto y0 = static_cast<int32_t>(std::floor(height - cmd.ClipRect.w));
            const auto y1 = static_cast<int32_t>(std::ceil(height - cmd.ClipRect.y));
            const RectInt clip(x0, y0, x1 - x0, y1 - y0);
            device.SubmitScreenTriangles(static_cast<const Texture2D*>(cmd.GetTexID()), vertices_, indices_, kSortOrder, &clip);
        }
    }
}

}  // namespace Engine::UI
