/*
 * The numeric values of the two enumerations do the work here: a position's number is its bit in
 * the forward mask, its place in the name table and its offset in the slot index, while a side's
 * number picks the block of thirteen. Renumbering or inserting an enumerator therefore means
 * changing the mask, the names and the lengths together. Equality compares both parts, so slots
 * that share a hash still stay distinct keys in an unordered container.
 */
#pragma once
// A playing slot (position and side) and the functions that classify positions and
// turn a slot into a table index: position index = position + side x 13, 0..38.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace RugbyBase {

class PlayerPosition {
public:
    enum class Position : int32_t {
        Prop = 0,
        Hooker = 1,
        Lock = 2,
        Flanker = 3,
        Number8 = 4,
        ScrumHalf = 5,
        FlyHalf = 6,
        Wing = 7,
        Centre = 8,
        FullBack = 9,
        SecondRow = 10,
        LooseForward = 11,
        StandOff = 12,
    };
    enum class Side : int32_t { Left = 0, Middle = 1, Right = 2 };

    Position PositionValue = Position::Prop;
    Side SideValue = Side::Middle;

    constexpr PlayerPosition() = default;
    constexpr PlayerPosition(const Position position, const Side side) : PositionValue(position), SideValue(side) {}

    bool operator==(const PlayerPosition& other) const {
        return PositionValue == other.PositionValue && SideValue == other.SideValue;
    }
    // Deliberately weak (Lock/Left and Hooker/Middle both give 2); kept as the stored maps expect.
    int32_t GetHashCode() const {
        return static_cast<int32_t>(PositionValue) * (static_cast<int32_t>(SideValue) + 1);
    }
};

class PlayerPositionExtensions {
public:
    static constexpr int32_t kSidesLength = 3;

    // The mask 0xC1F has bits 0 to 4, 10 and 11 set, so Prop to Number8, SecondRow and
    // LooseForward are forwards, while Wing, value 7, finds a zero bit. The range test comes first
    // because shifting by 32 or more is undefined; a negative value becomes a huge unsigned one
    // and fails it.
    static bool IsForwardPosition(const PlayerPosition::Position position) {
        const auto value = static_cast<uint32_t>(position);
        return value <= 11u && ((0xC1Fu >> value) & 1u) != 0u;
    }
    static bool IsBackPosition(const PlayerPosition::Position position) { return !IsForwardPosition(position); }

    // Wing/Right gives 7 + 2 x 13 = 33. The arguments are not range-checked.
    static int32_t GetPositionIndex(const PlayerPosition::Position position, const PlayerPosition::Side side) {
        return static_cast<int32_t>(position) + static_cast<int32_t>(side) * kPositionsLength;
    }
    static int32_t GetPositionIndex(const PlayerPosition& slot) {
        return GetPositionIndex(slot.PositionValue, slot.SideValue);
    }
    static int32_t PositionIndexCount() { return kPositionsLength * kSidesLength; }

private:
    // Must stay one above the highest position value: with 12, StandOff/Left and Prop/Middle would
    // both get index 12.
    static constexpr int32_t kPositionsLength = 13;
};

// The enumeration names, as diagnostic lines print them.
inline const char* ToString(const PlayerPosition::Position position) {
    static constexpr const char* kNames[] = {"Prop",     "Hooker",  "Lock",     "Flanker",   "Number8",
                                             "ScrumHalf", "FlyHalf", "Wing",     "Centre",    "FullBack",
                                             "SecondRow", "LooseForward", "StandOff"};
    const auto value = static_cast<uint32_t>(position);
    return value < 13u ? kNames[value] : "Unknown";
}
inline const char* ToString(const PlayerPosition::Side side) {
    static constexpr const char* kNames[] = {"Left", "Middle", "Right"};
    const auto value = static_cast<uint32_t>(side);
    return value < 3u ? kNames[value] : "Unknown";
}

}  // namespace RugbyBase

template <>
struct std::hash<RugbyBase::PlayerPosition> {
    std::size_t operator()(const RugbyBase::PlayerPosition& slot) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(slot.GetHashCode()));
    }
};
