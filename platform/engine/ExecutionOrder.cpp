// The execution-order table: one place for every type whose per-frame hooks must run
// before (negative) or after (positive) the others. Types not listed run at 0.
#include "engine/ExecutionOrder.h"

#include <array>
#include <map>
#include <string>

#include "engine/World.h"
#include "engine/WorldState.h"

namespace Engine::ExecutionOrder {

namespace {

struct Entry {
    std::string_view type;
    int priority;
};

// Keep sorted by priority, with the reason beside each entry, e.g.
//     {"RugbyBase::Match", -100},  // advances the clock before anyone reads it
// The game subsystems add their types here as they need an order.
constexpr std::array kTable{
    Entry{"RugbyBase::Match", -100},                    // advances the clock before anyone reads it
    Entry{"BT::BehaviorTree", -50},                     // trees decide after the clock, before players steer
    Entry{"RugbyBase::Team", 10},                       // the side reads its players' values of this frame
    Entry{"RugbyBase::TeamAI", 20},                     // then picks formation and controlled player
    Entry{"RugbyBase::TeamFormationController", 30},    // and last moves the formation slots
};

std::map<std::string, int, std::less<>>& Overrides() {
    static WorldLocal<std::map<std::string, int, std::less<>>> overrides;
    return *overrides;
}

}  // namespace

int Of(const std::string_view qualifiedTypeName) {
    const auto& overrides = Overrides();
    if (const auto it = overrides.find(qualifiedTypeName); it != overrides.end()) return it->second;
    for (const Entry& entry : kTable) {
        if (entry.type == qualifiedTypeName) return entry.priority;
    }
    return 0;
}

void OverrideForTests(const std::string_view qualifiedTypeName, const int priority) {
    Overrides()[std::string(qualifiedTypeName)] = priority;
}

}  // namespace Engine::ExecutionOrder

namespace Engine::Detail {
void ResetExecutionOrderOverrides() { ExecutionOrder::Overrides().clear(); }
}  // namespace Engine::Detail
