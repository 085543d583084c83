#pragma once
// Metrics: the game's analytics reports: the start and end of every match and four career
// events, each sent only while the user's statistics consent (SettingsData::SendStats) is on,
// read afresh at every call. The reports go to an analytics sink: by default the service
// library's analytics (Lattice::Analytics), which keeps them on the device.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Metrics {
public:
    enum class CustomEventType : int32_t {
        ContractSigned = 0,
        CareerEndOfTournament = 1,
        CareerEndOfLeagueSeason = 2,
        CareerTrainingPointsSpent = 3,
    };
    enum class UsageGoal : int32_t { DummyEntry = 0 };
    enum class EndMode : int32_t { Success = 0, Fail = 1, Quit = 2 };

    // One reusable custom event: its name and the attributes of its latest send.
    struct CustomEvent {
        using Value = std::variant<std::string, int32_t, float>;
        std::string Name;
        std::vector<std::pair<std::string, Value>> Attributes;
        void ClearAttributes() { Attributes.clear(); }
        void AddAttribute(std::string name, Value value) { Attributes.emplace_back(std::move(name), std::move(value)); }
    };

    // Where the reports go.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void LogCoreGameplayStart(std::string_view gameModeName, std::string_view label) = 0;
        virtual void LogCoreGameplayEnd(int32_t yourScore, int32_t opponentScore, EndMode endMode) = 0;
        virtual void SendCustomEvent(const CustomEvent& event) = 0;
        virtual void LogUsageGoal(std::string_view goal) = 0;
    };

    static constexpr std::string_view kDifficultyLabels[3] = {"Amateur", "Semi-Pro", "Pro"};

    // Null restores the service library's analytics.
    static void SetSink(Sink* sink);

    // A difficulty outside 0 ... 2 is refused with a logged error and sends nothing.
    static void StartGame(std::string_view gameModeName, int32_t difficulty);
    static void StartGameChallenge(std::string_view gameModeName, int32_t challengeIndex);
    // A quit is never a success, whatever the score; a draw is a failure.
    static void EndGame(int32_t yourScore, int32_t oppoentScore, bool didSucceed, bool didQuit);
    static void ContractSigned(std::string_view signedForTeam, float keyAttribAverage);
    static void CareerEndOfTournament(std::string_view tournamentName, int32_t position);
    static void CareerEndOfLeagueSeason(std::string_view leagueName, int32_t position);
    static void CareerTrainingPointsSpent(std::string_view keyAttribName, int32_t value);
    // Sent whatever the consent.
    static void LogUsageGoal(UsageGoal usageGoal);

    static EndMode EndModeOf(bool didSucceed, bool didQuit) { return didQuit ? EndMode::Quit : didSucceed ? EndMode::Success : EndMode::Fail; }
};
