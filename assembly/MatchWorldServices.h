#pragma once
// The services object of one match world: every part the libraries below are lent by the
// ones above, built by the assembly for each match it builds and handed down - the match's
// part to the Match, the players' part to each Team (and through it to the Team's players),
// the side tasks' part to each side AI, the choreography's part to the director's stage, the
// cloud save blobs to the controls.
// Each holder shares ownership of the whole, which lives as long as any part is held.
#include <memory>

#include "assembly/TeamChoreography.h"
#include "controls/GameControls.h"
#include "match/MatchServices.h"
#include "players/PlayerServices.h"
#include "team_tactics/TeamSideServices.h"

namespace RugbyBase {

struct MatchWorldServices {
    RugbyBase::MatchServices Match;
    PlayerServices Players;
    TeamBehavior::TeamSideServices Sides;
    ChoreographyServices Choreography;
    // None until the game has cloud saves to offer: the controls then save nothing.
    VarnelGameControls::GameControls::BlobProvider Blobs;
};

// One part of a world's services, sharing the world's ownership; none without a world.
template <class Part>
std::shared_ptr<const Part> PartOf(const std::shared_ptr<const MatchWorldServices>& world,
                                   const Part MatchWorldServices::*const part) {
    return world ? std::shared_ptr<const Part>(world, &((*world).*part)) : std::shared_ptr<const Part>();
}

}  // namespace RugbyBase
