#pragma once
// The match's side and player handles (TeamRef, PlayerRef) read as this library's Team and
// Player: the one class behind each interface.
#include "match/MatchParticipants.h"

namespace RugbyBase {

class Team;
class Player;

template <>
struct ConcreteParticipant<IMatchTeam> {
    using Type = Team;
};
template <>
struct ConcreteParticipant<IMatchPlayer> {
    using Type = Player;
};

}  // namespace RugbyBase
