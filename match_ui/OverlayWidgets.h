#pragma once
// Small writes shared by the interface's screens: texts that may be missing from the scene,
// numbers written without building a string, badges, and a canvas shown or hidden as one.
#include <charconv>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/GameObject.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Text.h"

namespace RugbyBase::OverlayWidgets {

// "mm:ss" of whole minutes and seconds (a third minute digit from 100), written into `buffer`
// without building a string.
inline std::string_view MinutesSeconds(const float seconds, char (&buffer)[16]) {
    const int32_t whole = seconds > 0.0f ? static_cast<int32_t>(seconds) : 0;
    const int32_t minutes = whole / 60 % 1000;
    const int32_t secs = whole % 60;
    size_t length = 0;
    if (minutes >= 100) buffer[length++] = static_cast<char>('0' + minutes / 100);
    buffer[length++] = static_cast<char>('0' + minutes / 10 % 10);
    buffer[length++] = static_cast<char>('0' + minutes % 10);
    buffer[length++] = ':';
    buffer[length++] = static_cast<char>('0' + secs / 10);
    buffer[length++] = static_cast<char>('0' + secs % 10);
    return std::string_view(buffer, length);
}

inline void SetText(Engine::UI::Text* const text, const std::string_view value) {
    if (text != nullptr) text->SetText(value);
}

inline void SetNumber(Engine::UI::Text* const text, const int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetText(text, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

// Writes the number only when it differs from the one last shown, so a steady frame sets no text.
inline void SetChangedNumber(Engine::UI::Text* const text, const int32_t value, int32_t& shown) {
    if (value != shown) SetNumber(text, value);
    shown = value;
}

// A badge or flag is set only when there is one: a missing sprite keeps the one shown before.
inline void SetBadge(Engine::UI::Image* const image, std::shared_ptr<const Engine::UI::Sprite> sprite) {
    if (image != nullptr && sprite) image->SetSprite(std::move(sprite));
}

// "Visible": the canvas's object is active and the canvas enabled.
inline bool CanvasVisible(const Engine::UI::Canvas* const canvas) {
    return canvas != nullptr && canvas->GetGameObject()->ActiveSelf() && canvas->Enabled();
}

inline void SetCanvasVisible(Engine::UI::Canvas* const canvas, const bool visible) {
    if (canvas == nullptr) return;
    canvas->GetGameObject()->SetActive(visible);
    canvas->SetEnabled(visible);
}

}  // namespace RugbyBase::OverlayWidgets
