// A process that saves the records or reads them back, for the restart test. Modes (DIR is
// the persistent folder):
//   save DIR    loads the settings, the history "autumn" and the lifetime statistics, changes
//               each and saves them
//   check DIR   loads them and prints what it read, one line per record
#include <cstdio>
#include <string>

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
        const bool saved = settings.SaveRecord(store) && history.Save(store, "autumn") && stats.Save(store);
        result = saved ? 0 : 1;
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
