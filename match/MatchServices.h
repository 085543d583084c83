#pragma once
// What the libraries above lend the match library for one match world, in place of
// process-wide hooks: the assembly builds it with the world and hands it to the Match, and
// a test builds its own. A member left empty means the service is absent, never a crash.
#include <memory>

namespace RugbyBase {

class BreakdownFactory;

struct MatchServices {
    // Builds the breakdown kinds; without one no breakdown is made.
    std::shared_ptr<BreakdownFactory> Breakdowns;
};

}  // namespace RugbyBase
