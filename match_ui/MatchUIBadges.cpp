/*
 * Provides a team's badge and flag sprites for use during a match. Each is made on first request
 * and kept in an InGameBadge component on the team's own object, so later requests return the same
 * sprite. A sprite that could not be made stays null and is tried again next time. Because of the
 * cache, a kit chosen after the flag was made does not change its colours.
 */
#include "match_ui/MatchUIBadges.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "kits/KitData.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "render/Texture2D.h"
#include "team_badges/TeamBadges.h"
#include "ui/Graphic.h"

namespace RugbyBase {

namespace {

// Clamped first, since a channel outside 0 to 1 would not fit a byte; 0.5 gives 127.5, rounded to
// 128.
uint8_t Byte(const float channel) {
    const float clamped = channel < 0.0f ? 0.0f : channel > 1.0f ? 1.0f : channel;
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

// Adds the component on first use; the team must not be null, which both callers check.
InGameBadge* InGameBadgeOf(const TeamRef& team) {
    InGameBadge* const badge = team->GetComponent<InGameBadge>();
    return badge != nullptr ? badge : team->GetGameObject()->AddComponent<InGameBadge>();
}

// The base and second colours of the kit the side wears (its home kit before one is chosen).
std::pair<Engine::Color, Engine::Color> KitColours(const TeamRef& team) {
    if (const TeamData* const data = team->TeamData.get()) {
        if (const KitDataRef kit = data->ActiveKit ? data->ActiveKit : data->HomeKit()) return {kit->BaseColour, kit->SecondColour};
    }
    // Used when there is no record or the record has no kit: white with a near-black second
    // colour.
    return {Engine::Color::white, Engine::Color(0.1f, 0.1f, 0.1f, 1.0f)};
}

// Pixels are four bytes each, width * height of them. Returns null when the texture cannot be
// made.
std::shared_ptr<const Engine::UI::Sprite> MakeSprite(const TeamRef& team, const char* const what, const int32_t width,
                                                     const int32_t height, const std::vector<uint8_t>& pixels) {
    auto texture = Engine::Texture2D::Create(team->Name() + " " + what, width, height, pixels);
    return texture ? Engine::UI::Sprite::Create(std::move(texture), width, height, what) : nullptr;
}

}  // namespace

std::shared_ptr<const Engine::UI::Sprite> InGameBadgeSprite(const TeamRef& team) {
    if (!team) return nullptr;
    InGameBadge* const badge = InGameBadgeOf(team);
    if (!badge->Sprite) {
        // The record's own badge is tried first, then a generated one. Without a record,
        // KitColours can only give its white and near-black pair for the drawn badge.
        if (TeamData* const data = team->TeamData.get()) {
            badge->Sprite = TeamBadges::InGameBadgeSprite(*data);
            if (!badge->Sprite) badge->Sprite = TeamBadges::GenerateInGameBadgeSprite(*data);
        } else {
            const auto [base, second] = KitColours(team);
            badge->Sprite = MakeSprite(team, "badge", TeamBadges::kFallbackSize, TeamBadges::kFallbackSize,
                                       TeamBadges::DrawBadgePixels(base, second));
        }
    }
    return badge->Sprite;
}

std::shared_ptr<const Engine::UI::Sprite> InGameFlagSprite(const TeamRef& team) {
    if (!team) return nullptr;
    InGameBadge* const badge = InGameBadgeOf(team);
    if (!badge->Flag) {
        const auto [base, second] = KitColours(team);
        constexpr int32_t w = InGameBadge::kFlagWidth;
        constexpr int32_t h = InGameBadge::kSize;
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                // The middle third takes the second colour. In whole numbers, a width of 64 would
                // give bounds of 21 and 42, so columns 21 to 41, and the last stripe takes the
                // spare column.
                const Engine::Color& colour = x >= w / 3 && x < 2 * w / 3 ? second : base;
                // Rows follow one another without gaps, so a pixel starts at (y * w + x) * 4.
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
