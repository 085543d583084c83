/*
 * Builds the registry that Serialize and Deserialize consult, tying stored class and member names
 * to C++ types and fields. RegisterSavedRecords adds two enumerations and then lets each record
 * class add its own part; SavedRecordsRegistry wraps the result in one shared constant object. The
 * quoted names end up in the saved data, so changing one changes the stored form.
 */
#include "saves/SavedRecords.h"

#include "league/Fixture.h"
#include "match/MatchData.h"
#include "players/PlayerDataStored.h"
#include "saves/History.h"
#include "saves/LifetimeStats.h"
#include "saves/SettingsData.h"

namespace Championship {

// Does not check for an earlier call on the same registry, unlike RegisterSavedRecords. A "+" in a
// name separates a nested type from its outer one, as .NET writes it.
void RegisterFixture(Engine::Serialization::Registry& registry) {
    registry.Enum<ChampConstants::YourTeamInMatch>("Championship.ChampConstants+YourTeamInMatch");
    registry.Enum<ChampConstants::MatchSpeed>("Championship.ChampConstants+MatchSpeed");
    registry.Class<MatchResultTeam>("Championship.MatchResultTeam")
        .Member("TeamId", &MatchResultTeam::TeamId)
        .Member("RunSpeed", &MatchResultTeam::RunSpeed)
        .Member("Rank", &MatchResultTeam::Rank)
        .Member("Tries", &MatchResultTeam::Tries)
        .Member("Conversions", &MatchResultTeam::Conversions)
        .Member("DropGoals", &MatchResultTeam::DropGoals)
        .Member("PenaltyGoals", &MatchResultTeam::PenaltyGoals)
        .Member("Bonus", &MatchResultTeam::Bonus)
        .Member("MatchPoints", &MatchResultTeam::MatchPoints)
        .Member("Possession", &MatchResultTeam::Possession)
        .Member("Turnovers", &MatchResultTeam::Turnovers)
        .Member("Penalties", &MatchResultTeam::Penalties)
        .Member("LineoutsWon", &MatchResultTeam::LineoutsWon);
    registry.Class<Fixture>("Championship.Fixture")
        .Member("Status", &Fixture::Status)
        .Member("YourTeam", &Fixture::YourTeam)
        .Member("Round", &Fixture::Round)
        .Member("Speed", &Fixture::Speed)
        .Member("Stadium", &Fixture::Stadium)
        .Member("ResultRequired", &Fixture::ResultRequired)
        .Member("Teams", &Fixture::Teams);
}

void RegisterSavedRecords(Engine::Serialization::Registry& registry) {
    // CameraHeight is the first type added below, so finding it means this function has already
    // run on the registry and a second call adds nothing.
    if (registry.Has(typeid(RugbyBase::CameraHeight))) return;
    registry.Enum<RugbyBase::CameraHeight>("RugbyBase.CameraHeight");
    registry.Enum<RugbyBase::GameplayOptions::AutoMode>("RugbyBase.GameplayOptions+AutoMode");
    SettingsData::Register(registry);
    RegisterFixture(registry);
    History::Register(registry);
    LifetimeStats::Register(registry);
    RugbyBase::RegisterPlayerData(registry);
}

const Engine::Serialization::Registry& SavedRecordsRegistry() {
    // A function-local static is built once, on the first call, even when several threads arrive
    // together.
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        RegisterSavedRecords(r);
        return r;
    }();
    return registry;
}

}  // namespace Championship
