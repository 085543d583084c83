// The career record's persistence: its stored classes, the four persistence operations and the
// relinking of a loaded record.
#include <algorithm>

#include "career/Career.h"
#include "career/CareerRegions.h"
#include "engine/Log.h"
#include "modes/LeagueModes.h"
#include "modes/StoredClasses.h"
#include "modes/WorldCup.h"
#include "saves/SavedRecords.h"

namespace Nrbf = Engine::Serialization;
using InternationalType = CareerInternational::InternationalType;

namespace {

// [Stored classes] =============================================================================

// A list that may be missing (null).
template <class E>
struct OptionalListCodec {
    using List = Nrbf::ListCodec<E>;
    static constexpr bool kIsArray = false;
    static Nrbf::TypeInfo Type(Nrbf::ObjectWriter& writer) { return List::Type(writer); }
    // A missing list and an empty one stay distinct in the stored data: no value becomes a null,
    // while an empty vector is written as a list without elements.
    static void Write(const std::optional<std::vector<E>>& value, Nrbf::ObjectWriter& writer) {
        if (value) {
            List::Write(*value, writer);
        } else {
            writer.Null();
        }
    }
    // The vector is created before the list codec runs because that codec fills an existing one.
    // After a failed read the optional therefore still holds a vector, so the return value must be
    // checked rather than the optional.
    static bool Read(std::optional<std::vector<E>>& out, const Nrbf::Value& value, Nrbf::ObjectReader& reader) {
        if (value.kind == Nrbf::Value::Kind::Null) {
            out.reset();
            return true;
        }
        out.emplace();
        return List::Read(*out, value, reader);
    }
};

// The stored class of an international's progress record, by tournament type.
const char* ProgressClassOf(const InternationalType type) {
    // These strings are the keys under which the write and read hooks look up a schema, so they
    // have to match the names the modes register. Several tournament types share one class: the
    // five cups all use the LeagueCup record, and both series the MatchSeries record. The switch
    // has no default label, which lets a compiler warn when an enumerator is added without a case.
    switch (type) {
        case InternationalType::SixNations: return "SixNations+ProgressData";
        case InternationalType::FourNations: return "FourNations+ProgressData";
        case InternationalType::WorldCup: return "WorldCup+ProgressData";
        case InternationalType::AutumnSeries:
        case InternationalType::InternationalBSeries: return "MatchSeries+ProgressData";
        case InternationalType::AmericasCup:
        case InternationalType::AsianCup:
        case InternationalType::PacificCup:
        case InternationalType::EuropeanCup:
        case InternationalType::AfricanCup: return "LeagueCup+ProgressData";
        case InternationalType::None: return nullptr;
    }
    // Reached when the enum holds a number outside its named values; the type is then treated like
    // None, without a progress record.
    return nullptr;
}

// Calls f with a null pointer of the C++ record type of a tournament type.
template <class F>
bool WithProgressType(const InternationalType type, F&& f) {
    // The null pointer only carries a type, so f may deduce from it but must not dereference it. f
    // is instantiated for each record type listed here, and its result is passed through; None
    // yields false without calling f. The grouping must agree with ProgressClassOf, because one
    // picks the schema and the other the C++ type used for the same untyped pointer.
    switch (type) {
        case InternationalType::SixNations: return f(static_cast<SixNations::ProgressData*>(nullptr));
        case InternationalType::FourNations: return f(static_cast<FourNations::ProgressData*>(nullptr));
        case InternationalType::WorldCup: return f(static_cast<WorldCup::ProgressData*>(nullptr));
        case InternationalType::AutumnSeries:
        case InternationalType::InternationalBSeries: return f(static_cast<MatchSeries::ProgressData*>(nullptr));
        case InternationalType::AmericasCup:
        case InternationalType::AsianCup:
        case InternationalType::PacificCup:
        case InternationalType::EuropeanCup:
        case InternationalType::AfricanCup: return f(static_cast<LeagueCup::ProgressData*>(nullptr));
        case InternationalType::None: return false;
    }
    return false;
}

bool HasProgressEntry(const InternationalType type) {
    return ProgressClassOf(type) != nullptr;
}

// Describes a member whose class depends on another field of the same object. The progress record
// is held as an untyped shared pointer, so TournamentType is the only key to its real type, and it
// must already be filled in when the read hook runs. The hooks look schemas up by name when they
// are called, not while registering.
void RegisterInternational(Nrbf::Registry& r) {
    r.Enum<InternationalType>("CareerInternational+InternationalType");
    Nrbf::MemberSchema progress;
    progress.name = "ProgressData";
    // An international of type None has no such member in its stored form, rather than a member
    // with a null value.
    progress.present = [](const void* object) { return HasProgressEntry(static_cast<const CareerInternational*>(object)->TournamentType); };
    progress.type = [](Nrbf::ObjectWriter&) { return Nrbf::TypeInfo{Nrbf::BinaryType::Object, Nrbf::PrimitiveType::None, {}, 0}; };
    // The declared type is a general object, while this gives the concrete class of one instance.
    // The name is null for exactly those types for which the presence hook answers false.
    progress.typeOf = [](Nrbf::ObjectWriter&, const void* object) {
        const char* const name = ProgressClassOf(static_cast<const CareerInternational*>(object)->TournamentType);
        return Nrbf::TypeInfo{Nrbf::BinaryType::Class, Nrbf::PrimitiveType::None, name, Nrbf::ObjectWriter::kLibraryId};
    };
    progress.write = [](const void* object, Nrbf::ObjectWriter& writer) {
        const auto* const international = static_cast<const CareerInternational*>(object);
        const Nrbf::ClassSchema* const schema = writer.Types().FindClass(ProgressClassOf(international->TournamentType));
        const void* const record = international->_progressData.get();
        // A tournament type may be set while no progress record is attached yet. That state is
        // stored as null and read back as an empty pointer.
        if (record == nullptr || schema == nullptr) {
            writer.Null();
            return;
        }
        WithProgressType(international->TournamentType, [&](auto* typed) {
            using Record = std::remove_pointer_t<decltype(typed)>;
            bool isNew = false;
            // The id stands for the object's identity: its body is queued on first sight, and a
            // later encounter writes just a reference to the same id.
            const int32_t id = writer.SharedId(record, typeid(Record), isNew);
            // The queued body runs after this hook has returned, so the schema, record pointer and
            // id are captured by value. Only the writer is held by reference, and it must outlive
            // the queue, as must the record.
            if (isNew) writer.Defer([&writer, schema, record, id] { writer.Object(*schema, record, id); });
            writer.Reference(id);
            return true;
        });
    };
    progress.read = [](void* object, const Nrbf::Value& value, Nrbf::ObjectReader& reader) {
        auto* const international = static_cast<CareerInternational*>(object);
        // Clearing first means that the paths which leave early, on null, on a failure or on
        // another mode's class, cannot leave an old record behind under a newly read tournament
        // type.
        international->_progressData.reset();
        if (value.kind == Nrbf::Value::Kind::Null) return true;
        const Nrbf::ClassSchema* const schema = reader.Types().FindClass(ProgressClassOf(international->TournamentType));
        const Nrbf::Node* const node = reader.Resolve(value, Nrbf::Node::Kind::Class, "a progress record");
        // A value that is no class node, or a class without a schema, fails the whole read. This
        // is stricter than the name mismatch below, which is accepted: a SixNations international
        // holding a LeagueCup record loads with no progress.
        if (node == nullptr || schema == nullptr) return false;
        // A record of another mode than the type's reads as none.
        if (reader.Doc().MetaOf(*node).name != schema->name) return true;
        return WithProgressType(international->TournamentType, [&](auto* typed) {
            using Record = std::remove_pointer_t<decltype(typed)>;
            // The pointer is filled with its concrete type and only then converted to an untyped
            // one. The shared pointer keeps the right deleter through that conversion, and
            // AdoptTournament relies on the type chosen here when it casts back.
            std::shared_ptr<Record> record;
            if (!reader.Shared(record, value, *schema)) return false;
            international->_progressData = std::move(record);
            return true;
        });
    };
    // Data without the member leaves no progress record, whatever the object held before.
    progress.absent = [](void* object) { static_cast<CareerInternational*>(object)->_progressData.reset(); };
    r.Class<CareerInternational>("CareerInternational")
        .Member("TournamentType", &CareerInternational::TournamentType)
        .ObjectDependent(std::move(progress));
}

void RegisterDatabase(Nrbf::Registry& r) {
    using namespace CareerDB;
    // In these tables the string is the stored name and the pointer the C++ field. A field can be
    // renamed in C++ as long as its string stays the same, while changing a string changes the
    // stored format.
    r.Class<DynamicLeague>("CareerDB.DynamicLeague")
        .Member("Country", &DynamicLeague::Country)
        .Member("Tier", &DynamicLeague::Tier)
        .List("CurrentTeamIds", &DynamicLeague::CurrentTeamIds);
    r.Class<DynamicTeam>("CareerDB.DynamicTeam")
        .Member("TeamId", &DynamicTeam::TeamId)
        .Member("LeagueCountry", &DynamicTeam::LeagueCountry)
        .Member("LeagueTier", &DynamicTeam::LeagueTier)
        .List("Players", &DynamicTeam::Players);
    r.Class<DynamicPlayer>("CareerDB.DynamicPlayer")
        .Member("PlayerId", &DynamicPlayer::PlayerId)
        .Member("OriginalTeamId", &DynamicPlayer::OriginalTeamId)
        .Member("ShirtNumber", &DynamicPlayer::ShirtNumber)
        .Member("TackleSkill", &DynamicPlayer::TackleSkill)
        .Member("Speed", &DynamicPlayer::Speed)
        .Member("Stamina", &DynamicPlayer::Stamina)
        .Member("Technique", &DynamicPlayer::Technique)
        .Member("Kicking", &DynamicPlayer::Kicking)
        .Member("Power", &DynamicPlayer::Power)
        .Member("Mental", &DynamicPlayer::Mental);
    r.Class<DynamicDatabase>("CareerDB.DynamicDatabase")
        .List("Leagues", &DynamicDatabase::Leagues)
        .List("Teams", &DynamicDatabase::Teams)
        .List("Players", &DynamicDatabase::Players);
}

}  // namespace

// The registry is built on the first call, once even with several threads, and lives until the
// program ends, so the returned reference can be kept. Save and Load both use it, which keeps the
// written and the expected classes in step.
const Engine::Serialization::Registry& Career::StoredClasses() {
    static const Nrbf::Registry registry = [] {
        Nrbf::Registry r;
        Championship::RegisterSavedRecords(r);
        r.Enum<Region>("Championship.LeagueConstants+Region");
        CareerLeague::RegisterStoredClasses(r);
        SixNations::RegisterStoredClasses(r);
        FourNations::RegisterStoredClasses(r);
        LeagueCup::RegisterStoredClasses(r);
        MatchSeries::RegisterStoredClasses(r);
        WorldCup::RegisterStoredClasses(r);
        // The international's hooks find the mode records by name, so the modes' own registrations
        // have to be part of this same registry.
        RegisterInternational(r);
        RegisterDatabase(r);
        r.Struct<CareerPlayer::Training>("CareerPlayer+Training")
            .Member("TackleSkill", &CareerPlayer::Training::TackleSkill)
            .Member("Speed", &CareerPlayer::Training::Speed)
            .Member("Stamina", &CareerPlayer::Training::Stamina)
            .Member("Technique", &CareerPlayer::Training::Technique)
            .Member("Kicking", &CareerPlayer::Training::Kicking)
            .Member("Power", &CareerPlayer::Training::Power)
            .Member("Mental", &CareerPlayer::Training::Mental);
        r.Class<CareerPlayer>("CareerPlayer")
            .Member("CustomData", &CareerPlayer::CustomData)
            .Member("Nationality", &CareerPlayer::Nationality)
            .Member("Locked", &CareerPlayer::Locked)
            .Member("ExperiencePointsTotal", &CareerPlayer::ExperiencePointsTotal)
            .Member("ExperiencePointsForPreviousLevel", &CareerPlayer::ExperiencePointsForPreviousLevel)
            .Member("ExperiencePointsForNextLevel", &CareerPlayer::ExperiencePointsForNextLevel)
            .Member("TrainingPointsEarned", &CareerPlayer::TrainingPointsEarned)
            .Member("TrainingPointsSpent", &CareerPlayer::TrainingPointsSpent)
            .Member("UnclaimedXP", &CareerPlayer::UnclaimedXP)
            .Member("MatchRatingPoints", &CareerPlayer::MatchRatingPoints);
        r.Enum<CareerStatus>("Career+CareerStatus");
        r.Class<ClubContract>("Career+ClubContract")
            .Member("TeamId", &ClubContract::TeamId)
            .Member("Country", &ClubContract::Country)
            .Member("Tier", &ClubContract::Tier);
        // This is the root class: Save serialises one object of it and Load asks for the same type
        // back. Whatever has to survive a restart must be reachable from its members.
        // AvailableOffers uses the optional codec, so having no offer list differs from having an
        // empty one.
        r.Class<CareerProgressData>("Career+CareerProgressData")
            .Member("Status", &CareerProgressData::Status)
            .Member("Difficulty", &CareerProgressData::Difficulty)
            .Member("MatchSpeed", &CareerProgressData::MatchSpeed)
            .Member("CurrentContract", &CareerProgressData::CurrentContract)
            .Member("ReplacedPlayerId", &CareerProgressData::ReplacedPlayerId)
            .Member("InternationalTeamId", &CareerProgressData::InternationalTeamId)
            .Member("ResumeState", &CareerProgressData::ResumeState)
            .Member("HasPlayedForBTeam", &CareerProgressData::HasPlayedForBTeam)
            .Member("FirstEliteCallUpSeason", &CareerProgressData::FirstEliteCallUpSeason)
            .Member("SeasonsPlayed", &CareerProgressData::SeasonsPlayed)
            .Member("Player", &CareerProgressData::Player)
            .With<OptionalListCodec<ClubContract>>("AvailableOffers", &CareerProgressData::AvailableOffers)
            .Member("CurrentLeagueData", &CareerProgressData::CurrentLeagueData)
            .Member("InternationalData", &CareerProgressData::InternationalData)
            .Member("Database", &CareerProgressData::Database);
        return r;
    }();
    return registry;
}

// [Persistence] ================================================================================

std::optional<std::string> Career::ResolveName(const FileName filename) const {
    if (filename) return std::string(*filename);
    if (GetSettings() == nullptr) {
        Engine::Log::Info("Save file name not set up");
        return std::nullopt;
    }
    return GetSettings()->SaveFileName;
}

namespace {

// The one-byte marker a delete leaves: no career.
bool IsDeleteMarker(const std::optional<std::vector<uint8_t>>& bytes) {
    // Both size and value are tested, so a single byte other than zero is not taken for a marker,
    // and neither is an item without bytes.
    return bytes && bytes->size() == 1 && (*bytes)[0] == 0;
}

}  // namespace

// Besides answering, this decides whether Save may write. Finding no career raises _cloudSave,
// since there is nothing to lose. Finding one returns early with the flag unchanged, so an
// existing career has to go through Load before it can be overwritten.
bool Career::FileExists(const FileName filename) {
    const auto name = ResolveName(filename);
    if (!name) return false;
    const auto items = GameStateStore().AccessGameStateData(*name);
    // A deleted career still exists as an item in the store, so existence alone is not enough; the
    // content must also differ from the marker.
    if (items->GetItemExists(*name) && !IsDeleteMarker(items->GetItem(*name))) return true;
    _cloudSave = true;
    return false;
}

// Reads the record into a separate object first and replaces SaveData only on success, so a
// missing or unreadable item leaves the career in memory as it was.
bool Career::Load(const FileName filename) {
    const auto name = ResolveName(filename);
    if (!name) return false;
    Championship::IGameStateStore& store = GameStateStore();
    const auto items = store.AccessGameStateData(*name);
    // Raised before the outcome is known: an attempt to load counts as having looked at the
    // record, and Save is enabled from here on whatever the result.
    _cloudSave = true;
    if (!items->GetItemExists(*name) || IsDeleteMarker(items->GetItem(*name))) {
        Engine::Log::Info("Item doesn't exist.");
        return false;
    }
    const auto loaded = _slot.Load<CareerProgressData>(store, StoredClasses(), *name, *name);
    if (loaded.status != Championship::SaveSlot::LoadStatus::Loaded) {
        Engine::Log::Warning("Failed to deserialize save: " + *name);
        return false;
    }
    // The record has to be in place before OnLoaded, which rebuilds the league and the tournament
    // from SaveData.
    SaveData = loaded.record;
    OnLoaded();
    return true;
}

// Needs a SaveData, which is dereferenced without a test, and an earlier Load, or a FileExists
// that found no career, to have raised _cloudSave. The bytes are complete before the slot is asked
// to write, and the slot's answer is the result.
bool Career::Save(const FileName filename) {
    const auto name = ResolveName(filename);
    if (!name) return false;
    if (!_cloudSave) {
        // Nothing was written: a record never looked at is not overwritten.
        Engine::Log::Warning("Cloud Save disabled for some reason - " + *name + " will not be saved.");
        return false;
    }
    const std::vector<uint8_t> bytes = Nrbf::Serialize(StoredClasses(), *SaveData);
    return _slot.Write(GameStateStore(), *name, *name, bytes);
}

// The item is overwritten with the marker instead of being removed, and FileExists and Load then
// report no career. True means that a name was found and the marker write was requested. SaveData
// in memory stays untouched.
bool Career::Delete(const FileName filename) {
    const auto name = ResolveName(filename);
    if (!name) return false;
    _slot.WriteDeleteMarker(GameStateStore(), *name, *name);
    return true;
}

// [Relinking] ==================================================================================

namespace {

// The mode class whose record a tournament type stores.
template <class F>
bool WithModeType(const InternationalType type, F&& f) {
    // Same grouping as WithProgressType, but handing out the mode class instead of its record. A
    // new tournament type needs a case in this switch, in that one and in ProgressClassOf.
    switch (type) {
        case InternationalType::SixNations: return f(static_cast<SixNations*>(nullptr));
        case InternationalType::FourNations: return f(static_cast<FourNations*>(nullptr));
        case InternationalType::WorldCup: return f(static_cast<WorldCup*>(nullptr));
        case InternationalType::AutumnSeries:
        case InternationalType::InternationalBSeries: return f(static_cast<MatchSeries*>(nullptr));
        case InternationalType::AmericasCup:
        case InternationalType::AsianCup:
        case InternationalType::PacificCup:
        case InternationalType::EuropeanCup:
        case InternationalType::AfricanCup: return f(static_cast<LeagueCup*>(nullptr));
        case InternationalType::None: return false;
    }
    return false;
}

}  // namespace

// Ties the record to a live tournament. Afterwards _progressData points at the tournament's own
// SaveData member but shares ownership of the whole tournament, so a later Save writes the current
// progress without copying it back, and the tournament lives at least as long as the record refers
// to it. Returns false, with nothing changed, if there is no tournament or international, or if
// the type does not fit.
bool Career::AdoptTournament(const std::shared_ptr<RugbyChampionshipBase>& tournament, const bool takeStoredProgress) {
    CareerInternational* const international = SaveData->InternationalData.get();
    if (!tournament || international == nullptr) return false;
    return WithModeType(international->TournamentType, [&](auto* typed) {
        using Mode = std::remove_pointer_t<decltype(typed)>;
        using Record = typename Mode::ProgressData;
        // The stored type and the object must agree on the mode; the check comes before any
        // change, so a mismatch leaves the stored progress intact.
        auto* const mode = dynamic_cast<Mode*>(tournament.get());
        if (mode == nullptr) return false;
        if (takeStoredProgress) {
            // The stored progress has to be moved over before the pointer is replaced, because
            // that replacement may release the last reference to it. The cast from the untyped
            // pointer is unchecked and relies on the pointer matching TournamentType. Without
            // takeStoredProgress the tournament keeps its own progress and the earlier record is
            // dropped.
            if (const auto stored = std::static_pointer_cast<Record>(international->_progressData)) mode->SaveData = std::move(*stored);
        }
        // The record holds the tournament's own progress object from now on.
        international->_progressData = std::shared_ptr<void>(tournament, &mode->SaveData);
        return true;
    });
}

// Rebuilds the live objects that are not stored themselves: first the database is linked to the
// definition, then the league season is built from the contract, and last the international
// tournament. Each part is skipped when its data is missing, so a career without a contract or
// international loads as well.
void Career::OnLoaded() {
    const CareerDefinition* const definition = Definition();
    if (definition != nullptr && SaveData->Database) SaveData->Database->OnLoaded(*definition);
    const auto status = static_cast<int32_t>(SaveData->Status);
    // Compares enumerator values, so the order of CareerStatus carries meaning: statuses numbered
    // from AcceptedContract upwards are taken to have a club contract from which a season can be
    // built.
    if (status >= static_cast<int32_t>(CareerStatus::AcceptedContract)) {
        auto season = BuildSeason(SaveData->CurrentContract.Country, SaveData->CurrentContract.Tier);
        if (season) {
            // The season works on the record's own progress object.
            if (SaveData->CurrentLeagueData) {
                // Season and record end up sharing one progress object in either branch. Changes
                // made while playing are therefore already in the record when Save serialises it;
                // a copy would go stale.
                season->SaveData = SaveData->CurrentLeagueData;
            } else {
                SaveData->CurrentLeagueData = season->SaveData;
            }
            // The season gets its store and its progress before its own OnLoaded runs, so that
            // step can rely on both.
            season->SetGameStateStore(&GameStateStore());
            season->OnLoaded();
        }
        // Also runs when no season could be built, in which case the active league becomes null.
        _activeLeague = std::move(season);
    }
    if (Career::IsInternationalStatus(SaveData->Status) && SaveData->InternationalData && definition != nullptr) {
        const InternationalType type = SaveData->InternationalData->TournamentType;
        Engine::Log::Info("Loading International data for " + std::string(CareerInternational::TypeName(type)));
        const RugbyChampionshipData* const tournamentDefinition = definition->GetInternationalTournamentData(type);
        // The created object is put under shared ownership at once. If it is not a
        // RugbyChampionshipBase, the cast yields null and the object is freed with the temporary
        // pointer; a missing definition gives null too.
        _activeTournament = tournamentDefinition
                                ? std::dynamic_pointer_cast<RugbyChampionshipBase>(std::shared_ptr<Championship::ChampionshipBase>(tournamentDefinition->CreateChampionship()))
                                : nullptr;
        if (_activeTournament) {
            _activeTournament->SetGameStateStore(&GameStateStore());
            // Adoption comes before the tournament's OnLoaded, so that the tournament resumes from
            // the stored progress and not from the state it was created with.
            AdoptTournament(_activeTournament, true);
            _activeTournament->OnLoaded();
        }
    }
}
