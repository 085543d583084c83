/*
 * Tests the settings record against an in-memory store: the form of what is written, the round
 * trip, the gate that blocks saving before a load, and the shared instance. Only the last test
 * touches the process-wide instance; the others build their own records, so a changed setting does
 * not carry over between them.
 */
#include "saves/SettingsData.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "saves/SavedRecords.h"

namespace {

namespace S = Engine::Serialization;
using Championship::MemoryGameStateStore;

TEST(SettingsDataTest, FirstRunStoresTheDefaultsWithTheGateOpen) {
    MemoryGameStateStore store;
    SettingsData settings;
    settings.LoadRecord(store);
    ASSERT_TRUE(settings.SaveRecord(store));
    const auto* item = store.Find("Settings", "Settings");
    ASSERT_NE(item, nullptr);
    std::string error;
    const auto doc = S::ParseStored(Championship::SavedRecordsRegistry(), *item, error);
    ASSERT_TRUE(doc) << error;
    const S::Node& root = *doc->Find(doc->rootId);
    const S::ClassMeta& meta = doc->MetaOf(root);
    EXPECT_EQ(meta.name, "SettingsData");
    // The order counts as well as the names, because the checks below pick values by these
    // positions.
    EXPECT_EQ(meta.memberNames, (std::vector<std::string>{"FavouriteTeamId", "MatchTime", "Difficulty", "DayNight", "CameraHeight",
                                                          "AutoPlaySettings", "SoundOn", "SendStats", "_canSave"}));
    EXPECT_EQ(meta.memberTypes[4].className, "RugbyBase.CameraHeight");
    EXPECT_EQ(meta.memberTypes[5].className, "RugbyBase.GameplayOptions+AutoMode");
    // The cast brings the sign back, as raw holds -1 as a large unsigned number.
    EXPECT_EQ(static_cast<int32_t>(root.values[0].raw), -1);
    EXPECT_EQ(root.values[3].raw, 2u);
    // An enumeration is stored as an object of its own, reached through objectId. Here 1 is
    // Medium, and 7 below is Sprint, Try and Ground together.
    EXPECT_EQ(doc->Find(root.values[4].objectId)->values[0].raw, 1u);
    EXPECT_EQ(doc->Find(root.values[5].objectId)->values[0].raw, 7u);
    EXPECT_EQ(root.values[6].raw, 1u);
    EXPECT_EQ(root.values[7].raw, 1u);
    EXPECT_EQ(root.values[8].raw, 1u);
}

TEST(SettingsDataTest, LoadTakesTheEightSettingsWhateverTheStoredGate) {
    MemoryGameStateStore store;
    SettingsData written;
    // Needed even on an empty store, because SaveRecord refuses until a load has been tried.
    written.LoadRecord(store);
    // Each value here differs from its default, so a setting that LoadRecord failed to copy would
    // show, and each index is in range, so Validate leaves it alone.
    written.FavouriteTeamId = 12;
    written.MatchTime = 2;
    written.Difficulty = 1;
    written.DayNight = 0;
    written.CameraHeight = RugbyBase::CameraHeight::High;
    written.AutoPlaySettings = RugbyBase::GameplayOptions::AutoMode::Try;
    written.SoundOn = false;
    written.SendStats = false;
    ASSERT_TRUE(written.SaveRecord(store));
    // Extra zero bytes after the stream change nothing.
    store.BlobNamed("Settings")["Settings"].resize(store.Find("Settings", "Settings")->size() + 300, 0);

    SettingsData read;
    EXPECT_FALSE(read.CanSave());
    read.LoadRecord(store);
    EXPECT_TRUE(read.CanSave());
    EXPECT_EQ(read.FavouriteTeamId, 12);
    EXPECT_EQ(read.MatchTime, 2);
    EXPECT_EQ(read.Difficulty, 1);
    EXPECT_EQ(read.DayNight, 0);
    EXPECT_EQ(read.CameraHeight, RugbyBase::CameraHeight::High);
    EXPECT_EQ(read.AutoPlaySettings, RugbyBase::GameplayOptions::AutoMode::Try);
    EXPECT_FALSE(read.SoundOn);
    EXPECT_FALSE(read.SendStats);
}

TEST(SettingsDataTest, AnUnreadableItemLeavesTheDefaultsAndOpensTheGate) {
    MemoryGameStateStore store;
    // A single zero byte is the delete marker, so Load reports no item for it and gives no record.
    store.BlobNamed("Settings")["Settings"] = {0};
    Engine::LogCapture log;
    SettingsData settings;
    settings.LoadRecord(store);
    EXPECT_EQ(settings.FavouriteTeamId, -1);
    EXPECT_TRUE(settings.CanSave());
    EXPECT_TRUE(settings.SaveRecord(store));
}

TEST(SettingsDataTest, TheInstanceIsOneRecordForTheProcess) {
    EXPECT_EQ(&SettingsData::Instance(), &SettingsData::Instance());
    MemoryGameStateStore store;
    Engine::LogCapture log;
    SettingsData::Load(store);
    EXPECT_TRUE(SettingsData::Save(store));
}

}  // namespace
