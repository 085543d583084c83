/*
 * Ties plain C++ structs to the stored names of their fields. A PeerProbe is filled or read
 * through the codec together with ProbeRegistry(), whose names and member pointers link each
 * stored member to its field. The registry is built on the first call and handed out by const
 * reference, so later callers share it. A field added to a struct but not registered there has no
 * stored name and no place in the mapping.
 */
#pragma once
// A stored class with every member kind of the codec, for tests, the peer tests against the
// runtime's own formatter (its C# twin has the same class names) and the reader's fuzz harness.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "serialization/Nrbf.h"

namespace Engine::Serialization::Testing {

enum class Speed : int32_t { One = 0, Two = 1, Three = 2 };

struct TeamPlayed {
    int32_t TeamId = 0;
    int32_t Count = 0;
    bool operator==(const TeamPlayed&) const = default;
};

struct PeerProbe {
    struct Spot {
        int32_t X = 0;
        int32_t Y = 0;
        bool operator==(const Spot&) const = default;
    };
    bool Flag = false;
    uint8_t Small = 0;
    int16_t Short = 0;
    int64_t Long = 0;
    float Single = 0;
    double Double = 0;
    std::string Text;
    std::optional<std::string> NoText;
    // The type is qualified because the field's own name would otherwise change what Speed means
    // within the class. The initialiser still finds the enumeration, since lookup before :: skips
    // data members.
    Testing::Speed Speed = Speed::One;
    Spot Where;
    std::vector<Spot> Spots;
    std::shared_ptr<TeamPlayed> SharedA;
    std::shared_ptr<TeamPlayed> SharedB;
    std::shared_ptr<TeamPlayed> Missing;
    std::vector<int32_t> Numbers;
    std::vector<std::shared_ptr<TeamPlayed>> Teams;
    Array2D<int32_t> Grid;
    Array2D<std::shared_ptr<TeamPlayed>> TeamGrid;
    // The optional rows let a null row differ from an empty one, which a plain nested vector could
    // not express.
    std::vector<std::optional<std::vector<int32_t>>> Jagged;
    std::vector<std::optional<std::vector<std::shared_ptr<TeamPlayed>>>> JaggedTeams;
    // Has the same C++ type as Numbers; what makes it a stored list instead of an array is its
    // registration with List rather than Member.
    std::vector<int32_t> IntList;
    std::vector<std::shared_ptr<TeamPlayed>> TeamList;
    std::vector<std::string> Names;
};

inline const Registry& ProbeRegistry() {
    // A function-local static is initialised once, even when several threads make the first call
    // together, and the lambda lets the table be complete before it becomes const.
    static const Registry registry = [] {
        Registry r;
        r.Enum<Speed>("Championship.ChampConstants+MatchSpeed");
        r.Class<TeamPlayed>("TeamPlayed").Member("TeamId", &TeamPlayed::TeamId).Member("Count", &TeamPlayed::Count);
        r.Struct<PeerProbe::Spot>("Probes.PeerProbe+Spot").Member("X", &PeerProbe::Spot::X).Member("Y", &PeerProbe::Spot::Y);
        r.Class<PeerProbe>("Probes.PeerProbe")
            .Member("Flag", &PeerProbe::Flag)
            .Member("Small", &PeerProbe::Small)
            .Member("Short", &PeerProbe::Short)
            .Member("Long", &PeerProbe::Long)
            .Member("Single", &PeerProbe::Single)
            .Member("Double", &PeerProbe::Double)
            .Member("Text", &PeerProbe::Text)
            .Member("NoText", &PeerProbe::NoText)
            .Member("Speed", &PeerProbe::Speed)
            .Member("Where", &PeerProbe::Where)
            .Member("Spots", &PeerProbe::Spots)
            .Member("SharedA", &PeerProbe::SharedA)
            .Member("SharedB", &PeerProbe::SharedB)
            .Member("Missing", &PeerProbe::Missing)
            .Member("Numbers", &PeerProbe::Numbers)
            .Member("Teams", &PeerProbe::Teams)
            .Member("Grid", &PeerProbe::Grid)
            .Member("TeamGrid", &PeerProbe::TeamGrid)
            .Member("Jagged", &PeerProbe::Jagged)
            .Member("JaggedTeams", &PeerProbe::JaggedTeams)
            .List("IntList", &PeerProbe::IntList)
            .List("TeamList", &PeerProbe::TeamList)
            .Member("Names", &PeerProbe::Names);
        return r;
    }();
    return registry;
}

}  // namespace Engine::Serialization::Testing
