#pragma once
// The badge and the flag the match interface shows for a side, kept on the side's object for
// the match. The badge is the match's copy of the team's badge (TeamBadges, made here when the
// match launcher did not make it); the flag is drawn from the colours of the kit the side wears.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "match/Match.h"

namespace Engine::UI {
struct Sprite;
}

namespace RugbyBase {

class InGameBadge : public Engine::Component {
public:
    static constexpr int32_t kSize = 32;
    static constexpr int32_t kFlagWidth = 48;
    std::shared_ptr<const Engine::UI::Sprite> Sprite;
    std::shared_ptr<const Engine::UI::Sprite> Flag;
};

// The side's badge sprite (null for no side; the drawn badge for a side without a record).
std::shared_ptr<const Engine::UI::Sprite> InGameBadgeSprite(const TeamRef& team);
// The side's flag: three upright bands, its kit's base colour either side of its second colour.
std::shared_ptr<const Engine::UI::Sprite> InGameFlagSprite(const TeamRef& team);

}  // namespace RugbyBase
