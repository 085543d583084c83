#pragma once
// The badge and the flag the match interface shows for a side: small sprites drawn from the
// colours of the kit the side wears, made the first time they are asked for and kept on the
// side's object for the match.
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

// The side's badge sprite (null for no side).
std::shared_ptr<const Engine::UI::Sprite> InGameBadgeSprite(const TeamRef& team);
// The side's flag: three upright bands, its kit's base colour either side of its second colour.
std::shared_ptr<const Engine::UI::Sprite> InGameFlagSprite(const TeamRef& team);
// The badge's pixels (kSize x kSize RGBA, bottom row first) for a kit of these colours.
std::vector<uint8_t> DrawBadgePixels(const Engine::Color& base, const Engine::Color& second);

}  // namespace RugbyBase
