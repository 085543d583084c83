#pragma once
// What the utility scores ask of the side AI above the player AI: how many rucks and mauls in
// a row the side has made in its current possession. Team tactics implements it beside
// ITeamAI; a side AI without it counts 0.
#include <cstdint>

namespace RugbyBase {

class Team;

class ITeamAIBreakdownCount {
public:
    virtual ~ITeamAIBreakdownCount() = default;
    virtual int32_t ConsecutiveBreakdownCount() const = 0;
};

// The count of the side's AI, 0 without a side, an AI or the interface.
int32_t ConsecutiveBreakdownCountOf(const Team* team);

}  // namespace RugbyBase
