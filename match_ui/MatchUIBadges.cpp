#include "match_ui/MatchUIBadges.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "kits/KitData.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "render/Texture2D.h"
#include "ui/Graphic.h"

namespace RugbyBase {

namespace {

uint8_t Byte(const float channel) {
    const float clamped = channel < 0.0f ? 0.0f : channel > 1.0f ? 1.0f : channel;
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

std::vector<uint8_t> DrawBadgePixels(const Engine::Color& base, const Engine::Color& second) {
    constexpr int32_t n = InGameBadge::kSize;
    const Engine::Color rim(base.r * 0.35f, base.g * 0.35f, base.b * 0.35f, 1.0f);
    std::vector<uint8_t> pixels(static_cast<size_t>(n * n * 4), 0);
    // A shield: straight sides over the upper part, narrowing to a point at the bottom.
    for (int32_t y = 0; y < n; ++y) {
        const float fromTop = static_cast<float>(n - 1 - y) / static_cast<float>(n - 1);
        const float halfWidth = fromTop < 0.55f ? 0.5f : 0.5f * (1.0f - (fromTop - 0.55f) / 0.45f);
        for (int32_t x = 0; x < n; ++x) {
            const float across = std::fabs((static_cast<float>(x) + 0.5f) / static_cast<float>(n) - 0.5f);
            if (across > halfWidth) continue;
            const bool edge = halfWidth - across < 2.0f / n || fromTop < 2.0f / n;
            const bool band = fromTop > 0.4f && fromTop < 0.6f;
            const Engine::Color& colour = edge ? rim : band ? second : base;
            uint8_t* const p = &pixels[static_cast<size_t>((y * n + x) * 4)];
            p[0] = Byte(colour.r);
            p[1] = Byte(colour.g);
            p[2] = Byte(colour.b);
            p[3] = 255;
        }
    }
    return pixels;
}

namespace {

InGameBadge* BadgeOf(const TeamRef& team) {
    InGameBadge* const badge = team->GetComponent<InGameBadge>();
    return badge != nullptr ? badge : team->GetGameObject()->AddComponent<InGameBadge>();
}

// The base and second colours of the kit the side wears (its home kit before one is chosen).
std::pair<Engine::Color, Engine::Color> KitColours(const TeamRef& team) {
    if (const TeamData* const data = team->TeamData.get()) {
        if (const KitDataRef kit = data->ActiveKit ? data->ActiveKit : data->HomeKit()) return {kit->BaseColour, kit->SecondColour};
    }
    return {Engine::Color::white, Engine::Color(0.1f, 0.1f, 0.1f, 1.0f)};
}

std::shared_ptr<const Engine::UI::Sprite> MakeSprite(const TeamRef& team, const char* const what, const int32_t width,
                                                     const int32_t height, const std::vector<uint8_t>& pixels) {
    auto texture = Engine::Texture2D::Create(team->Name() + " " + what, width, height, pixels);
    return texture ? Engine::UI::Sprite::Create(std::move(texture), width, height, what) : nullptr;
}

}  // namespace

std::shared_ptr<const Engine::UI::Sprite> InGameBadgeSprite(const TeamRef& team) {
    if (!team) return nullptr;
    InGameBadge* const badge = BadgeOf(team);
    if (!badge->Sprite) {
        const auto [base, second] = KitColours(team);
        badge->Sprite = MakeSprite(team, "badge", InGameBadge::kSize, InGameBadge::kSize, DrawBadgePixels(base, second));
    }
    return badge->Sprite;
}

std::shared_ptr<const Engine::UI::Sprite> InGameFlagSprite(const TeamRef& team) {
    if (!team) return nullptr;
    InGameBadge* const badge = BadgeOf(team);
    if (!badge->Flag) {
        const auto [base, second] = KitColours(team);
        constexpr int32_t w = InGameBadge::kFlagWidth;
        constexpr int32_t h = InGameBadge::kSize;
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const Engine::Color& colour = x >= w / 3 && x < 2 * w / 3 ? second : base;
                uint8_t* const p = &pixels[static_cast<size_t>((y * w + x) * 4)];
                p[0] = Byte(colour.r);
                p[1] = Byte(colour.g);
                p[2] = Byte(colour.b);
                p[3] = 255;
            }
        }
        badge->Flag = MakeSprite(team, "flag", w, h, pixels);
    }
    return badge->Flag;
}

}  // namespace RugbyBase
