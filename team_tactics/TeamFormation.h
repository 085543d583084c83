#pragma once
// Formations: where a side's players stand relative to the formation root.
//
// Sections: [Line types] [Zones] [Slots] [Lines] [Formation asset] [Working lines] [Slot cost]
//
// A formation is authored data (assets/formations/) made of one straight front line and any
// number of support lines shaped as power-curve arcs. A line offers virtual slots (how many
// depends on the root's normalised pitch position) and, once players are on it, spreads them
// over spaced slots (which depend only on how many it holds). Arc lines blend their length,
// angle, spacing and depth from a 3 x 5 zone grid at the root's normalised position.
//
// The asset itself is shared and never written. Each formation controller works on its own
// copy of the lines (FormationLines), so sides that use one asset never overwrite each
// other's slots. All positions are team-relative metres: x across, y toward the side's attack.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "players/PlayerPosition.h"

namespace RugbyBase {

class Player;
class TeamLine;

// ---- [Line types]

enum class TeamLineType : int32_t {
    ForwardFront = 0,
    ForwardSupportOpenside = 1,
    ForwardSupportBlindside = 2,
    FullBack = 3,
    ScrumHalf = 4,
    BackOpenside = 5,
    BackBlindside = 6,
    ForwardAndBackOpenside = 7,
    ForwardAndBackBlindside = 8,
};

struct TeamLineTypeExtensions {
    static bool IsPlayerValid(TeamLineType type, PlayerPosition::Position position);
    static bool IsPlayerValid(TeamLineType type, const Player& player);
    static float GetBaseCost(TeamLineType type);
    static bool IsSimilar(TeamLineType teamLineType, TeamLineType otherTeamLineType);
};

const char* ToString(TeamLineType type);

// ---- [Zones]

struct TeamLineZoneDefinition {
    static constexpr int32_t kXDivisionCount = 3;
    static constexpr int32_t kYDivisionCount = 5;
    static constexpr int32_t kZoneCount = kXDivisionCount * kYDivisionCount;

    float Length = 0.0f;                // metres
    float Angle = 0.0f;                 // degrees
    float SpacingAdjustment = 0.0f;     // metres
    float BackOffsetAdjustment = 0.0f;  // metres

    Engine::Vector2 LineDirection() const { return GetLineDirection(Angle); }
    Engine::Vector2 LineVector() const { return LineDirection() * Length; }

    static Engine::Vector2 GetLineDirection(float angle);
    // Bilinear blend of the zone grid at a normalised position; every output is 0 when the
    // grid has fewer than 15 zones.
    static void GetBlendedLineDefinition(const std::vector<TeamLineZoneDefinition>& zones,
                                         Engine::Vector2 normalisedPosition, float& length, float& angle);
    static void GetBlendedLineDefinition(const std::vector<TeamLineZoneDefinition>& zones,
                                         Engine::Vector2 normalisedPosition, float& length, float& angle,
                                         float& spacingAdjustment);
    static void GetBlendedLineDefinition(const std::vector<TeamLineZoneDefinition>& zones,
                                         Engine::Vector2 normalisedPosition, float& length, float& angle,
                                         float& spacingAdjustment, float& backOffsetAdjustment);
};

// ---- [Slots]

// One slot of a line, pooled by the formation controller and shared by reference with the lines.
struct FormationSlot {
    TeamLine* Line = nullptr;
    int32_t VirtualSlotIndex = 0;
    int32_t SpacedSlotIndex = 0;
    Engine::Vector2 SlotPosition;  // virtual when built, spaced once players are repositioned
    float VirtualOffsetX = 0.0f;   // the virtual offset across the line, worked out when built
    Engine::Ref<RugbyBase::Player> Player;
};

// ---- [Lines]

class TeamLine {
public:
    TeamLineType LineType = TeamLineType::ForwardFront;
    int32_t VirtualSlotCount = 0;  // written only by SetQueryNormalisedPosition
    std::vector<FormationSlot*> Slots;
    std::vector<FormationSlot*> AllocatedSlots;

    virtual ~TeamLine() = default;

    Engine::Vector2 QueryNormalisedPosition() const { return _queryNormalisedPosition; }
    // A value that differs in either component recomputes the line; an equal one does nothing.
    void SetQueryNormalisedPosition(Engine::Vector2 value);
    int32_t AllocatedSlotCount() const { return static_cast<int32_t>(AllocatedSlots.size()); }

    virtual Engine::Vector2 GetVirtualSlotOffset(int32_t slotIndex) const = 0;
    virtual Engine::Vector2 GetSpacedSlotOffset(int32_t slotIndex) const = 0;
    virtual int32_t CalculateLineProperties(Engine::Vector2 normalisedPosition) = 0;
    // Cyan line and occupied-slot markers around the adjusted root; no effect on play.
    virtual void DrawDebug(Engine::Vector2 root, float heading) const;
    virtual std::string ToString() const = 0;

    // Back to the state of a line never used: no slots, query position at +infinity.
    void ResetDerivedState();

protected:
    TeamLine() = default;
    TeamLine(const TeamLine&) = default;
    TeamLine& operator=(const TeamLine&) = default;

private:
    Engine::Vector2 _queryNormalisedPosition = InitialQuery();
    static Engine::Vector2 InitialQuery();
};

class TeamFrontLine final : public TeamLine {
public:
    float Length = 0.0f;
    float BackOffset = 0.0f;
    float Spacing = 0.0f;

    TeamFrontLine() = default;
    TeamFrontLine(const TeamFrontLine&) = default;
    TeamFrontLine& operator=(const TeamFrontLine&) = default;

    Engine::Vector2 GetVirtualSlotOffset(int32_t slotIndex) const override;
    Engine::Vector2 GetSpacedSlotOffset(int32_t slotIndex) const override;
    int32_t CalculateLineProperties(Engine::Vector2 normalisedPosition) override;
    std::string ToString() const override;

private:
    Engine::Vector2 Offset(int32_t slotIndex, int32_t slotCount) const;
};

class TeamArcLine final : public TeamLine {
public:
    std::vector<TeamLineZoneDefinition> LineZones;
    float BackOffset = 0.0f;
    float StartRadius = 0.0f;
    float Spacing = 0.0f;
    float Power = 2.0f;

    TeamArcLine() = default;
    TeamArcLine(const TeamArcLine&) = default;
    TeamArcLine& operator=(const TeamArcLine&) = default;

    Engine::Vector2 GetVirtualSlotOffset(int32_t slotIndex) const override;
    Engine::Vector2 GetSpacedSlotOffset(int32_t slotIndex) const override;
    int32_t CalculateLineProperties(Engine::Vector2 normalisedPosition) override;
    std::string ToString() const override;

    // Derived by CalculateLineProperties.
    float BlendedLength() const { return _length; }
    float BlendedAngle() const { return _angle; }
    float BlendedSpacingAdjustment() const { return _spacingAdjustment; }
    float BlendedBackOffsetAdjustment() const { return _backOffsetAdjustment; }
    Engine::Vector2 Direction() const { return _direction; }

private:
    // Most slots whose spaced parameters are remembered; a larger index is computed each time.
    static constexpr int32_t kRememberedSpacedSlots = 16;

    Engine::Vector2 OffsetAtParameter(float parameter) const;
    float SpacedParameter(int32_t slotIndex, int32_t slotCount) const;

    float _length = 0.0f;
    float _angle = 0.0f;
    float _spacingAdjustment = 0.0f;
    float _backOffsetAdjustment = 0.0f;
    Engine::Vector2 _direction{1.0f, 0.0f};
    // The spaced parameters (a pow each) depend only on the slot, the slot count and Power:
    // remembered for the count and Power they were computed with.
    mutable std::array<float, kRememberedSpacedSlots> _spacedParameters{};
    mutable int32_t _spacedParametersCount = -1;
    mutable uint32_t _spacedParametersPowerBits = 0;
};

// ---- [Formation asset]

// Loaded by name from assets/formations/ ("formations/OpenPlayAttack").
class TeamFormation {
public:
    std::optional<TeamFrontLine> FrontLine;
    std::vector<TeamArcLine> SupportLines;
    std::string Name;  // the asset name it was loaded under
};

// ---- [Working lines]

// A controller's own copy of a formation's lines, with their derived state.
class FormationLines {
public:
    explicit FormationLines(std::shared_ptr<const TeamFormation> formation);
    FormationLines(const FormationLines&) = delete;
    FormationLines& operator=(const FormationLines&) = delete;

    const std::shared_ptr<const TeamFormation>& Source() const { return _source; }
    TeamFrontLine* FrontLine() { return _frontLine ? &*_frontLine : nullptr; }
    std::vector<TeamArcLine>& SupportLines() { return _supportLines; }
    // The front line (when present) followed by the support lines in order.
    const std::vector<TeamLine*>& AllLines() const { return _all; }
    // The index of a line in AllLines, or -1.
    int32_t IndexOf(const TeamLine* line) const;

    // The controller's slot counts per line, by AllLines index: the current ones (cleared at
    // every rebuild) and the previous ones (kept for the controller's life, 0 = never seen).
    std::vector<int32_t> CurrentSlotCounts;
    std::vector<int32_t> PreviousSlotCounts;

private:
    std::shared_ptr<const TeamFormation> _source;
    std::optional<TeamFrontLine> _frontLine;
    std::vector<TeamArcLine> _supportLines;
    std::vector<TeamLine*> _all;
};

// ---- [Slot cost]

struct TeamLineExtensions {
    // +infinity: the player may not take the slot. The line's query position must be set.
    static float GetSlotBaseCostForPlayer(const TeamLine& line, const Player& player, int32_t slotIndex);
    // The same rules from the player's facts (position, side, whether the match is in a breakdown).
    static float GetSlotBaseCostForPlayer(const TeamLine& line, PlayerPosition::Position position,
                                          PlayerPosition::Side side, bool breakdownState, int32_t slotIndex);
    // The same again with the slot's virtual offset across the line already worked out (a rebuild
    // prices every slot for every player, and the offset depends on the slot alone).
    static float GetSlotBaseCostForPlayer(const TeamLine& line, PlayerPosition::Position position,
                                          PlayerPosition::Side side, bool breakdownState, int32_t slotIndex,
                                          float virtualOffsetX);
    // Whether the player's match is in a breakdown state (the fact the rules read).
    static bool IsInBreakdownState(const Player& player);
};

// Registers the formation asset loader with Engine::Resources (done by InstallTeamTactics).
void RegisterTeamFormationLoader();

}  // namespace RugbyBase
