#pragma once
// The badge the match interface shows for a side: a small sprite drawn from the colours of the
// kit the side wears (its top half the kit's base colour, a band of its second colour, a dark
// rim), made the first time it is asked for and kept on the side's object for the match.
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
    std::shared_ptr<const Engine::UI::Sprite> Sprite;
};

// The side's badge sprite (null for no side).
std::shared_ptr<const Engine::UI::Sprite> InGameBadgeSprite(const TeamRef& team);
// The badge's pixels (kSize x kSize RGBA, bottom row first) for a kit of these colours.
std::vector<uint8_t> DrawBadgePixels(const Engine::Color& base, const Engine::Color& second);

}  // namespace RugbyBase
