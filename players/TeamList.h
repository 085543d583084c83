#pragma once
// TeamList: an authored list of team records searched by id; team id 999 means none.
#include <cstdint>
#include <memory>
#include <vector>

#include "players/TeamData.h"

namespace RugbyBase {

class TeamList {
public:
    static constexpr int32_t kNoTeamId = 999;

    std::vector<std::shared_ptr<TeamData>> Teams;

    // The first team (list order) with that id; none when no record has it.
    std::shared_ptr<TeamData> FindTeamById(int32_t teamId) const;
    // Removes empty entries, walking from the last to the first.
    void Clean();
};

}  // namespace RugbyBase
