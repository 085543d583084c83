/*
 * Finds the match's input controls through its director, giving null when the match, director or
 * matching controls object is absent.
 */
#include "match_ui/MatchStateScreen.h"

#include "controls/GameControls.h"
#include "match/Director.h"

namespace RugbyBase {

VarnelGameControls::GameControls* MatchStateScreen::Controls() const {
    const Director* const director = Object ? Object->Director.Get() : nullptr;
    return director != nullptr ? dynamic_cast<VarnelGameControls::GameControls*>(director->GameControls.Get()) : nullptr;
}

}  // namespace RugbyBase
