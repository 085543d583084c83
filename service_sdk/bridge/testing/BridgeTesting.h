#pragma once
// Shared set-up of the bridge's tests and helpers: the library is loaded from the build's
// output folder, and the data folders are fresh temporary folders, the read-only one with a
// small live-events file whose times are relative to now.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bridge/NativeLibrary.h"
#include "engine/Application.h"

namespace LatticeTesting {

inline std::string MakeTemporaryFolder(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// "2026-12-28T10:00:00Z" for now plus an offset.
inline std::string UtcAt(const std::chrono::seconds offset) {
    const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + offset);
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

inline void WriteLiveEvents(const std::string& readOnlyFolder) {
    using std::chrono::hours;
    std::filesystem::create_directories(readOnlyFolder + "/lattice");
    std::ofstream file(readOnlyFolder + "/lattice/LiveEvents.json");
    file << R"({
  "leaderboards": [ { "name": "weekly" } ],
  "types": [ {
    "id": 7, "name": "Match", "leaderboard": "MatchGlobal",
    "resultAttributes": [ "MatchesPlayed", "PointsScored", "TeamPlayed*" ],
    "groups": [ { "id": 3, "name": "Autumn", "leaderboard": "AutumnBoard", "resultAttributes": [ "Wins" ] } ],
    "events": [
      { "id": 101, "group": 3, "start": ")" << UtcAt(-hours(48)) << R"(", "end": ")" << UtcAt(-hours(24)) << R"(",
        "config": { "HomeTeamType": "HomeTeam", "HomeTeam": 4 }, "leaderboards": [ "Past101Home", "Past101Away" ] },
      { "id": 102, "group": 3, "start": ")" << UtcAt(-hours(1)) << R"(", "end": ")" << UtcAt(hours(23)) << R"(",
        "config": { "HomeTeamType": "HomeTeam", "AwayTeamType": "AwayTeam", "HomeTeam": 4, "AwayTeam": 9,
                    "Difficulty": 2, "MatchLength": 5, "Wind": 1.5, "Stadiums": [ 1, 2, 3 ] },
        "resultAttributes": [ "HomeMatchGames", "AwayMatchGames", "HomeMatchPoints" ],
        "leaderboards": [ "Live102Home", "Live102Away" ] },
      { "id": 103, "start": ")" << UtcAt(hours(24)) << R"(", "end": ")" << UtcAt(hours(48)) << R"(",
        "config": { "MatchLength": 3 }, "leaderboards": [ ] }
    ] } ]
})";
}

// Points the SDK at the built library and at fresh data folders; returns the persistent one.
inline std::string PrepareProcess(std::string persistentFolder = {}) {
    Lattice::Native::SetSearchDirectory(LATTICE_BRIDGE_TEST_DIR);
    if (persistentFolder.empty()) persistentFolder = MakeTemporaryFolder("lattice-saves");
    const std::string readOnly = MakeTemporaryFolder("lattice-data");
    WriteLiveEvents(readOnly);
    Engine::Application::SetDataPath(readOnly);
    Engine::Application::SetPersistentDataPath(persistentFolder);
    Engine::Application::SetProductInfo("Varnel", "Rugby", "1.0.0", "com.example.rugby");
    return persistentFolder;
}

}  // namespace LatticeTesting
