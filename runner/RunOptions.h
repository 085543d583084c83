#pragma once
// Runner::RunOptions: what a headless run is asked to play, as rugby-match's options give it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/MatchData.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"

namespace Runner {

struct RunOptions {
    std::string Home = "1";
    std::string Away = "2";
    RugbyBase::MatchData::UserTeamSelection User = RugbyBase::MatchData::UserTeamSelection::Neither;
    RugbyBase::PlayerAssets::Difficulty Difficulty = RugbyBase::PlayerAssets::Difficulty::SemiPro;
    std::string Weather;
    std::string Stadium;
    bool Night = false;
    bool Knockout = false;  // normal time may not end level: extra time, then sudden death
    int32_t LengthSeconds = 180;
    int32_t StartMinute = 0;
    int32_t Seed = 1;
    bool Json = false;
    bool Events = false;  // with Json: the feed's stoppages, advantages and penalty options as records
    bool Timing = false;
    bool Help = false;
    bool CheckAssets = false;
    int32_t Matches = 0;  // 0: one match with its feed; N: a batch of N seeds from Seed
    int32_t Jobs = 0;     // parallel matches of a batch; 0: as many as the machine has cores
    std::string DevViewDir;
    int32_t DevViewEvery = 60;  // match seconds between pictures
    std::vector<std::string> Trace;  // SIDE:INDEX of players whose running tasks are printed
    std::string PerMatchDir;  // a batch writes each match's JSON document to DIR/seed-N.json
    std::string AssetDir;     // assets read from here instead of the project's folder
    std::string Outline;      // a tree asset to print as an outline instead of playing
    std::string Competition;  // a mode to play through instead of one match
    std::string Team;         // the user's team of the competition; empty: a random one
    std::string SummariseDir;  // a folder of --per-match documents to summarise instead of playing
    int32_t CareerSeasons = 0;  // a career of this many seasons instead of one match
    std::string SaveDir;        // the career's save folder
    int32_t CareerMatches = -1;  // real club matches a season; -1: all
    // A forked child that exits once its match is played: the world is left standing, as the
    // exit frees it at once; nothing the match writes comes after its teardown.
    bool ExitAfterMatch = false;
    // A career's sides, given whole in place of Home and Away.
    std::shared_ptr<const RugbyBase::TeamData> HomeRecord;
    std::shared_ptr<const RugbyBase::TeamData> AwayRecord;
};

}  // namespace Runner
