/*
 * These tests pin down the rules the savers share, over in-memory stores: a save goes through only
 * after the saver has looked at what is stored, bytes that will not load are set aside before they
 * are overwritten, and a write that was not kept is reported as false. The first tests drive
 * ChampionshipPersistence alone with a small ProgressData record. The later ones run the same
 * steps over the table from Savers(), where the load and save functions of an entry share one
 * object. The last test holds two records in one SaveTogether group.
 */
#include "saves/ChampionshipPersistence.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "league/Fixture.h"
#include "saves/History.h"
#include "saves/LifetimeStats.h"
#include "saves/SaveTestSupport.h"
#include "saves/SavedRecords.h"
#include "saves/SettingsData.h"

namespace Championship {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

struct ProgressData {
    int32_t Stage = 0;
    std::vector<std::shared_ptr<Fixture>> Fixtures;
};

// Built once on first use and alive until the program ends, so each Mode can be given a reference
// to it. The shared record types are registered before ProgressData is added to them.
const Engine::Serialization::Registry& ModeRegistry() {
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        RegisterSavedRecords(r);
        r.Class<ProgressData>("SixNations+ProgressData").Member("Stage", &ProgressData::Stage).List("Fixtures", &ProgressData::Fixtures);
        return r;
    }();
    return registry;
}

using Mode = ChampionshipPersistence<ProgressData>;

// The one fixture goes into the list twice. Progress(3), for example, has Stage 3 and two entries
// that share a fixture of Round 2 between teams 3 and 7.
ProgressData Progress(const int32_t stage) {
    ProgressData data;
    data.Stage = stage;
    auto fixture = std::make_shared<Fixture>();
    fixture->Round = stage - 1;
    fixture->Teams[0].TeamId = 3;
    fixture->Teams[1].TeamId = 7;
    data.Fixtures = {fixture, fixture};
    return data;
}

TEST(ChampionshipPersistenceTest, SaveThenLoadOnAFreshModeGivesBackTheRecord) {
    MemoryGameStateStore store;
    Mode writer(store, ModeRegistry(), "sixnations");
    // Finding no item is enough to let the Save below go through; finding one is not, as the next
    // test shows.
    EXPECT_FALSE(writer.FileExists());
    EXPECT_TRUE(writer.Save(Progress(3)));
    EXPECT_EQ(store.OpenModifications(), 0);

    Mode reader(store, ModeRegistry(), "sixnations");
    EXPECT_TRUE(reader.FileExists());
    ProgressData loaded;
    int32_t onLoaded = 0;
    EXPECT_TRUE(reader.Load(loaded, [&] { ++onLoaded; }));
    EXPECT_EQ(onLoaded, 1);
    EXPECT_EQ(loaded.Stage, 3);
    ASSERT_EQ(loaded.Fixtures.size(), 2u);
    // Pointer equality: the stream must give back one fixture referenced twice, not two equal
    // copies.
    EXPECT_EQ(loaded.Fixtures[0], loaded.Fixtures[1]);
    EXPECT_TRUE(loaded.Fixtures[0]->SameStoredValues(*Progress(3).Fixtures[0]));
    // Zero bytes of the buffer's spare capacity follow the stream.
    const auto* item = store.Find("sixnations", "sixnations");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->back(), 0);
}

TEST(ChampionshipPersistenceTest, TheGateAndTheTextsOfEveryFailure) {
    MemoryGameStateStore store;
    {
        LogCapture log;
        Mode unnamed(store, ModeRegistry(), std::nullopt);
        ProgressData data;
        EXPECT_FALSE(unnamed.FileExists());
        EXPECT_FALSE(unnamed.Load(data, nullptr));
        EXPECT_FALSE(unnamed.Save(data));
        EXPECT_FALSE(unnamed.Delete());
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>(4, "Save file name not set up"));
        EXPECT_FALSE(unnamed.CloudSave());
    }
    {
        // Found but not loaded: the save is refused and reported, the stored record untouched.
        Mode first(store, ModeRegistry(), "league");
        first.FileExists();
        first.Save(Progress(2));
        // Copied by value, because the pointer from Find leads to the live item and would show a
        // later overwrite on both sides of the comparison.
        const auto before = *store.Find("league", "league");
        Mode found(store, ModeRegistry(), "league");
        EXPECT_TRUE(found.FileExists());
        LogCapture log;
        EXPECT_FALSE(found.Save(Progress(5)));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cloud Save disabled for some reason - league will not be saved."));
        EXPECT_EQ(*store.Find("league", "league"), before);
    }
    {
        LogCapture log;
        Mode missing(store, ModeRegistry(), "worldcup");
        ProgressData data = Progress(4);
        EXPECT_FALSE(missing.Load(data, nullptr));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Item doesn't exist."));
        // A load that finds nothing leaves the caller's record as it was, here with Stage 4, yet
        // it opens the gate for saving.
        EXPECT_EQ(data.Stage, 4);
        EXPECT_TRUE(missing.CloudSave());
        const int32_t puts = store.PutCount();
        EXPECT_TRUE(missing.Delete());
        // Deleting what was never stored succeeds without a write, so no delete marker appears for
        // it.
        EXPECT_EQ(store.PutCount(), puts);
    }
}

TEST(ChampionshipPersistenceTest, ADeletedSaveReadsAsNoneAndIsOverwrittenWithoutBeingKept) {
    MemoryGameStateStore store;
    Mode mode(store, ModeRegistry(), "playnow");
    mode.FileExists();
    mode.Save(Progress(1));
    EXPECT_TRUE(mode.Delete());
    // Deletion does not remove the key: it overwrites the item with a single zero byte, which
    // later reads take for no save.
    EXPECT_EQ(*store.Find("playnow", "playnow"), std::vector<uint8_t>{0});

    Mode again(store, ModeRegistry(), "playnow");
    EXPECT_FALSE(again.FileExists());
    LogCapture log;
    ProgressData data;
    EXPECT_FALSE(again.Load(data, nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Item doesn't exist."));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Failed to deserialize save"));
    EXPECT_TRUE(again.CloudSave());
    EXPECT_TRUE(again.Save(Progress(1)));
    // The marker is no damaged save, so nothing is set aside when it is replaced.
    EXPECT_EQ(store.Find("playnow", "playnow.unreadable"), nullptr);
    EXPECT_GT(store.Find("playnow", "playnow")->size(), 1u);
}

// ---- [the unreadable-item rule, for every saver]

struct Saver {
    const char* name;
    std::string blob;
    std::string key;
    std::function<void(IGameStateStore&)> load;
    std::function<bool(IGameStateStore&)> save;
};

// The lambdas copy the shared pointers, so the load and save of an entry act on one object and the
// state of its gate carries over between them. Each call of Savers builds new objects, so no test
// starts with a gate that another has opened.
std::vector<Saver> Savers() {
    auto mode = std::make_shared<std::optional<Mode>>();
    auto settings = std::make_shared<SettingsData>();
    auto history = std::make_shared<History>();
    auto stats = std::make_shared<LifetimeStats>();
    auto progress = std::make_shared<ProgressData>();
    return {
        {"mode", "sixnations", "sixnations",
         [=](IGameStateStore& s) {
             // A Mode takes its store when it is constructed, so it is created here, once the
             // store is known. Its save function ignores its own argument and uses this store, and
             // it needs this step to have run.
             mode->emplace(s, ModeRegistry(), "sixnations");
             (*mode)->Load(*progress, nullptr);
         },
         [=](IGameStateStore&) { return (*mode)->Save(*progress); }},
        {"settings", "Settings", "Settings", [=](IGameStateStore& s) { settings->LoadRecord(s); },
         [=](IGameStateStore& s) { return settings->SaveRecord(s); }},
        {"history", "history", "autumn", [=](IGameStateStore& s) { history->Load(s, "autumn"); },
         [=](IGameStateStore& s) { return history->Save(s, "autumn"); }},
        {"lifetime statistics", "LiveStats", "LiveStats", [=](IGameStateStore& s) { stats->Load(s); },
         [=](IGameStateStore& s) { return stats->Save(s); }},
    };
}

TEST(UnreadableSaveTest, DamagedBytesAreKeptUnderASideKeyBeforeTheFirstOverwrite) {
    const std::vector<uint8_t> damaged = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 12, 2, 0};
    for (const Saver& saver : Savers()) {
        MemoryGameStateStore store;
        // Writing to the blob directly goes around PutItem, so the bytes are in place without
        // counting as a save.
        store.BlobNamed(saver.blob)[saver.key] = damaged;
        LogCapture log;
        saver.load(store);
        EXPECT_EQ(*store.Find(saver.blob, saver.key), damaged) << saver.name;
        EXPECT_TRUE(saver.save(store)) << saver.name;
        const auto* kept = store.Find(saver.blob, saver.key + ".unreadable");
        ASSERT_NE(kept, nullptr) << saver.name;
        EXPECT_EQ(*kept, damaged) << saver.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Unreadable save " + saver.key + " kept as " + saver.key + ".unreadable before it is overwritten."))
            << saver.name;
        EXPECT_NE(*store.Find(saver.blob, saver.key), damaged) << saver.name;
        // Only the first overwrite keeps the old bytes; a later save leaves the side item alone.
        store.BlobNamed(saver.blob)[saver.key + ".unreadable"] = {9};
        EXPECT_TRUE(saver.save(store)) << saver.name;
        EXPECT_EQ(*store.Find(saver.blob, saver.key + ".unreadable"), std::vector<uint8_t>{9}) << saver.name;
    }
}

TEST(UnreadableSaveTest, AnItemThatCannotBeReadIsNotOverwritten) {
    for (const Saver& saver : Savers()) {
        UnreadableItemsStore store;
        store.BlobNamed(saver.blob)[saver.key] = {1, 2, 3};
        LogCapture log;
        saver.load(store);
        // With no bytes to copy aside, the saver gives up the new record rather than lose the old
        // item.
        EXPECT_FALSE(saver.save(store)) << saver.name;
        EXPECT_EQ(*store.Find(saver.blob, saver.key), (std::vector<uint8_t>{1, 2, 3})) << saver.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Save " + saver.key + " not written: the unreadable item it would replace cannot be kept."))
            << saver.name;
    }
}

TEST(UnreadableSaveTest, EverySaverRefusesToSaveBeforeItsLoadWithAnError) {
    for (const Saver& saver : Savers()) {
        if (std::string(saver.name) == "mode") continue;  // covered with its own texts above
        MemoryGameStateStore store;
        LogCapture log;
        EXPECT_FALSE(saver.save(store)) << saver.name;
        // The refusal comes before any write, and the exact count below rules out a second message
        // for the same cause.
        EXPECT_EQ(store.PutCount(), 0) << saver.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << saver.name;
    }
}

TEST(UnreadableSaveTest, EverySaverReportsAWriteTheStoreDidNotKeep) {
    for (const Saver& saver : Savers()) {
        MemoryGameStateStore store;
        // The store is empty, so this load finds nothing, but it opens the gate; without it the
        // save would be refused for another reason than the failed write.
        saver.load(store);
        store.FailWrites(true);
        LogCapture log;
        EXPECT_FALSE(saver.save(store)) << saver.name;
        EXPECT_EQ(store.Find(saver.blob, saver.key), nullptr) << saver.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Save " + saver.key + " could not be written: the store did not keep it.")) << saver.name;
        store.FailWrites(false);
        // The same object can try again once writes work: a lost write does not close its gate.
        EXPECT_TRUE(saver.save(store)) << saver.name;
    }
}

TEST(UnreadableSaveTest, DeletesReportAChangeTheStoreDidNotKeep) {
    MemoryGameStateStore store;
    Mode mode(store, ModeRegistry(), "sixnations");
    History history;
    ASSERT_FALSE(mode.FileExists());
    history.Load(store, "autumn");
    ASSERT_TRUE(mode.Save(Progress(2)));
    ASSERT_TRUE(history.Save(store, "autumn"));
    store.FailWrites(true);
    EXPECT_FALSE(mode.Delete());
    EXPECT_FALSE(history.Delete(store, "autumn"));
    store.FailWrites(false);
    EXPECT_TRUE(mode.Delete());
    EXPECT_TRUE(history.Delete(store, "autumn"));
}

TEST(UnreadableSaveTest, ARecordOfADamagedStoreIsToldFromAMissingOneAndItsSaveGoesAhead) {
    for (const Saver& saver : Savers()) {
        DamagedStore store;
        LogCapture log;
        saver.load(store);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Save " + saver.key + " could not be read from the damaged store; a copy of the store was kept."))
            << saver.name;
        EXPECT_FALSE(log.Contains(LogLevel::Info, "Item doesn't exist.")) << saver.name;
        // The store kept the damaged blob itself, so the save is not refused for want of its bytes.
        EXPECT_TRUE(saver.save(store)) << saver.name;
        EXPECT_NE(store.Find(saver.blob, saver.key), nullptr) << saver.name;
        EXPECT_EQ(store.Find(saver.blob, saver.key + ".unreadable"), nullptr) << saver.name;
    }
}

TEST(SaveTogetherTest, RecordsSavedTogetherAreKeptOnlyWhenEveryOneIs) {
    MemoryGameStateStore store;
    SettingsData settings;
    History history;
    settings.LoadRecord(store);
    history.Load(store, "autumn");
    {
        SaveTogether together(store, {SettingsData::kSettingsName, History::kHistoryDataName});
        EXPECT_EQ(store.OpenModifications(), 2);
        EXPECT_TRUE(settings.SaveRecord(store));
        EXPECT_TRUE(history.Save(store, "autumn"));
        EXPECT_EQ(store.OpenModifications(), 2) << "the records' own closes leave the group open";
        EXPECT_TRUE(together.Close());
        EXPECT_EQ(store.OpenModifications(), 0);
    }
    store.FailWrites(true);
    // Declared after the store and so destroyed before it, which lets its destructor close the
    // group on a live store if the expression below stops early.
    SaveTogether together(store, {SettingsData::kSettingsName, History::kHistoryDataName});
    // The chain stops at the first step that reports failure, and one such report is enough to
    // tell the caller that the group was not kept.
    EXPECT_FALSE(settings.SaveRecord(store) && history.Save(store, "autumn") && together.Close());
}

}  // namespace
}  // namespace Championship
