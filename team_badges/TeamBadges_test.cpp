/*
 * Checks badges from the authored pictures to the fallback shield, the tinted mask and the match
 * copies. The tests compare sprite pointers to tell shared badges from new ones, and raw pixels to
 * tell what a badge shows. Because pictures and failures are cached by name, the fixture empties
 * the cache around each test; otherwise one test's asset root or log count would affect the next.
 * Log lines are captured to show that a failure is reported once, however often the badge is asked
 * for.
 */
#include "team_badges/TeamBadges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "kits/KitData.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "render/Material.h"
#include "render/Texture2D.h"
#include "ui/Graphic.h"

namespace RugbyBase {
namespace {

// Builds a record with just what the badge code reads. The same kit fills both places, so it does
// not matter which of them counts as the home kit.
std::shared_ptr<TeamData> Team(std::string name, std::string badge, const Engine::Color& base,
                               const Engine::Color& second) {
    auto team = std::make_shared<TeamData>();
    team->TeamId = 77;
    team->FullTeamName = std::move(name);
    team->Badge = std::move(badge);
    auto kit = std::make_shared<KitData>();
    kit->BaseColour = base;
    kit->SecondColour = second;
    team->Kits = {kit, kit};
    return team;
}

// Copies the whole texture, not the sprite's rectangle; the two are the same for the full-size
// sprites compared here.
std::vector<uint8_t> PixelsOf(const BadgeSpriteRef& sprite) {
    const auto pixels = sprite->Texture->Pixels();
    return {pixels.begin(), pixels.end()};
}

class TeamBadgesTest : public ::testing::Test {
protected:
    void SetUp() override { TeamBadges::ClearCache(); }
    // The asset root goes back to its default as well, since one test points it at a temporary
    // folder that it deletes.
    void TearDown() override {
        Engine::Resources::ResetAssetRoot();
        TeamBadges::ClearCache();
    }
};

TEST_F(TeamBadgesTest, EveryAuthoredTeamHasItsOwnBadgePicture) {
    PlayerAssets::Register();
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    ASSERT_TRUE(list) << list.Error();
    ASSERT_FALSE(list->Teams.empty());
    // Capture begins after the list is loaded, so only messages from reading badges are counted.
    Engine::LogCapture log;
    // Holds pixel contents, not names, so two teams whose files differ in name but show the same
    // picture would count as one.
    std::set<std::vector<uint8_t>> distinct;
    for (const auto& team : list->Teams) {
        ASSERT_TRUE(team);
        // rfind with position 0 matches only at the start, which makes this a prefix test.
        EXPECT_EQ(team->Badge.rfind("Badges/", 0), 0u) << team->FullTeamName;
        const BadgeSpriteRef sprite = TeamBadges::BadgePicture(*team);
        ASSERT_TRUE(sprite && sprite->Texture) << team->FullTeamName;
        EXPECT_EQ(sprite->Name, team->Badge);
        // The drawn shield is 32 pixels wide, so the width alone shows whether the picture was
        // really loaded.
        EXPECT_EQ(sprite->Texture->Width(), 128)
            << team->FullTeamName << ": the picture, not the drawn badge";
        EXPECT_EQ(sprite->Texture->Height(), 128);
        EXPECT_EQ(TeamBadges::BadgePicture(*team), sprite) << "read once and shared";
        distinct.insert(PixelsOf(sprite));
    }
    EXPECT_EQ(distinct.size(), list->Teams.size()) << "no two teams share a badge";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error) + log.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(TeamBadgesTest, MissingOrDamagedPictureIsLoggedOnceAndTheBadgeIsDrawn) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "team_badges_test_root";
    // Clears what an earlier run may have left behind if it stopped before its own cleanup.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Badges");
    // This file exists but holds no real picture, so it fails in another way than the missing
    // ones.
    std::ofstream(root / "Badges" / "Broken.png", std::ios::binary) << "\x89PNG not really";
    std::ofstream(root / "Badges" / "Broken.json") << "{}";
    Engine::Resources::SetAssetRoot(root.string());

    const Engine::Color red(0.8f, 0.1f, 0.1f, 1.0f);
    const Engine::Color white = Engine::Color::white;
    struct Case {
        const char* badge;
        const char* named;  // what the one logged line names
        bool colourised;    // the drawn badge is not tinted again
    };
    // Each case needs a badge name of its own. Failures are cached by name and the cache is not
    // emptied between cases, so a repeated name would log nothing and miss the expected single
    // line.
    for (const Case c :
         {Case{"Badges/Broken", "Badges/Broken", false}, Case{"Badges/Missing", "Badges/Missing", false},
          Case{"../outside", "../outside", false}, Case{"", "names no badge picture", false},
          Case{"Badges/AlsoMissing", "Badges/AlsoMissing", true}}) {
        const auto team = Team("Side", c.badge, red, white);
        team->BadgeisColourised = c.colourised;
        Engine::LogCapture log;
        const BadgeSpriteRef first = TeamBadges::BadgeSprite(*team);
        ASSERT_TRUE(first && first->Texture) << c.badge;
        EXPECT_EQ(first->Texture->Width(), TeamBadges::kFallbackSize) << c.badge;
        // Also holds for the colourised case: the shield is already in kit colours, and a second
        // tint would change these pixels.
        EXPECT_EQ(PixelsOf(first), TeamBadges::DrawBadgePixels(red, white)) << c.badge;
        Engine::UI::Image image;
        TeamBadges::SetBadgeImage(*team, &image);
        EXPECT_EQ(image.Sprite(), first);
        EXPECT_TRUE(TeamBadges::GenerateInGameBadgeSprite(*team)) << "the match still gets a badge";
        // The badge has been asked for three times by now, through BadgeSprite, SetBadgeImage and
        // GenerateInGameBadgeSprite, yet one line is expected.
        const auto lines = log.Entries();
        ASSERT_EQ(lines.size(), 1u) << c.badge << ": logged once";
        EXPECT_NE(lines[0].text.find(c.named), std::string::npos) << lines[0].text;
    }
    std::filesystem::remove_all(root);
}

TEST_F(TeamBadgesTest, InGameSpriteIsACopyOfTheShownBadgeKeptUnderTheFirstExtraBadge) {
    const auto team =
        Team("England", "Badges/England", Engine::Color::white, Engine::Color(0.8f, 0.1f, 0.1f, 1.0f));
    team->TeamId = 1;
    EXPECT_EQ(TeamBadges::InGameBadgeSprite(*team), nullptr) << "none before it is made";
    const BadgeSpriteRef picture = TeamBadges::BadgePicture(*team);
    const BadgeSpriteRef copy = TeamBadges::GenerateInGameBadgeSprite(*team);
    ASSERT_TRUE(copy && copy->Texture);
    // A different sprite with equal pixels: the match owns a copy, not the shared picture.
    EXPECT_NE(copy, picture);
    EXPECT_EQ(copy->Texture->Width(), picture->Texture->Width());
    EXPECT_EQ(copy->Texture->Height(), picture->Texture->Height());
    // The pivot is in pixels at the middle, 64 for a picture 128 wide.
    EXPECT_EQ(copy->Pivot.x, copy->Texture->Width() * 0.5f);
    EXPECT_EQ(PixelsOf(copy), PixelsOf(picture));
    ASSERT_EQ(team->BadgesExtra.size(), 2u);
    EXPECT_EQ(team->BadgesExtra[0].rfind("InGameBadges/1/", 0), 0u) << team->BadgesExtra[0];
    EXPECT_EQ(team->BadgesExtra[1], "");
    EXPECT_EQ(TeamBadges::InGameBadgeSprite(*team), copy);

    TeamData other = *team;  // the other side of a match between two records with one id
    const BadgeSpriteRef otherCopy = TeamBadges::GenerateInGameBadgeSprite(other);
    // Both records have id 1, so only the serial differs: the cache was emptied in SetUp, which
    // makes these serials 1 and 2.
    EXPECT_NE(other.BadgesExtra[0], team->BadgesExtra[0]);
    const std::string first = team->BadgesExtra[0];
    const BadgeSpriteRef again = TeamBadges::GenerateInGameBadgeSprite(*team);
    EXPECT_NE(again, copy) << "the next match gets its own";
    EXPECT_EQ(TeamBadges::InGameBadgeSprite(*team), again);
    EXPECT_EQ(TeamBadges::InGameBadgeSprite(other), otherCopy) << "each record keeps its own";
    // Puts the old name back to show that the entry itself is gone, not merely that the record now
    // names another.
    team->BadgesExtra[0] = first;
    EXPECT_EQ(TeamBadges::InGameBadgeSprite(*team), nullptr) << "the replaced copy is let go";
    TeamBadges::ReleaseInGameBadgeSprites();
    EXPECT_EQ(TeamBadges::InGameBadgeSprite(other), nullptr);
    // A name no copy was ever stored under gives null, just like a released one.
    team->BadgesExtra = {"InGameBadges/404"};
    EXPECT_EQ(TeamBadges::InGameBadgeSprite(*team), nullptr);
}

TEST_F(TeamBadgesTest, ColourisedBadgeTakesTheHomeKitColoursThroughItsMaterial) {
    const Engine::Color base(0.2f, 0.4f, 0.6f, 1.0f);
    const Engine::Color second(1.0f, 0.8f, 0.0f, 1.0f);
    const auto team = Team("Club", "Badges/England", base, second);
    EXPECT_EQ(TeamBadges::GetBadgeMaterial(*team), nullptr) << "a plain badge has no material";
    // The plain badge goes on first, and the same image is set again after the flag changes, so
    // the later check also shows that the sprite is replaced.
    Engine::UI::Image image;
    TeamBadges::SetBadgeImage(*team, &image);
    EXPECT_EQ(image.Sprite(), TeamBadges::BadgePicture(*team));

    team->BadgeisColourised = true;
    const auto material = TeamBadges::GetBadgeMaterial(*team);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetColor(TeamBadges::kColourA), base);
    EXPECT_EQ(material->GetColor(TeamBadges::kColourB), second);
    EXPECT_NE(TeamBadges::GetBadgeMaterial(*team), material) << "a new copy each time";

    // Red takes colour A, green colour B, blue adds white; alpha is kept.
    const std::vector<uint8_t> mask = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 0, 0, 0, 0};
    // The first pixel is pure red and takes the base colour: 0.2, 0.4 and 0.6 of 255 are 51, 102
    // and 153. The green one becomes 255, 204, 0 and keeps alpha 128, the blue one turns white,
    // and the empty one stays empty.
    const std::vector<uint8_t> tinted = TeamBadges::Colourise(mask, base, second);
    EXPECT_EQ(tinted,
              (std::vector<uint8_t>{51, 102, 153, 255, 255, 204, 0, 128, 255, 255, 255, 255, 0, 0, 0, 0}));

    TeamBadges::SetBadgeImage(*team, &image);
    const BadgeSpriteRef picture = TeamBadges::BadgePicture(*team);
    ASSERT_TRUE(image.Sprite());
    // The tint goes into a new sprite; the shared picture must stay a mask for other teams'
    // colours.
    EXPECT_NE(image.Sprite(), picture);
    EXPECT_EQ(PixelsOf(image.Sprite()), TeamBadges::Colourise(PixelsOf(picture), base, second));
    EXPECT_EQ(PixelsOf(TeamBadges::GenerateInGameBadgeSprite(*team)), PixelsOf(image.Sprite()))
        << "the match copy is the badge as drawn";
    TeamBadges::SetBadgeImage(*team, nullptr);  // no image: nothing
}

}  // namespace
}  // namespace RugbyBase
