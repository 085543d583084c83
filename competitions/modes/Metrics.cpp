/*
 * Turns match starts and ends, career events and usage goals into reports and hands them to the
 * current sink. That is the analytics library's sink unless SetSink has put another in its place.
 * Match and career reports check the SendStats setting first and are dropped without it. The sinks
 * and the reusable events are kept per world through Engine::WorldLocal.
 */
#include "modes/Metrics.h"

#include <deque>
#include <stdexcept>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "saves/SettingsData.h"
#include "social/CustomEvent.h"
#include "social/Watchtower.h"

namespace {

// Delivers the reports to the service library's analytics: the gameplay start and end and
// usage goals through Watchtower, the custom events through one reusable CustomEvent each.
class AnalyticsSink : public Metrics::Sink {
public:
    void LogCoreGameplayStart(const std::string_view gameModeName, const std::string_view label) override {
        Deliver([&] { Lattice::Analytics::Watchtower::LogCoreGameplayStart(gameModeName, label); });
    }
    void LogCoreGameplayEnd(const int32_t yourScore, const int32_t opponentScore, const Metrics::EndMode endMode) override {
        Deliver([&] {
            // The cast goes by number, so both EndMode enums have to give the same values to the
            // same outcomes.
            Lattice::Analytics::Watchtower::LogCoreGameplayEnd(yourScore, opponentScore,
                                                               static_cast<Lattice::Analytics::Watchtower::GameplayEndMode>(endMode));
        });
    }
    void SendCustomEvent(const Metrics::CustomEvent& event) override {
        Deliver([&] {
            Lattice::Analytics::CustomEvent& native = NativeEventOf(event.Name);
            // The native object still holds the attributes of its last send, or part of them if
            // that send threw midway. Clearing first keeps them out of this report.
            native.ClearAttributes();
            for (const auto& attribute : event.Attributes) {
                const auto& name = attribute.first;
                // The visit calls AddAttribute with the type the value really holds, so a float
                // and an integer each reach their own overload.
                std::visit([&native, &name](const auto& v) { native.AddAttribute(name, v); }, attribute.second);
            }
            native.SendEvent();
        });
    }
    void LogUsageGoal(const std::string_view goal) override {
        Deliver([&] { Lattice::Analytics::Watchtower::LogUsageGoal(goal); });
    }

private:
    // A report that cannot reach the library is logged: analytics never stop the game.
    template <class Send>
    static void Deliver(Send&& send) {
        try {
            send();
        } catch (const std::exception& error) {
            Engine::Log::Warning(std::string("Analytics: the report is not delivered: ") + error.what());
        }
    }
    // Finds the event by name or makes it on first use. The deque matters: adding at its end
    // leaves references to earlier events valid, and the events never have to be moved.
    Lattice::Analytics::CustomEvent& NativeEventOf(const std::string& name) {
        for (auto& event : events_) {
            if (event.EventName() == name) return event;
        }
        return events_.emplace_back(name);
    }
    std::deque<Lattice::Analytics::CustomEvent> events_;
};

// The sink of the current world: the analytics library's unless a program set its own.
struct Sinks {
    AnalyticsSink analytics;
    // Null stands for the analytics sink above. A sink set here is not owned, so whoever sets it
    // must keep it alive until it is replaced.
    Metrics::Sink* current = nullptr;
};

Sinks& WorldSinks() {
    static Engine::WorldLocal<Sinks> sinks;
    return *sinks;
}

Metrics::Sink* CurrentSink() {
    Sinks& sinks = WorldSinks();
    return sinks.current != nullptr ? sinks.current : &sinks.analytics;
}

// The setting is read anew for each report, so a change takes effect from the next one.
bool Consented() { return SettingsData::Instance().SendStats; }

// The reusable event objects, made at first use; each send clears the previous attributes.
struct CustomEvents {
    // EventOf uses the enum's value as the index, so these rows must stay in the order of
    // CustomEventType, and a new type needs a row of its own.
    Metrics::CustomEvent events[4] = {
        {"contractsigned", {}}, {"careerendoftournament", {}}, {"careerendofleagueseason", {}}, {"careertrainingpointsspent", {}}};
};

Metrics::CustomEvent& EventOf(const Metrics::CustomEventType type) {
    static Engine::WorldLocal<CustomEvents> events;
    return events->events[static_cast<int32_t>(type)];
}

// Shared path of the four career events, each of which carries one text and one number. The text
// is copied into the event, so the caller's view need only last for the call.
void Send(const Metrics::CustomEventType type, std::string textName, std::string_view text, std::string numberName,
          const Metrics::CustomEvent::Value number) {
    // Checked before the shared event is touched, so a refused report leaves it as it was.
    if (!Consented()) return;
    Metrics::CustomEvent& event = EventOf(type);
    event.ClearAttributes();
    event.AddAttribute(std::move(textName), std::string(text));
    event.AddAttribute(std::move(numberName), number);
    // The sink receives a reference to the reusable event. One that wants to keep the report must
    // copy it, since the next send of the same type overwrites it.
    CurrentSink()->SendCustomEvent(event);
}

}  // namespace

// Passing null brings the analytics sink back.
void Metrics::SetSink(Sink* const sink) { WorldSinks().current = sink; }

void Metrics::StartGame(const std::string_view gameModeName, const int32_t difficulty) {
    if (!Consented()) return;
    // The difficulty indexes the label table below, so a value such as 3 is logged and dropped
    // here. The consent check comes first, so without consent not even the error is logged.
    if (difficulty < 0 || difficulty > 2) {
        Engine::Log::Error(Engine::Format("Analytics: difficulty {0} is not 0, 1 or 2; the match start is not reported.", difficulty));
        return;
    }
    CurrentSink()->LogCoreGameplayStart(gameModeName, kDifficultyLabels[difficulty]);
}

void Metrics::StartGameChallenge(const std::string_view gameModeName, const int32_t challengeIndex) {
    if (!Consented()) return;
    // The challenge index takes the place of the difficulty label, so index 7 is sent as "7". The
    // temporary string lives until the call returns, and a sink must copy the label to keep it.
    CurrentSink()->LogCoreGameplayStart(gameModeName, std::to_string(challengeIndex));
}

void Metrics::EndGame(const int32_t yourScore, const int32_t oppoentScore, const bool didSucceed, const bool didQuit) {
    if (!Consented()) return;
    // The sink takes a single end mode, so the two flags are folded into one value here.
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
