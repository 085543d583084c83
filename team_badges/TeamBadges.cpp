/*
 * Finds, tints, draws and copies team badges, and keeps the results in one shared cache. A request
 * first tries the picture the team names; a colourised picture is then tinted through its
 * material's two colours, and a team without a readable picture gets a shield drawn from its home
 * kit. Tinted and drawn badges are shared by name and colours, while match copies are separate
 * sprites stored under a serial name that is written into the team record. The lookup of a match
 * copy therefore depends on that name and on the copies not having been released since.
 */
#include "team_badges/TeamBadges.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/Log.h"
#include "engine/World.h"
#include "kits/KitData.h"
#include "players/TeamData.h"
#include "render/Material.h"
#include "render/Texture2D.h"
#include "ui/Graphic.h"

namespace RugbyBase {

namespace {

// Everything the badge functions remember between calls. Pictures and derived badges are shared
// between teams, while inGame holds one entry for each match copy still kept.
struct BadgeCache {
    // By badge name: the picture, or null once it failed to load (and was logged).
    std::unordered_map<std::string, BadgeSpriteRef> pictures;
    // Drawn and tinted badges by their name and colours.
    std::unordered_map<std::string, BadgeSpriteRef> derived;
    // The match copies by "InGameBadges/<team id>/<serial>".
    std::unordered_map<std::string, BadgeSpriteRef> inGame;
    // Full names of teams already warned about for naming no picture; there is no badge name to
    // cache the failure under.
    std::unordered_set<std::string> reportedNoName;
    std::shared_ptr<Engine::Material> material;
    // Tells "not tried yet" from "tried and got null", so a missing material is not loaded again
    // on each request.
    bool materialLoaded = false;
    uint64_t serial = 0;
};

BadgeCache& Cache() {
    static Engine::WorldLocal<BadgeCache> cache;
    return *cache;
}

// Clamps before scaling, so sums above 1 become 255 instead of wrapping round. Halves round up:
// 0.5 gives 127.5 and so 128.
uint8_t Byte(const float channel) {
    const float clamped = channel < 0.0f ? 0.0f : channel > 1.0f ? 1.0f : channel;
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

std::pair<Engine::Color, Engine::Color> HomeColours(const TeamData& team) {
    if (const KitDataRef kit = team.HomeKit())
        return {kit->BaseColour, kit->SecondColour};
    return {Engine::Color::white, Engine::Color(0.1f, 0.1f, 0.1f, 1.0f)};
}

// Builds the key from bytes, not floats, so colours that agree to the byte share one cached badge.
// White with the default dark grey gives "255,255,255,255,26,26,26,255,"; the commas keep
// neighbouring numbers from running together.
std::string ColourKey(const Engine::Color& a, const Engine::Color& b) {
    std::string key;
    for (const float c : {a.r, a.g, a.b, a.a, b.r, b.g, b.b, b.a})
        key += std::to_string(Byte(c)) + ",";
    return key;
}

BadgeSpriteRef MakeSprite(std::string name, const int32_t width, const int32_t height,
                          const std::vector<uint8_t>& pixels) {
    // The name is copied here and moved only in the last call, since the texture and the sprite
    // both need it.
    auto texture = Engine::Texture2D::Create(name, width, height, pixels);
    if (!texture)
        return nullptr;
    // Clamping keeps filtering at the border from picking up pixels of the opposite edge.
    texture->SetWrap(Engine::TextureWrapMode::Clamp);
    return Engine::UI::Sprite::Create(std::move(texture), width, height, std::move(name));
}

BadgeSpriteRef DrawnBadge(const TeamData& team) {
    const auto [base, second] = HomeColours(team);
    const std::string key = "drawn:" + ColourKey(base, second);
    // The lookup inserts an empty slot when the key is new. If the sprite cannot be made the slot
    // stays null, and the next request tries again.
    BadgeSpriteRef& slot = Cache().derived[key];
    if (!slot) {
        slot = MakeSprite("Badges/drawn", TeamBadges::kFallbackSize, TeamBadges::kFallbackSize,
                          TeamBadges::DrawBadgePixels(base, second));
    }
    return slot;
}

// The sprite's own pixels (its rectangle of the texture, bottom row first) and its size.
std::vector<uint8_t> SpritePixels(const Engine::UI::Sprite& sprite, int32_t& width, int32_t& height) {
    // Both sizes are zeroed first, so a caller testing them sees an empty picture when there is no
    // texture.
    width = 0;
    height = 0;
    if (!sprite.Texture)
        return {};
    const Engine::Texture2D& texture = *sprite.Texture;
    // The corner is clamped to the texture and the size to what is left beyond it, so no row is
    // read outside the source. A rectangle at x 100 with width 64 in a texture 128 wide yields 28
    // columns.
    const int32_t x0 = std::clamp(static_cast<int32_t>(sprite.Rect.x), 0, texture.Width());
    const int32_t y0 = std::clamp(static_cast<int32_t>(sprite.Rect.y), 0, texture.Height());
    width = std::clamp(static_cast<int32_t>(sprite.Rect.width), 0, texture.Width() - x0);
    height = std::clamp(static_cast<int32_t>(sprite.Rect.height), 0, texture.Height() - y0);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const std::span<const uint8_t> source = texture.Pixels();
    for (int32_t y = 0; y < height; ++y) {
        // Byte offset of the row's first pixel, four bytes a pixel: with x0 = 2 and y0 = 1 in a
        // texture 128 wide, row 0 starts at (128 + 2) * 4 = 520.
        const size_t from =
            (static_cast<size_t>(y0 + y) * static_cast<size_t>(texture.Width()) + static_cast<size_t>(x0)) *
            4;
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4], source.data() + from,
                    static_cast<size_t>(width) * 4);
    }
    return pixels;
}

// The badge with the colours of its colourising material, when it has one.
BadgeSpriteRef Tinted(const TeamData& team, const BadgeSpriteRef& picture) {
    const std::shared_ptr<Engine::Material> material = TeamBadges::GetBadgeMaterial(team);
    if (!material || !picture)
        return picture;
    // The colours are read back from the material, so the tinted pixels and the material agree.
    const Engine::Color a = material->GetColor(TeamBadges::kColourA);
    const Engine::Color b = material->GetColor(TeamBadges::kColourB);
    // The picture's name is part of the key because two masks may be tinted in the same colours.
    const std::string key = "tinted:" + picture->Name + ":" + ColourKey(a, b);
    BadgeSpriteRef& slot = Cache().derived[key];
    if (!slot) {
        int32_t w = 0;
        int32_t h = 0;
        const std::vector<uint8_t> mask = SpritePixels(*picture, w, h);
        if (w > 0 && h > 0)
            slot = MakeSprite(picture->Name + " tinted", w, h, TeamBadges::Colourise(mask, a, b));
        // An empty picture or a failed sprite falls back to the untinted picture, so the caller
        // still has something to show.
        if (!slot)
            return picture;
    }
    return slot;
}

}  // namespace

std::vector<uint8_t> TeamBadges::DrawBadgePixels(const Engine::Color& base, const Engine::Color& second) {
    constexpr int32_t n = kFallbackSize;
    const Engine::Color rim(base.r * 0.35f, base.g * 0.35f, base.b * 0.35f, 1.0f);
    // Pixels start fully transparent; those outside the shield are skipped below and stay so.
    std::vector<uint8_t> pixels(static_cast<size_t>(n * n * 4), 0);
    // A shield: straight sides over the upper part, narrowing to a point at the bottom.
    for (int32_t y = 0; y < n; ++y) {
        // Row 0 is the bottom, so this runs from 1 at y = 0 to 0 at y = 31.
        const float fromTop = static_cast<float>(n - 1 - y) / static_cast<float>(n - 1);
        // Half the shield's width as a share of the picture: 0.5 down to fromTop 0.55, then
        // shrinking evenly, 0.25 at 0.775 and 0 at the bottom.
        const float halfWidth = fromTop < 0.55f ? 0.5f : 0.5f * (1.0f - (fromTop - 0.55f) / 0.45f);
        for (int32_t x = 0; x < n; ++x) {
            // Measured from the pixel's centre, which keeps the shield symmetric: columns 0 and 31
            // both give about 0.484.
            const float across = std::fabs((static_cast<float>(x) + 0.5f) / static_cast<float>(n) - 0.5f);
            if (across > halfWidth)
                continue;
            // 2 / 32 is 0.0625, which makes the rim two pixels wide on the straight sides and two
            // rows deep at the top. The rim wins over the band where they meet.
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

std::vector<uint8_t> TeamBadges::Colourise(const std::vector<uint8_t>& mask, const Engine::Color& colourA,
                                           const Engine::Color& colourB) {
    std::vector<uint8_t> out(mask.size());
    // Walks whole pixels only. Channels add up and Byte clamps the sum, so a mask pixel with full
    // red and full blue comes out white whatever colour A is.
    for (size_t i = 0; i + 3 < mask.size(); i += 4) {
        const float a = mask[i] / 255.0f;
        const float b = mask[i + 1] / 255.0f;
        const float w = mask[i + 2] / 255.0f;
        out[i] = Byte(colourA.r * a + colourB.r * b + w);
        out[i + 1] = Byte(colourA.g * a + colourB.g * b + w);
        out[i + 2] = Byte(colourA.b * a + colourB.b * b + w);
        out[i + 3] = mask[i + 3];
    }
    return out;
}

namespace {

// The picture the record names, read once per name; null (logged once) when it cannot be read.
BadgeSpriteRef LoadedPicture(const TeamData& team) {
    BadgeCache& cache = Cache();
    if (team.Badge.empty()) {
        // insert reports true only the first time, which limits the warning to one for each team
        // name.
        if (cache.reportedNoName.insert(team.FullTeamName).second) {
            Engine::Log::Warning("Team '" + team.FullTeamName +
                                 "' names no badge picture: its badge is drawn from its kit");
        }
        return nullptr;
    }
    // A null entry counts as found, so a picture that failed is neither read nor logged again.
    const auto found = cache.pictures.find(team.Badge);
    if (found != cache.pictures.end())
        return found->second;
    std::string error;
    const std::string path = Engine::Textures::ResolvePath(team.Badge, error);
    std::shared_ptr<Engine::Texture2D> texture;
    if (error.empty())
        texture = Engine::Texture2D::LoadPng(path, team.Badge, error);
    BadgeSpriteRef sprite;
    if (texture) {
        texture->SetWrap(Engine::TextureWrapMode::Clamp);
        // The size is read before the call because the texture is moved away in its arguments,
        // whose evaluation order is not fixed.
        const int32_t w = texture->Width();
        const int32_t h = texture->Height();
        sprite = Engine::UI::Sprite::Create(std::move(texture), w, h, team.Badge);
    } else {
        Engine::Log::Error("Badge picture '" + team.Badge + "' of team '" + team.FullTeamName +
                           "' cannot be loaded (" + error + "): its badge is drawn from its kit");
    }
    cache.pictures.emplace(team.Badge, sprite);
    return sprite;
}

}  // namespace

BadgeSpriteRef TeamBadges::BadgePicture(const TeamData& team) {
    const BadgeSpriteRef picture = LoadedPicture(team);
    return picture ? picture : DrawnBadge(team);
}

std::shared_ptr<Engine::Material> TeamBadges::GetBadgeMaterial(const TeamData& team) {
    if (!team.BadgeisColourised)
        return nullptr;
    BadgeCache& cache = Cache();
    if (!cache.materialLoaded) {
        cache.materialLoaded = true;
        cache.material = Engine::Material::Load(kColourisedMaterial);
    }
    // Each caller gets its own copy, since setting one team's colours on the cached material would
    // change it for the others. Without the asset an empty material still carries the two colours.
    auto material = cache.material ? std::make_shared<Engine::Material>(*cache.material)
                                   : std::make_shared<Engine::Material>(nullptr);
    const auto [base, second] = HomeColours(team);
    material->SetColor(kColourA, base);
    material->SetColor(kColourB, second);
    return material;
}

BadgeSpriteRef TeamBadges::BadgeSprite(const TeamData& team) {
    // The drawn badge is in the kit's colours already: only a picture is a mask to tint.
    const BadgeSpriteRef picture = LoadedPicture(team);
    return picture ? Tinted(team, picture) : DrawnBadge(team);
}

void TeamBadges::SetBadgeImage(const TeamData& team, Engine::UI::Image* const image) {
    if (image == nullptr)
        return;
    image->SetSprite(BadgeSprite(team));
}

BadgeSpriteRef TeamBadges::GenerateInGameBadgeSprite(TeamData& team) {
    const BadgeSpriteRef shown = BadgeSprite(team);
    int32_t w = 0;
    int32_t h = 0;
    const std::vector<uint8_t> pixels = shown ? SpritePixels(*shown, w, h) : std::vector<uint8_t>();
    BadgeCache& cache = Cache();
    // The record's last copy goes: a record holds one at a time.
    if (const std::optional<std::string> last = team.GetBadgeExtra(0))
        cache.inGame.erase(*last);
    // The serial keeps names distinct even for records with the same team id: "InGameBadges/77/1"
    // is followed by "InGameBadges/77/2".
    const std::string name =
        kInGamePrefix + std::to_string(team.TeamId) + "/" + std::to_string(++cache.serial);
    BadgeSpriteRef copy = w > 0 && h > 0 ? MakeSprite(name, w, h, pixels) : nullptr;
    if (copy)
        cache.inGame.emplace(name, copy);
    // The name is written even when no copy could be made; InGameBadgeSprite then finds no entry
    // and gives null.
    team.BadgesExtra = {name, std::string()};
    return copy;
}

BadgeSpriteRef TeamBadges::InGameBadgeSprite(const TeamData& team) {
    const std::optional<std::string> name = team.GetBadgeExtra(0);
    if (!name || name->empty())
        return nullptr;
    const auto found = Cache().inGame.find(*name);
    return found != Cache().inGame.end() ? found->second : nullptr;
}

// Drops the cache's references only. A sprite still held elsewhere lives on, and records keep
// their names, which now find nothing.
void TeamBadges::ReleaseInGameBadgeSprites() {
    Cache().inGame.clear();
}

void TeamBadges::ClearCache() {
    BadgeCache& cache = Cache();
    // Assigning a fresh cache also resets the material flag, the serial and the record of
    // warnings, so the next failure is logged anew.
    cache = BadgeCache();
}

}  // namespace RugbyBase
