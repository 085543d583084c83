#pragma once
// The roster-slot table: roster slots 0..14 are the fifteen starting places in this
// fixed order, which team records, competition line-ups and every rating use.
#include <array>
#include <cstdint>

#include "players/PlayerPosition.h"

namespace RugbyBase::RosterSlots {

inline constexpr int32_t kStartingSlotCount = 15;
inline constexpr int32_t kNoSlot = -1;

// Slot i is the playing place of kStartingPlaces[i].
inline constexpr std::array<PlayerPosition, kStartingSlotCount> kStartingPlaces = {{
    {PlayerPosition::Position::Prop, PlayerPosition::Side::Left},
    {PlayerPosition::Position::Hooker, PlayerPosition::Side::Middle},
    {PlayerPosition::Position::Prop, PlayerPosition::Side::Right},
    {PlayerPosition::Position::Lock, PlayerPosition::Side::Left},
    {PlayerPosition::Position::Lock, PlayerPosition::Side::Right},
    {PlayerPosition::Position::Flanker, PlayerPosition::Side::Left},
    {PlayerPosition::Position::Flanker, PlayerPosition::Side::Right},
    {PlayerPosition::Position::Number8, PlayerPosition::Side::Middle},
    {PlayerPosition::Position::ScrumHalf, PlayerPosition::Side::Middle},
    {PlayerPosition::Position::FlyHalf, PlayerPosition::Side::Middle},
    {PlayerPosition::Position::Wing, PlayerPosition::Side::Left},
    {PlayerPosition::Position::Centre, PlayerPosition::Side::Left},
    {PlayerPosition::Position::Centre, PlayerPosition::Side::Right},
    {PlayerPosition::Position::Wing, PlayerPosition::Side::Right},
    {PlayerPosition::Position::FullBack, PlayerPosition::Side::Middle},
}};

// Roster slot of a position index (0..38); kNoSlot outside the table.
inline int32_t SlotOfPositionIndex(const int32_t positionIndex) {
    for (int32_t slot = 0; slot < kStartingSlotCount; ++slot) {
        if (PlayerPositionExtensions::GetPositionIndex(kStartingPlaces[static_cast<size_t>(slot)]) == positionIndex) {
            return slot;
        }
    }
    return kNoSlot;
}

}  // namespace RugbyBase::RosterSlots
