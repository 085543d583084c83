#include "modes/Metrics.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "saves/SettingsData.h"

namespace {

class LogSink : public Metrics::Sink {
public:
    void LogCoreGameplayStart(const std::string_view gameModeName, const std::string_view label) override {
        Engine::Log::Info(Engine::Format("Analytics: gameplay start {0} {1}", std::string(gameModeName), std::string(label)));
    }
    void LogCoreGameplayEnd(const int32_t yourScore, const int32_t opponentScore, const Metrics::EndMode endMode) override {
        Engine::Log::Info(Engine::Format("Analytics: gameplay end {0}-{1} mode {2}", yourScore, opponentScore, static_cast<int32_t>(endMode)));
    }
    void SendCustomEvent(const Metrics::CustomEvent& event) override { Engine::Log::Info("Analytics: event " + event.Name); }
    void LogUsageGoal(const std::string_view goal) override { Engine::Log::Info("Analytics: usage goal " + std::string(goal)); }
};

Metrics::Sink& DefaultSink() {
    static LogSink logSink;
    return logSink;
}

Metrics::Sink*& CurrentSink() {
    static Metrics::Sink* sink = &DefaultSink();
    return sink;
}

bool Consented() { return SettingsData::Instance().SendStats; }

// The reusable event objects, made at first use; each send clears the previous attributes.
Metrics::CustomEvent& EventOf(const Metrics::CustomEventType type) {
    static Metrics::CustomEvent events[] = {
        {"contractsigned", {}}, {"careerendoftournament", {}}, {"careerendofleagueseason", {}}, {"careertrainingpointsspent", {}}};
    return events[static_cast<int32_t>(type)];
}

void Send(const Metrics::CustomEventType type, std::string textName, std::string_view text, std::string numberName,
          const Metrics::CustomEvent::Value number) {
    if (!Consented()) return;
    Metrics::CustomEvent& event = EventOf(type);
    event.ClearAttributes();
    event.AddAttribute(std::move(textName), std::string(text));
    event.AddAttribute(std::move(numberName), number);
    CurrentSink()->SendCustomEvent(event);
}

}  // namespace

void Metrics::SetSink(Sink* const sink) { CurrentSink() = sink != nullptr ? sink : &DefaultSink(); }

void Metrics::StartGame(const std::string_view gameModeName, const int32_t difficulty) {
    if (!Consented()) return;
    if (difficulty < 0 || difficulty > 2) {
        Engine::Log::Error(Engine::Format("Analytics: difficulty {0} is not 0, 1 or 2; the match start is not reported.", difficulty));
        return;
    }
    CurrentSink()->LogCoreGameplayStart(gameModeName, kDifficultyLabels[difficulty]);
}

void Metrics::StartGameChallenge(const std::string_view gameModeName, const int32_t challengeIndex) {
    if (!Consented()) return;
    CurrentSink()->LogCoreGameplayStart(gameModeName, std::to_string(challengeIndex));
}

void Metrics::EndGame(const int32_t yourScore, const int32_t oppoentScore, const bool didSucceed, const bool didQuit) {
    if (!Consented()) return;
    CurrentSink()->LogCoreGameplayEnd(yourScore, oppoentScore, EndModeOf(didSucceed, didQuit));
}

void Metrics::ContractSigned(const std::string_view signedForTeam, const float keyAttribAverage) {
    Send(CustomEventType::ContractSigned, "signedfor", signedForTeam, "keyattribaverage", keyAttribAverage);
}

void Metrics::CareerEndOfTournament(const std::string_view tournamentName, const int32_t position) {
    Send(CustomEventType::CareerEndOfTournament, "tournamentname", tournamentName, "position", position);
}

void Metrics::CareerEndOfLeagueSeason(const std::string_view leagueName, const int32_t position) {
    Send(CustomEventType::CareerEndOfLeagueSeason, "leaguename", leagueName, "position", position);
}

void Metrics::CareerTrainingPointsSpent(const std::string_view keyAttribName, const int32_t value) {
    Send(CustomEventType::CareerTrainingPointsSpent, "keyattribname", keyAttribName, "value", value);
}

void Metrics::LogUsageGoal(const UsageGoal usageGoal) {
    CurrentSink()->LogUsageGoal(usageGoal == UsageGoal::DummyEntry ? "DummyEntry" : "");
}
