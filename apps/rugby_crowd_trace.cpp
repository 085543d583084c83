// rugby-crowd-trace: plays a spectator match headless with sound on the null device and
// prints the level trace of the minute around its first try: every half second of play the
// crowd's excitement and sequence, the levels heard through the mixer's "Crowd" and "Players"
// groups, the bed and layer volumes, the reactions ramping, and what happened (match
// messages, whistles, incidentals).
//
//   rugby-crowd-trace [--seed N] [--before S] [--after S]
//
// With sound on, the crowd's random walk and the voices draw from the global generator, so
// the match plays differently from a headless match of the same seed.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "assembly/MatchAssembly.h"
#include "assembly/MatchTemplates.h"
#include "audio/Audio.h"
#include "audio/AudioListener.h"
#include "audio/NullAudioDevice.h"
#include "crowd_audio/Crowd.h"
#include "crowd_audio/CrowdAudio.h"
#include "crowd_audio/MixerController.h"
#include "engine/Engine.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"

namespace {

using namespace RugbyBase;

constexpr float kFrameTime = 1.0f / 60.0f;
// Shortest gap between two rows, in seconds of play. At 60 frames a second a row gathers about 30
// frames.
constexpr float kRow = 0.5f;

// One line of the table. crowdRms and playersPeak cover all the frames since the previous row,
// events covers the same stretch, and the other values are samples taken at the moment the row
// closes. time is the absolute engine time; it becomes relative to the try only when printed.
struct Row {
    float time = 0.0f;
    float excitement = 0.0f;
    Crowd::ExcitementLevel sequence = Crowd::ExcitementLevel::Idle;
    float crowdRms = 0.0f;
    float playersPeak = 0.0f;
    float bed = 0.0f, loud = 0.0f, loudest = 0.0f;
    std::string ramps;
    std::string events;
};

// Indexed by the numeric value of CrowdAudio::RampingAudioSources, so the order must follow that
// enum and there must be a name for every index below kRampingSourceCount.
const char* const kRampNames[] = {"Welcome",   "Cheer",      "CheerTry",     "CheerSmall",  "StadiumMusic", "Disappointed",
                                  "Boo",       "ClappingQuiet", "ClappingLoud", "RoarQuiet", "RuckVoices",   "TackleReaction",
                                  "ConversionBuildUp", "Jeer", "WinMatch",     "WinTournament"};

// Accepts text only if the whole of it is a number from 0 to 600: "30" and "2.5" pass, while "",
// "30s" and "-1" fail. NaN fails too, because both range comparisons are false for it. out is
// overwritten even on failure, so a caller must not go on to use it then.
bool ReadSeconds(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end != text && *end == '\0' && out >= 0.0f && out <= 600.0f;
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t seed = 1;
    float before = 30.0f;
    float after = 30.0f;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 < argc && arg == "--seed") {
            // The ++i consumes the value as well as the option. The two options below advance only
            // after ReadSeconds has accepted the value, so a bad number matches no branch and ends
            // in the usage message.
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (i + 1 < argc && arg == "--before" && ReadSeconds(argv[i + 1], before)) {
            ++i;
        } else if (i + 1 < argc && arg == "--after" && ReadSeconds(argv[i + 1], after)) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: rugby-crowd-trace [--seed N] [--before S] [--after S]\n");
            return 2;
        }
    }
    // Declared ahead of the device, the driver and the other locals, so it is destroyed after
    // them, on the early error returns as well as at the normal end. The engine is reset first and
    // audio is shut down second.
    struct WorldTeardown {
        ~WorldTeardown() {
            Engine::Reset();
            Engine::Audio::Shutdown();
        }
    } const teardown;

    Engine::NullAudioDevice& device = Engine::Audio::StartNull();
    if (const std::string error = Engine::Audio::LoadMixer("audio/Mixer"); !error.empty()) {
        std::fprintf(stderr, "rugby-crowd-trace: %s\n", error.c_str());
        return 1;
    }
    Engine::Audio::AttachToFrameLoop();
    // Seeding comes before the match is created, so that the draws made while loading and playing
    // follow from the seed.
    Engine::Random::InitState(static_cast<int32_t>(seed));
    MatchTemplates::RegisterMatchAssembly();
    Engine::GameObject* const shell = Engine::GameObject::Create("Shell");
    Engine::DontDestroyOnLoad(shell);
    shell->AddComponent<Engine::AudioListener>();
    MixerController* const mixer = shell->AddComponent<MixerController>();
    mixer->UseMixerSnapshots();

    PlayerAssets::Register();
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    if (!list || !list->FindTeamById(1) || !list->FindTeamById(2)) {
        std::fprintf(stderr, "rugby-crowd-trace: the team list does not load\n");
        return 1;
    }
    const auto record = MatchTemplates::DevMatchRecord(std::make_shared<TeamData>(*list->FindTeamById(1)),
                                                       std::make_shared<TeamData>(*list->FindTeamById(2)), 600);
    RootGenerator* const root = MatchTemplates::CreateRootGenerator();
    // Stays empty until the load callback runs, which separates "not finished" from "failed". The
    // callback holds a reference to it, so it has to outlive the load.
    std::optional<bool> loaded;
    mixer->SetInTransition();
    root->LoadMatch(record, [&loaded](const bool ok) { loaded = ok; });
    Engine::HeadlessDriver driver(kFrameTime);
    driver.RunUntil([&] { return loaded.has_value(); }, 3600);
    Director* const director = root->CurrentDirector();
    Crowd* const crowd = Crowd::Instance();
    // value_or(false) treats a load that never reported back like one that reported failure. The
    // later checks guard the pointers that the rest of main dereferences.
    if (!loaded.value_or(false) || !director || !director->Match || !crowd || !crowd->AudioSystem) {
        std::fprintf(stderr, "rugby-crowd-trace: the match could not be loaded with its crowd\n");
        return 1;
    }
    Match* const match = director->Match.Get();
    mixer->SetInGame();
    std::optional<bool> reset;
    // The lambda captures nothing and takes its references as parameters. A coroutine keeps its
    // parameters in its own frame, whereas captures would sit in the temporary lambda object,
    // which is gone by the time the routine resumes in a later frame.
    director->StartRoutine([](Director& d, std::optional<bool>& done) -> Engine::Routine {
        co_yield d.DirectorReset();
        done = true;
    }(*director, reset));
    driver.RunUntil([&] { return reset.has_value(); }, 3600);
    crowd->OnMatchCreated(match);

    std::string events;
    std::optional<float> tryTime;
    bool ended = false;
    director->OnDirectorEnded.AddListener([&ended](Director::EndCondition) { ended = true; });
    match->Messenger->OnMatchMessage.AddListener([&](const MessagePtr& message) {
        if (!message) return;
        events += (events.empty() ? "" : " ") + message->MessageName;
        // Only the first try fixes the centre of the trace. Later ones still show up in the events
        // column.
        if (message->MessageName == "ScoreTry" && !tryTime) tryTime = Engine::Time::TimeSinceStart();
    });

    CrowdAudio* const audio = crowd->AudioSystem.Get();
    std::deque<Row> rows;
    Row row;
    float sumSquares = 0.0f;
    int frames = 0;
    std::size_t logged = 0;
    const float limit = 3600.0f;
    while (!ended && Engine::Time::TimeSinceStart() < limit) {
        driver.RunFrames(1);
        const Engine::AudioLevel level = device.GroupLevel("Crowd");
        // Squares are summed so that the row gets a true RMS over its frames, not an average of
        // levels: frames at 0.3 and 0.4 give sqrt((0.09 + 0.16) / 2), about 0.354.
        sumSquares += level.rms * level.rms;
        row.playersPeak = std::max(row.playersPeak, device.GroupLevel("Players").peak);
        ++frames;
        // logged remembers how far the play log has been read, so each sound is looked at once. It
        // starts at 0, so sounds logged before this loop are scanned on the first frame.
        for (; logged < device.PlayLog().size(); ++logged) {
            const Engine::AudioPlayRecord& played = device.PlayLog()[logged];
            const std::string& name = played.clip ? played.clip->Name() : std::string("?");
            if (name.find("Whistle") != std::string::npos || name.find("Incidental") != std::string::npos ||
                name.find("Hooter") != std::string::npos) {
                events += (events.empty() ? "" : " ") + std::string("[") + name + "]";
            }
        }
        const float now = Engine::Time::TimeSinceStart();
        // Everything above runs every frame; everything below runs once per row, including the
        // pruning and the check that ends the trace.
        if (now - row.time < kRow) continue;
        row.time = now;
        row.excitement = crowd->CurrentExcitement();
        row.sequence = crowd->Excitement;
        row.crowdRms = std::sqrt(sumSquares / static_cast<float>(std::max(1, frames)));
        row.bed = audio->Ambient ? audio->Ambient->Volume() : 0.0f;
        row.loud = audio->ExcitedLevel();
        row.loudest = audio->VeryExcitedLevel();
        row.ramps.clear();
        for (int i = 0; i < CrowdAudio::kRampingSourceCount; ++i) {
            const CrowdAudioSourceRamp& ramp = audio->Ramp(static_cast<CrowdAudio::RampingAudioSources>(i));
            if (!ramp.IsPlaying()) continue;
            char text[64];
            std::snprintf(text, sizeof text, "%s%s=%.2f", row.ramps.empty() ? "" : ",", kRampNames[i], ramp.CurrentVolume());
            row.ramps += text;
        }
        row.events = events;
        events.clear();
        rows.push_back(row);
        // The same Row object is reused, and the peak builds up inside it, so it must be cleared
        // after the copy is stored, together with the RMS sums.
        row.playersPeak = 0.0f;
        sumSquares = 0.0f;
        frames = 0;
        // Until a try is seen, the deque slides along with play and holds only the last `before`
        // seconds. After it, pruning stops and rows collect until one falls past the `after` span.
        // With 30 s each way and a try at 100.2, rows run from about 70 to about 130.5.
        if (tryTime && now > *tryTime + after) break;
        while (!tryTime && !rows.empty() && rows.front().time < now - before) rows.pop_front();
    }
    // Reached when the match ended or the time limit ran out without a try. If the match ends
    // after a try but inside the `after` span, the table is still printed, just shorter.
    if (!tryTime) {
        std::fprintf(stderr, "rugby-crowd-trace: no try in this match (seed %u, %.0f s of play%s)\n", seed,
                     Engine::Time::TimeSinceStart(), ended ? ", to its end" : "");
        return 1;
    }
    std::printf("# seed %u, first try at %.1f s of play; crowd rms is the level heard through the mixer's Crowd group\n",
                seed, *tryTime);
    std::printf("%7s %6s %-9s %9s %8s %5s %5s %7s  %-40s %s\n", "t-try", "excite", "sequence", "crowd_rms", "players",
                "bed", "loud", "loudest", "ramps", "events");
    for (const Row& r : rows) {
        // Rows before the try get a negative time in the first column.
        std::printf("%7.1f %6.2f %-9s %9.4f %8.3f %5.2f %5.2f %7.2f  %-40s %s\n", r.time - *tryTime, r.excitement,
                    ToString(r.sequence), r.crowdRms, r.playersPeak, r.bed, r.loud, r.loudest, r.ramps.c_str(),
                    r.events.c_str());
    }
    return 0;
}
