// A process that saves the records or reads them back, for the restart test. Modes (DIR is
// the persistent folder):
//   save DIR    loads the settings, the history "autumn" and the lifetime statistics, changes
//               each and saves them
//   check DIR   loads them and prints what it read, one line per record
//   status DIR  loads them, starts the cloud service and prints "sync S failure C": its
//               synchronisation status and the library's last failure code
//   loop DIR    saves the three records together as generation 1, 2, 3, ... (each record
//               holds the generation) until it is killed, printing "ok N" or "failed N"
//               after each save
//   generation DIR  prints the generation each record holds, "G G G" when they agree
// Exit 1 when a save was not kept.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "engine/Log.h"
#include "saves/CloudGameStateStore.h"
#include "saves/History.h"
#include "saves/LifetimeStats.h"
#include "saves/SettingsData.h"

int main(const int argc, char** argv) {
    if (argc != 3) return 2;
    Engine::Log::SetSilenced(true);
    LatticeTesting::PrepareProcess(argv[2]);
    Championship::CloudGameStateStore store;
    const std::string mode = argv[1];
    SettingsData settings;
    settings.LoadRecord(store);
    History history;
    history.Load(store, "autumn");
    LifetimeStats stats;
    stats.Load(store);
    int result = 0;
    if (mode == "save") {
        settings.FavouriteTeamId = 17;
        settings.CameraHeight = RugbyBase::CameraHeight::Low;
        settings.SoundOn = false;
        auto fixture = std::make_shared<Championship::Fixture>();
        fixture->YourTeam = Championship::ChampConstants::YourTeamInMatch::First;
        fixture->Teams[0].TeamId = 17;
        fixture->Teams[1].TeamId = 4;
        fixture->Teams[0].MatchPoints = 24;
        fixture->Teams[1].MatchPoints = 10;
        history.AddResult(fixture);
        stats.GamesPlayed += 1;
        stats.GamerName = "Fly-half";
        Championship::SaveTogether together(store, {SettingsData::kSettingsName, History::kHistoryDataName, LifetimeStats::kLiveStatsName});
        const bool saved = settings.SaveRecord(store) && history.Save(store, "autumn") && stats.Save(store);
        result = together.Close() && saved ? 0 : 1;
    } else if (mode == "loop") {
        std::printf("ready\n");
        std::fflush(stdout);
        const int32_t first = stats.GamesPlayed;
        for (int32_t generation = first + 1;; ++generation) {
            settings.FavouriteTeamId = generation;
            auto fixture = std::make_shared<Championship::Fixture>();
            fixture->Teams[0].MatchPoints = 1;
            history.AddResult(fixture);
            history.Won = generation;
            stats.GamesPlayed = generation;
            Championship::SaveTogether together(store, {SettingsData::kSettingsName, History::kHistoryDataName, LifetimeStats::kLiveStatsName});
            const bool saved = settings.SaveRecord(store) && history.Save(store, "autumn") && stats.Save(store);
            std::printf(together.Close() && saved ? "ok %d\n" : "failed %d\n", generation);
            std::fflush(stdout);
        }
    } else if (mode == "generation") {
        std::printf("%d %d %d\n", settings.FavouriteTeamId, history.Won, stats.GamesPlayed);
    } else if (mode == "status") {
        LATTICE_NATIVE(cloudServices_serviceStart)(0);
        int32_t status = 0;
        for (int i = 0; i < 500; ++i) {
            status = LATTICE_NATIVE(cloudServices_getSynchroniseStatus)();
            if (status != 6 && status != 10) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::printf("sync %d failure %d\n", status, LATTICE_NATIVE(cloudServices_getLastFailureErrorCode)());
    } else if (mode == "check") {
        std::printf("settings %d %d %d\n", settings.FavouriteTeamId, static_cast<int>(settings.CameraHeight), settings.SoundOn ? 1 : 0);
        std::printf("history %d %zu %d-%d\n", history.Won, history.Results.size(), history.BiggestWin ? history.BiggestWin->yourScore : -1,
                    history.BiggestWin ? history.BiggestWin->theirScore : -1);
        std::printf("stats %d %s\n", stats.GamesPlayed, stats.GamerName.value_or("-").c_str());
    } else {
        result = 2;
    }
    std::fflush(stdout);
    Lattice::PluginInterface::EnsureDestroy();
    return result;
}
