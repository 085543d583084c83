#pragma once
// The set-piece screens of the in-match interface: the lineout call and throw, the penalty
// options and the scrum push bar, each on a canvas of its own beneath `parent`, bound to
// `match` and listening to its state changes. They act for the side at the controls only.
#include "engine/GameObject.h"

namespace RugbyBase {

class Match;
class LineoutUI;
class PenaltyUI;
class ScrumUI;

struct SetPieceScreens {
    LineoutUI* Lineout = nullptr;
    PenaltyUI* Penalty = nullptr;
    ScrumUI* Scrum = nullptr;
};

SetPieceScreens CreateSetPieceScreens(Match* match, Engine::GameObject* parent);

}  // namespace RugbyBase
