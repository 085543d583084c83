#pragma once
// TeamBadges: a team's badge as the screens and the match interface show it.
//
// A team record names its badge picture ("Badges/England": assets/Badges/England.png, made by
// tools/make_badges.py). The picture is read once per name and shared. A picture that is
// missing or cannot be read is logged once, naming the file, and the badge is drawn instead
// from the colours of the team's home kit, so a screen never shows an empty frame.
//
// A colourised badge is a mask: its red channel takes the home kit's base colour ("_ColorA"),
// its green channel the kit's second colour ("_ColorB"), its blue channel white, its alpha is
// kept. The interface's images draw without materials, so SetBadgeImage gives the image the
// picture already tinted by the material's two colours.
//
// GenerateInGameBadgeSprite makes the match's own copy of the badge (as drawn, tinted when
// colourised) and names it in the record's BadgesExtra[0]; InGameBadgeSprite finds it again.
// Making it again for the same record replaces that record's last copy; every copy is let go
// when the game returns to the front end (ReleaseInGameBadgeSprites).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace Engine {
class Material;
namespace UI {
class Image;
struct Sprite;
}  // namespace UI
}  // namespace Engine

namespace RugbyBase {

class TeamData;

using BadgeSpriteRef = std::shared_ptr<const Engine::UI::Sprite>;

class TeamBadges {
public:
    // The drawn badge: kFallbackSize pixels square.
    static constexpr int32_t kFallbackSize = 32;
    // Where the colourising material comes from, and the names of its two colours.
    static constexpr const char* kColourisedMaterial = "materials/clubBadgeColourised";
    static constexpr const char* kColourA = "_ColorA";
    static constexpr const char* kColourB = "_ColorB";
    // What BadgesExtra[0] holds after GenerateInGameBadgeSprite: this prefix, the team id, a serial.
    static constexpr const char* kInGamePrefix = "InGameBadges/";

    // Null unless the badge is colourised; otherwise a new copy of the colourising material with
    // "_ColorA" = the home kit's base colour and "_ColorB" = its second colour (white and a dark
    // grey without a home kit). The material asset is read on first use and kept for the run.
    static std::shared_ptr<Engine::Material> GetBadgeMaterial(const TeamData& team);
    // Puts the team's badge on the image (tinted for a colourised badge); nothing without an image.
    static void SetBadgeImage(const TeamData& team, Engine::UI::Image* image);
    // The match's copy of the badge, w x h of the badge picture, kept under BadgesExtra[0]
    // (BadgesExtra becomes two entries, the second empty); gives the copy.
    static BadgeSpriteRef GenerateInGameBadgeSprite(TeamData& team);

    // The badge as SetBadgeImage shows it.
    static BadgeSpriteRef BadgeSprite(const TeamData& team);
    // The record's untinted badge picture, or the drawn badge when it cannot be read.
    static BadgeSpriteRef BadgePicture(const TeamData& team);
    // The copy BadgesExtra[0] names; null when none was made (or it was released).
    static BadgeSpriteRef InGameBadgeSprite(const TeamData& team);
    // Forgets every match copy (the game is back in the front end).
    static void ReleaseInGameBadgeSprites();
    // Forgets every cached picture and the material (tests that change the asset root).
    static void ClearCache();

    // The drawn badge's pixels (kFallbackSize square, RGBA, bottom row first): a shield in the
    // base colour with a band of the second colour and a dark rim.
    static std::vector<uint8_t> DrawBadgePixels(const Engine::Color& base, const Engine::Color& second);
    // A colourised mask's pixels tinted by two colours (RGBA, any size).
    static std::vector<uint8_t> Colourise(const std::vector<uint8_t>& mask, const Engine::Color& colourA,
                                          const Engine::Color& colourB);
};

}  // namespace RugbyBase
