#pragma once
// What the side tasks need of a side beyond what Team offers: skip positions and the intro
// kick-off set-up names, kept by the director's stage above. Part of a match world's
// services: the assembly hands it to each side AI; a task whose service is absent fails.
#include <functional>
#include <optional>
#include <string>

#include "engine/Vector2.h"

namespace RugbyBase {
class Team;
class Player;
}  // namespace RugbyBase

namespace RugbyBase::TeamBehavior {

struct TeamSideServices {
    std::function<void(Team&, Player&, Engine::Vector2 pitchPosition, std::optional<Engine::Vector2> facing)>
        SetPlayerSkipPosition;
    std::function<void(Team&, Player&)> UnsetPlayerSkipPosition;
    std::function<void(Team&)> ClearSkipPositions;
    std::function<void(Team&, const std::string& possession, const std::string& noPossession)> SetIntroKickOffFormations;
};

}  // namespace RugbyBase::TeamBehavior
