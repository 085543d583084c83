#pragma once
// Referee: the match official's object. It stands on the pitch; the laws themselves are the
// rules tree's.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace RugbyBase {

class Match;

class Referee : public Engine::Component {
public:
    Engine::Ref<RugbyBase::Match> Match;
};

}  // namespace RugbyBase
