#pragma once
// Test support of the assembly tests (included by *_test.cpp files only): a fresh engine, the
// match assembly registered, a set-up record of the first two listed sides on the development
// stadium, and the root generator that loads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "assembly/MatchAssembly.h"
#include "assembly/MatchTemplates.h"
#include "assembly/TeamChoreography.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"

namespace RugbyBase::Testing {

class AssemblyFixture : public ::testing::Test {
protected:
    // seed: the generator's seed; lengthSeconds: the real-time length of normal time.
    explicit AssemblyFixture(const int32_t seed = 3, const int32_t lengthSeconds = 6, const float frameTime = 1.0f / 60.0f)
        : seed_(seed), lengthSeconds_(lengthSeconds), driver{frameTime} {}

    void SetUp() override {
        Engine::Reset();
        Engine::Random::InitState(seed_);
        MatchTemplates::RegisterMatchAssembly();
        PlayerAssets::Register();
        const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
        ASSERT_TRUE(list) << list.Error();
        home = std::make_shared<TeamData>(*list->FindTeamById(1));
        away = std::make_shared<TeamData>(*list->FindTeamById(2));
        record = MatchTemplates::DevMatchRecord(home, away, lengthSeconds_);
        root = MatchTemplates::CreateRootGenerator();
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override { Engine::Reset(); }

    // Loads the match, one frame at a time, until the root generator reports.
    std::optional<bool> Load(const int maxFrames = 600) {
        std::optional<bool> result;
        root->LoadMatch(record, [&result](const bool ok) { result = ok; });
        driver.RunUntil([&] { return result.has_value(); }, maxFrames);
        return result;
    }

    // Loads the match and starts it from the director's reset; the match, or null.
    Match* StartMatch() {
        if (Load() != std::optional<bool>(true)) return nullptr;
        Director* const director = root->CurrentDirector();
        director->StartRoutine(director->DirectorReset());
        return director->Match.Get();
    }

private:
    int32_t seed_;
    int32_t lengthSeconds_;

protected:
    std::shared_ptr<TeamData> home;
    std::shared_ptr<TeamData> away;
    std::shared_ptr<DirectorData> record;
    RootGenerator* root = nullptr;
    Engine::HeadlessDriver driver;
};

}  // namespace RugbyBase::Testing
