#pragma once
// One competing team of a championship: its 30-player squad and its 30-slot
// line-up (slots 0..14 are the starting fifteen in roster-slot order). Stored
// inside every mode's saved progress: field names, order and types are fixed.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace Championship {

struct ChampionshipPlayer {
    int32_t PlayerId = 0;  // index in the team's roster
    float Fatigue = 0.0f;
    int32_t InjuredGamesCount = 0;
};

class ChampionshipTeam {
public:
    static constexpr int32_t kMaximumSquadSize = 30;

    int32_t TeamId = 0;
    std::array<ChampionshipPlayer, kMaximumSquadSize> Players{};
    std::array<int32_t, kMaximumSquadSize> Lineup{};

    virtual ~ChampionshipTeam() = default;
    virtual void ResetTeam(bool statsOnly = false);
    virtual void ResetPlayers();

    std::optional<ChampionshipPlayer> PlayerItemById(int32_t playerId) const;
    // Indices outside 0..29 are ignored.
    void LineupSwapByIndex(int32_t indexA, int32_t indexB);
    int32_t LineupPlayerIndexById(int32_t playerId) const;
    void SetNewLineup(std::span<const int32_t> lineup);
    void SetTeamID(int32_t team);
    int32_t GetTeamID() const { return TeamId; }
};

}  // namespace Championship
