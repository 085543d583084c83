// Formation lines, zone blending, slot base costs and the formation asset loader.
//
// Sections: [Line types] [Zones] [Lines] [Working lines] [Slot cost] [Loader]
#include "team_tactics/TeamFormation.h"

#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Mathf.h"
#include "engine/Resources.h"
#include "match/Match.h"
#include "match/PitchExtensions.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {

namespace {

// Turns formation assets into lines of slots, and prices each slot for a player. The loader reads
// a front line and arc lines into a TeamFormation, and FormationLines copies them into working
// lines that may be changed without touching the shared asset. A query position set on a working
// line decides its virtual slot count and, for an arc line, its blended length, direction and
// adjustments. Offsets and costs read that state, so they hold only after the query is set.
// Infinity marks a slot a player may not take, and also the query position of a line not yet
// asked.
constexpr float kFarAway = std::numeric_limits<float>::infinity();

// Accepts the numbers 0 to 8, the same nine values the loader can produce from its list of names.
// A type added to the enum needs this bound, that list and the switches here extended together.
bool IsKnownType(const TeamLineType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value <= 8;
}

// A slot count from a computed quotient: a non-finite or negative value gives no slots.
int32_t SlotCountOf(const float quotient) {
    // A zero quotient gives no slots either, and NaN is caught by the finite test. Otherwise the
    // count rounds down: 3.33 gives 3, 0.9 gives 0 and 5000 gives 1000.
    if (!std::isfinite(quotient) || quotient <= 0.0f) return 0;
    constexpr float kMaximumSlots = 1000.0f;  // bad data must not ask for millions of slots
    return static_cast<int32_t>(std::floor(std::fmin(quotient, kMaximumSlots)));
}

// Mathf::LerpAngle, whose wrapped delta between two equal finite angles is exactly +0 (a finite
// x - x is +0, and Repeat and the half-turn test keep it): only the scaled sum is left to work
// out, the same operations on the same values. A line's zones mostly share one angle.
float LerpZoneAngle(const float a, const float b, const float t) {
    // Infinite or NaN angles give a NaN difference, which compares unequal to zero, so they take
    // the full path too.
    if (b - a != 0.0f) return Engine::Mathf::LerpAngle(a, b, t);
    constexpr float kNoDelta = 0.0f;
    // The zero term still matters: adding +0 turns an angle of -0 into +0, just as the full sum
    // would.
    return a + kNoDelta * Engine::Mathf::Clamp01(t);
}

}  // namespace

// ---- [Line types]

bool TeamLineTypeExtensions::IsPlayerValid(const TeamLineType type, const PlayerPosition::Position position) {
    using P = PlayerPosition::Position;
    const bool forward = PlayerPositionExtensions::IsForwardPosition(position);
    switch (type) {
        case TeamLineType::ForwardFront:
        case TeamLineType::ForwardSupportOpenside:
        case TeamLineType::ForwardSupportBlindside: return forward;
        case TeamLineType::FullBack: return position == P::FullBack;
        case TeamLineType::ScrumHalf: return position == P::ScrumHalf || position == P::FlyHalf;
        case TeamLineType::BackOpenside:
        case TeamLineType::BackBlindside: return !forward;
        case TeamLineType::ForwardAndBackOpenside:
        case TeamLineType::ForwardAndBackBlindside: return true;
    }
    // Reached only by a number outside the enum, such as one made by a cast; such a line takes
    // nobody.
    return false;
}

bool TeamLineTypeExtensions::IsPlayerValid(const TeamLineType type, const Player& player) {
    return IsPlayerValid(type, player.PlayerPosition);
}

// The slot cost adds half the sideways offset to this, so a gap between two types can be read as
// distance: BackBlindside stands 20 above BackOpenside, worth 40 units of offset.
float TeamLineTypeExtensions::GetBaseCost(const TeamLineType type) {
    switch (type) {
        case TeamLineType::ForwardFront: return 1.0f;
        case TeamLineType::ForwardSupportOpenside:
        case TeamLineType::ForwardSupportBlindside: return 5.0f;
        case TeamLineType::FullBack:
        case TeamLineType::ScrumHalf: return 0.0f;
        case TeamLineType::BackOpenside: return 5.0f;
        case TeamLineType::BackBlindside: return 25.0f;
        case TeamLineType::ForwardAndBackOpenside: return 25.0f;
        case TeamLineType::ForwardAndBackBlindside: return 35.0f;
    }
    return kFarAway;
}

// True when both types fall in the same openside and blindside pair. BackOpenside is similar to
// BackBlindside and to itself, but FullBack, which has no pair, is not similar even to FullBack.
bool TeamLineTypeExtensions::IsSimilar(const TeamLineType a, const TeamLineType b) {
    const auto pairOf = [](const TeamLineType type) {
        switch (type) {
            case TeamLineType::ForwardSupportOpenside:
            case TeamLineType::ForwardSupportBlindside: return 1;
            case TeamLineType::BackOpenside:
            case TeamLineType::BackBlindside: return 2;
            case TeamLineType::ForwardAndBackOpenside:
            case TeamLineType::ForwardAndBackBlindside: return 3;
            default: return 0;
        }
    };
    const int pair = pairOf(a);
    return pair != 0 && pair == pairOf(b);
}

// Spelled exactly as the loader's list of names, so a printed type can be found again in an asset.
const char* ToString(const TeamLineType type) {
    switch (type) {
        case TeamLineType::ForwardFront: return "ForwardFront";
        case TeamLineType::ForwardSupportOpenside: return "ForwardSupportOpenside";
        case TeamLineType::ForwardSupportBlindside: return "ForwardSupportBlindside";
        case TeamLineType::FullBack: return "FullBack";
        case TeamLineType::ScrumHalf: return "ScrumHalf";
        case TeamLineType::BackOpenside: return "BackOpenside";
        case TeamLineType::BackBlindside: return "BackBlindside";
        case TeamLineType::ForwardAndBackOpenside: return "ForwardAndBackOpenside";
        case TeamLineType::ForwardAndBackBlindside: return "ForwardAndBackBlindside";
    }
    return "Unknown";
}

// ---- [Zones]

Engine::Vector2 TeamLineZoneDefinition::GetLineDirection(const float angle) {
    // Takes degrees. Angle 0 points along +x and 90 along -y, so a growing angle swings the line
    // the same way a positive BackOffset moves it.
    const float a = angle * 0.017453292f;
    return {std::cos(a), -std::sin(a)};
}

void TeamLineZoneDefinition::GetBlendedLineDefinition(const std::vector<TeamLineZoneDefinition>& zones,
                                                      const Engine::Vector2 q, float& length, float& angle) {
    float spacing = 0.0f;
    float backOffset = 0.0f;
    GetBlendedLineDefinition(zones, q, length, angle, spacing, backOffset);
}

void TeamLineZoneDefinition::GetBlendedLineDefinition(const std::vector<TeamLineZoneDefinition>& zones,
                                                      const Engine::Vector2 q, float& length, float& angle,
                                                      float& spacingAdjustment) {
    float backOffset = 0.0f;
    GetBlendedLineDefinition(zones, q, length, angle, spacingAdjustment, backOffset);
}

void TeamLineZoneDefinition::GetBlendedLineDefinition(const std::vector<TeamLineZoneDefinition>& zones,
                                                      const Engine::Vector2 q, float& length, float& angle,
                                                      float& spacingAdjustment, float& backOffsetAdjustment) {
    // The outputs are cleared before the size test, so a table with too few zones yields zero
    // length, and from that no slots, instead of stale values.
    length = angle = spacingAdjustment = backOffsetAdjustment = 0.0f;
    if (zones.size() < static_cast<std::size_t>(kZoneCount)) return;

    // Both halves of the pitch share the columns, which stand at |x| of 0, 0.5 and 1; the arc line
    // mirrors its direction afterwards. The clamp stops short of 1 so that the column stays at
    // most 1 and has a neighbour. For x = -0.6, u is 0.6, the columns are 1 and 2, and s is 0.2.
    const float u = Engine::Mathf::Clamp(std::fabs(q.x), 0.0f, 0.9999f);
    const int a = static_cast<int>(std::floor(2.0f * u));
    const int b = std::min(a + 1, kXDivisionCount - 1);
    const float s = Engine::Mathf::InverseLerp(static_cast<float>(a) * 0.5f, static_cast<float>(a + 1) * 0.5f, u);

    // Maps y from -1..1 to 0..1, with rows standing every 0.25. For y = 0.2, v is 0.6, the rows
    // are 2 and 3, and t is 0.4.
    const float v = Engine::Mathf::Clamp((q.y + 1.0f) * 0.5f, 0.0f, 0.9999f);
    const int c = static_cast<int>(std::floor(4.0f * v));
    const int d = std::min(c + 1, kYDivisionCount - 1);
    const float t = Engine::Mathf::InverseLerp(static_cast<float>(c) * 0.25f, static_cast<float>(c + 1) * 0.25f, v);

    // Zones are stored row by row, in the order the asset lists them: row 2, column 1 is index 7.
    const auto zone = [&zones](const int row, const int column) -> const TeamLineZoneDefinition& {
        return zones[static_cast<std::size_t>(row * kXDivisionCount + column)];
    };
    // Blends across the columns within each of the two rows, then between the rows. The member
    // pointer lets every plain field use the same four zones and weights.
    const auto blend = [&](float TeamLineZoneDefinition::*field) {
        const float near = Engine::Mathf::Lerp(zone(c, a).*field, zone(c, b).*field, s);
        const float far = Engine::Mathf::Lerp(zone(d, a).*field, zone(d, b).*field, s);
        return Engine::Mathf::Lerp(near, far, t);
    };
    // Angles are blended apart from the other fields because they wrap: halfway between 350 and 10
    // must be 360, where a plain blend would give 180 and turn the line round.
    const float nearAngle = LerpZoneAngle(zone(c, a).Angle, zone(c, b).Angle, s);
    const float farAngle = LerpZoneAngle(zone(d, a).Angle, zone(d, b).Angle, s);

    length = blend(&TeamLineZoneDefinition::Length);
    angle = LerpZoneAngle(nearAngle, farAngle, t);
    spacingAdjustment = blend(&TeamLineZoneDefinition::SpacingAdjustment);
    backOffsetAdjustment = blend(&TeamLineZoneDefinition::BackOffsetAdjustment);
}

// ---- [Lines]

Engine::Vector2 TeamLine::InitialQuery() { return {kFarAway, kFarAway}; }

// Recomputes only when the position differs exactly from the last one. The infinite starting value
// differs from any finite query, so the first one always computes. A later change to Spacing or
// another input of the count has no effect until a different query arrives or the derived state is
// reset.
void TeamLine::SetQueryNormalisedPosition(const Engine::Vector2 value) {
    if (value.x == _queryNormalisedPosition.x && value.y == _queryNormalisedPosition.y) return;
    _queryNormalisedPosition = value;
    VirtualSlotCount = CalculateLineProperties(value);
}

// Putting the query back to infinity is what forces the next finite query to recompute; clearing
// the count alone would leave it at zero for a repeated position. Clearing the lists keeps their
// reserved capacity.
void TeamLine::ResetDerivedState() {
    VirtualSlotCount = 0;
    Slots.clear();
    AllocatedSlots.clear();
    _queryNormalisedPosition = InitialQuery();
}

void TeamLine::DrawDebug(const Engine::Vector2 root, const float heading) const {
    for (const FormationSlot* const slot : AllocatedSlots) {
        const Engine::Vector3 at = PitchExtensions::GetLocalPosition(slot->SlotPosition, heading, 0.1f);
        Engine::Debug::DrawSphere(at, 0.2f, Engine::Color::cyan);
    }
    // Both kinds of line here place their virtual slots on a straight segment, so joining the
    // first and last shows the whole line. These offsets need the root added, while SlotPosition
    // above is used as it stands.
    if (VirtualSlotCount > 1) {
        const Engine::Vector3 first = PitchExtensions::GetLocalPosition(root + GetVirtualSlotOffset(0), heading, 0.1f);
        const Engine::Vector3 last =
            PitchExtensions::GetLocalPosition(root + GetVirtualSlotOffset(VirtualSlotCount - 1), heading, 0.1f);
        Engine::Debug::DrawLine(first, last, Engine::Color::cyan);
    }
}

// Spreads the slots evenly over Length, centred on zero: a Length of 12 with 4 slots gives x of
// -6, -2, 2 and 6. A lone slot sits in the centre, which also avoids dividing by zero.
Engine::Vector2 TeamFrontLine::Offset(const int32_t slotIndex, const int32_t slotCount) const {
    const float x = slotCount == 1 ? 0.0f
                                   : Length * (static_cast<float>(slotIndex) / static_cast<float>(slotCount - 1) - 0.5f);
    return {x, -BackOffset};
}

Engine::Vector2 TeamFrontLine::GetVirtualSlotOffset(const int32_t slotIndex) const {
    return Offset(slotIndex, VirtualSlotCount);
}

// Uses the number of allocated slots, not virtual ones, so fewer players still cover the full
// Length: two of them stand at its ends.
Engine::Vector2 TeamFrontLine::GetSpacedSlotOffset(const int32_t slotIndex) const {
    return Offset(slotIndex, AllocatedSlotCount());
}

// The query plays no part, so the count is the same all over the pitch. The quotient counts slots,
// not gaps: Length 10 and Spacing 3 give 3 slots, which Offset then places 5 apart. A zero or
// negative Spacing gives none.
int32_t TeamFrontLine::CalculateLineProperties(Engine::Vector2) {
    if (Spacing < std::numeric_limits<float>::denorm_min()) return 0;
    return SlotCountOf(Length / Spacing);
}

std::string TeamFrontLine::ToString() const { return Engine::Format("Front Line: {0}", RugbyBase::ToString(LineType)); }

// Refreshes the blended values that every offset of this line reads, then returns the slot count
// that goes with them.
int32_t TeamArcLine::CalculateLineProperties(const Engine::Vector2 q) {
    TeamLineZoneDefinition::GetBlendedLineDefinition(LineZones, q, _length, _angle, _spacingAdjustment,
                                                     _backOffsetAdjustment);
    _direction = TeamLineZoneDefinition::GetLineDirection(_angle);
    // The zones were read by |x|, so the left half needs its direction flipped across the pitch.
    // Only x changes, so the line still falls back the same way.
    if (q.x < 0.0f) _direction.x = -_direction.x;
    // A zone's adjustment can shrink the spacing to nothing or below; such a line has no slots
    // there.
    const float spacing = Spacing + _spacingAdjustment;
    if (spacing <= 0.01f) return 0;
    // Most lines have a power of 1, whose root leaves the length as it is: the library's first
    // power of a float is the float itself, so the call is skipped.
    const float root = Power == 1.0f ? _length : std::pow(_length, 1.0f / Power);
    // The root allows for slots being placed by a power. With length 16, spacing 1 and Power 2 the
    // root is 4, giving 4 slots at distances 0, 1.8, 7.1 and 16 past StartRadius: close together
    // near the start, wider further out.
    return SlotCountOf(root / spacing);
}

// Parameter 0 lies at StartRadius and 1 at the far end of the blended length. The back offset is
// taken from y alone, whatever the line's direction.
Engine::Vector2 TeamArcLine::OffsetAtParameter(const float parameter) const {
    const float distance = StartRadius + parameter * _length;
    return _direction * distance - Engine::Vector2(0.0f, BackOffset + _backOffsetAdjustment);
}

Engine::Vector2 TeamArcLine::GetVirtualSlotOffset(const int32_t slotIndex) const {
    const int32_t n = VirtualSlotCount;
    const float p = n <= 1 ? 0.0f : std::pow(static_cast<float>(slotIndex) / static_cast<float>(n - 1), Power);
    return OffsetAtParameter(p);
}

// Keeps a few players around the middle of the line and widens as more join. Before the power is
// applied, one stands at 0.5, two at 0.25 and 0.65, three at 0, 0.4 and 0.8; from five on they
// span 0 to 1.
float TeamArcLine::SpacedParameter(const int32_t slotIndex, const int32_t slotCount) const {
    const float spread = static_cast<float>(slotCount - 1);
    const float first = Engine::Mathf::Clamp01(0.5f - 0.25f * spread);
    const float last = Engine::Mathf::Clamp01(0.5f + 0.15f * spread);
    const float f = slotCount > 1 ? Engine::Mathf::Lerp(first, last, static_cast<float>(slotIndex) / spread) : first;
    return std::pow(f, Power);
}

Engine::Vector2 TeamArcLine::GetSpacedSlotOffset(const int32_t slotIndex) const {
    const int32_t n = AllocatedSlotCount();
    // An index outside the allocated slots, or more slots than the table can hold, is worked out
    // directly, so the table is never read or written past its end.
    if (slotIndex < 0 || slotIndex >= n || n > kRememberedSpacedSlots) {
        return OffsetAtParameter(SpacedParameter(slotIndex, n));
    }
    const auto powerBits = std::bit_cast<uint32_t>(Power);
    // The remembered parameters depend only on the count and Power, so those two are the whole
    // key; length and direction are applied afterwards and may change freely. Power is compared by
    // its bits, so even a NaN matches itself. This const method writes the table, so threads must
    // not share a line here without locking.
    if (n != _spacedParametersCount || powerBits != _spacedParametersPowerBits) {
        for (int32_t i = 0; i < n; ++i) _spacedParameters[static_cast<std::size_t>(i)] = SpacedParameter(i, n);
        _spacedParametersCount = n;
        _spacedParametersPowerBits = powerBits;
    }
    return OffsetAtParameter(_spacedParameters[static_cast<std::size_t>(slotIndex)]);
}

std::string TeamArcLine::ToString() const { return Engine::Format("Arc Line: {0}", RugbyBase::ToString(LineType)); }

// ---- [Working lines]

FormationLines::FormationLines(std::shared_ptr<const TeamFormation> formation) : _source(std::move(formation)) {
    constexpr std::size_t kLineCapacity = 16;  // more than a side's players: filling never reallocates
    // The lines are copied, so the slots and queries of one working set never reach the shared
    // formation. A null formation simply gives no lines.
    if (_source && _source->FrontLine) _frontLine = *_source->FrontLine;
    if (_source) _supportLines = _source->SupportLines;
    // The list points into this object's own members, with the front line first if there is one.
    // The support lines must therefore not be added to or removed afterwards, and a plain
    // member-by-member copy of this object would still point into the old one.
    if (_frontLine) _all.push_back(&*_frontLine);
    for (TeamArcLine& line : _supportLines) _all.push_back(&line);
    for (TeamLine* const line : _all) {
        // The copies may carry a query and slots from the source, so each starts afresh. Capacity
        // is reserved here because copying a vector need not keep it.
        line->ResetDerivedState();
        line->Slots.reserve(kLineCapacity);
        line->AllocatedSlots.reserve(kLineCapacity);
    }
    // Both count lists run parallel to the list of lines, so IndexOf gives the place of a line's
    // count.
    CurrentSlotCounts.assign(_all.size(), 0);
    PreviousSlotCounts.assign(_all.size(), 0);
}

// Compares addresses, not contents: a line of the source formation gives -1 although its copy is
// in the list.
int32_t FormationLines::IndexOf(const TeamLine* const line) const {
    for (std::size_t i = 0; i < _all.size(); ++i) {
        if (_all[i] == line) return static_cast<int32_t>(i);
    }
    return -1;
}

// ---- [Slot cost]

bool TeamLineExtensions::IsInBreakdownState(const Player& player) {
    const Team* const team = player.Team.Get();
    const Match* const match = team ? team->Match.Get() : nullptr;
    // A player without a team, or a team without a match, counts as not in a breakdown.
    return match && MatchExtensions::IsBreakdownState(match->State());
}

// Looks the breakdown state up on every call. A caller pricing many slots can fetch it once and
// use an overload that takes it.
float TeamLineExtensions::GetSlotBaseCostForPlayer(const TeamLine& line, const Player& player, const int32_t slotIndex) {
    return GetSlotBaseCostForPlayer(line, player.PlayerPosition, player.PlayerSide, IsInBreakdownState(player),
                                    slotIndex);
}

namespace {

// The slot cost rules; offsetX gives the slot's virtual offset across the line, asked only for
// a player the line may take.
template <class OffsetX>
float SlotBaseCost(const TeamLine& line, const PlayerPosition::Position position,
                   const PlayerPosition::Side side, const bool breakdownState, const int32_t slotIndex,
                   const OffsetX offsetX) {
    using P = PlayerPosition::Position;
    using T = TeamLineType;
    const T type = line.LineType;
    if (!TeamLineTypeExtensions::IsPlayerValid(type, position)) return kFarAway;
    if (!IsKnownType(type)) return kFarAway;
    // During a breakdown the front line is closed to everyone, forwards included.
    if (type == T::ForwardFront && breakdownState) return kFarAway;

    // Slots nearer the root's x are cheaper: BackOpenside at an offset of 12 on either side costs
    // 5 + 6 = 11.
    const float cost = TeamLineTypeExtensions::GetBaseCost(type) + 0.5f * std::fabs(offsetX());
    // With no virtual slots this is -1, which matches no real slot index.
    const int32_t lastSlot = line.VirtualSlotCount - 1;
    const bool openside = type == T::BackOpenside || type == T::ForwardAndBackOpenside;
    const bool blindside = type == T::BackBlindside || type == T::ForwardAndBackBlindside;
    // A root exactly in the middle counts as left.
    const bool rootLeft = line.QueryNormalisedPosition().x <= 0.0f;

    switch (position) {
        case P::ScrumHalf:
            // Only slot 0 of this line is open. The scrum-half pays 0 and the fly-half 1, so the
            // scrum-half is the cheaper choice when both are candidates.
            if (type == T::ScrumHalf) return slotIndex == 0 ? 0.0f : kFarAway;
            return cost;
        case P::FlyHalf:
            if (type == T::ScrumHalf) return slotIndex == 0 ? 1.0f : kFarAway;
            return cost;
        case P::Wing: {
            // With the root on the left, the openside lines are wrong for a left wing and the
            // blindside lines for a right wing; with the root on the right it is the reverse. A
            // side that is neither left nor right is never wrong.
            const bool wrongWing = side == PlayerPosition::Side::Left    ? (rootLeft ? openside : blindside)
                                   : side == PlayerPosition::Side::Right ? (rootLeft ? blindside : openside)
                                                                         : false;
            // Tested before the last slot, so a wing on the wrong side gets no free place there:
            // the 11 above becomes 44. On the right side the last slot costs 0.
            if (wrongWing) return cost * 4.0f;
            return slotIndex == lastSlot ? 0.0f : cost;
        }
        case P::FullBack:
            // The last slot but one on the openside is nearly free, yet 0.1 still loses to the 0
            // of the last slot on the FullBack line. With a single slot the index sought is -1, so
            // nothing matches.
            if (type == T::BackOpenside && slotIndex == line.VirtualSlotCount - 2) return 0.1f;
            if (type == T::FullBack) return slotIndex == lastSlot ? 0.0f : kFarAway;
            return cost;
        default: return cost;
    }
}

}  // namespace

// The offset is fetched through a callback, so a line closed to the player costs no virtual call.
float TeamLineExtensions::GetSlotBaseCostForPlayer(const TeamLine& line, const PlayerPosition::Position position,
                                                   const PlayerPosition::Side side, const bool breakdownState,
                                                   const int32_t slotIndex) {
    return SlotBaseCost(line, position, side, breakdownState, slotIndex,
                        [&line, slotIndex] { return line.GetVirtualSlotOffset(slotIndex).x; });
}

// For callers that already hold the slot's virtual x offset. It must belong to this same slot and
// query, or the cost will differ from the overload above; its sign does not matter.
float TeamLineExtensions::GetSlotBaseCostForPlayer(const TeamLine& line, const PlayerPosition::Position position,
                                                   const PlayerPosition::Side side, const bool breakdownState,
                                                   const int32_t slotIndex, const float virtualOffsetX) {
    return SlotBaseCost(line, position, side, breakdownState, slotIndex,
                        [virtualOffsetX] { return virtualOffsetX; });
}

// ---- [Loader]

namespace {

void ReadLineType(const Engine::AssetReader& reader, TeamLine& line) {
    // The position of a name in this list becomes the enum's number, so the order must follow the
    // enum and new names must go in at the matching place.
    static const std::vector<std::string_view> kNames = {
        "ForwardFront", "ForwardSupportOpenside", "ForwardSupportBlindside", "FullBack", "ScrumHalf",
        "BackOpenside", "BackBlindside",          "ForwardAndBackOpenside",  "ForwardAndBackBlindside"};
    line.LineType = static_cast<TeamLineType>(reader.OneOf("LineType", kNames));
}

// Reports a negative value but still returns it, so reading carries on; the loader tests the
// outcome once at the end.
float NonNegative(const Engine::AssetReader& reader, const std::string_view field, const float fallback) {
    const float value = reader.Float(field, fallback);
    if (value < 0.0f) reader.Fail(field, "must not be negative");
    return value;
}

TeamFrontLine ReadFrontLine(const Engine::AssetReader& reader) {
    TeamFrontLine line;
    ReadLineType(reader, line);
    line.Length = NonNegative(reader, "Length", 0.0f);
    line.BackOffset = reader.Float("BackOffset", 0.0f);
    // Left out, this is 0, and a front line then loads but never has a slot.
    line.Spacing = reader.Float("Spacing", 0.0f);
    return line;
}

TeamArcLine ReadArcLine(const Engine::AssetReader& reader) {
    TeamArcLine line;
    ReadLineType(reader, line);
    line.BackOffset = reader.Float("BackOffset", 0.0f);
    line.StartRadius = reader.Float("StartRadius", 0.0f);
    line.Spacing = reader.Float("Spacing", 0.0f);
    line.Power = reader.Float("Power", 2.0f);
    // The slot count divides by Power, so zero cannot be allowed; written as a negated test, this
    // refuses NaN as well.
    if (!(line.Power > 0.0f)) reader.Fail("Power", "must be positive");
    const std::vector<Engine::AssetReader> zones = reader.Array("LineZones");
    // The blend finds zones by index alone and only checks for too few, so a longer table has to
    // be refused here.
    if (zones.size() != static_cast<std::size_t>(TeamLineZoneDefinition::kZoneCount)) {
        reader.Fail("LineZones", "must hold exactly 15 zones (3 columns x 5 rows, row by row)");
    }
    for (const Engine::AssetReader& zone : zones) {
        TeamLineZoneDefinition z;
        z.Length = NonNegative(zone, "Length", 0.0f);
        z.Angle = zone.Float("Angle", 0.0f);
        z.SpacingAdjustment = zone.Float("SpacingAdjustment", 0.0f);
        z.BackOffsetAdjustment = zone.Float("BackOffsetAdjustment", 0.0f);
        // Appending in array order is what makes the row-by-row lookup find the right zone.
        line.LineZones.push_back(z);
    }
    return line;
}

}  // namespace

void RegisterTeamFormationLoader() {
    Engine::Resources::RegisterLoader<TeamFormation>([](Engine::AssetReader& reader) -> std::optional<TeamFormation> {
        TeamFormation formation;
        // `[]` or `null` is no formation at all, never an empty one.
        if (!reader.IsObject()) {
            reader.Fail("", "must be an object with the formation's lines");
            return std::nullopt;
        }
        // An explicit null counts the same as leaving the front line out.
        if (reader.Has("FrontLine") && !reader.Json()["FrontLine"].is_null()) {
            formation.FrontLine = ReadFrontLine(reader.Object("FrontLine"));
        }
        for (const Engine::AssetReader& line : reader.OptionalArray("SupportLines")) {
            formation.SupportLines.push_back(ReadArcLine(line));
        }
        formation.Name = reader.String("Name", "");
        // Tested after every field has been read, so a formation with any reported fault is
        // dropped whole, not returned half filled.
        if (!reader.Ok()) return std::nullopt;
        return formation;
    });
}

}  // namespace RugbyBase
