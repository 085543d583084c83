#pragma once
// Runner's child matches: one match played in a child process (the parent holds no world, so the
// child starts clean), its figures coming back as one JSON document.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runner/RunOptions.h"

namespace Runner {

struct Running {
    pid_t Pid;
    int Fd;
    int32_t Seed;
    std::string Output;
};

struct Finished {
    int32_t Seed;
    std::string Output;
    int Status;  // the child's exit status; 2 when its data or options were bad
};

// Starts the match of `seed` in a child process; nothing when the process cannot be made.
std::optional<Running> StartChild(const RunOptions& options, int32_t seed);
// Reads every running child to its end; the finished ones move to `done`.
void Collect(std::vector<Running>& running, std::vector<Finished>& done);

}  // namespace Runner
