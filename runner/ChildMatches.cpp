// Matches played in child processes: each starts from a clean process and hands its figures back
// through a pipe as one JSON document.
#include "runner/ChildMatches.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assembly/MatchTemplates.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "localisation/Localisation.h"
#include "players/PlayerAssets.h"
#include "runner/HangGuard.h"
#include "runner/Runner.h"

namespace Runner {

namespace {

// Reads what every match reads in a world of its own, once, before the first child: the children
// inherit the process's parsed documents (found by their very text, so a child still reads its
// own files) in place of each parsing them again. The world goes before any child starts; a file
// that does not load is each child's to report, so nothing is logged here.
void ParseTheMatchDocumentsOnce(const RunOptions& options) {
    static bool parsed = false;
    // A batch of one (a part of a batch spread over machines) has no second child to gain.
    if (parsed || options.Matches == 1) return;
    parsed = true;
    Engine::World world;
    const Engine::WorldScope scope(world);
    const Engine::LogCapture quiet;
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    RugbyBase::MatchTemplates::RegisterMatchAssembly();
    std::vector<std::shared_ptr<const void>> held;
    (void)RugbyBase::MatchTemplates::CheckAssets(&held);
    RugbyBase::PlayerAssets::Register();
    (void)RugbyBase::PlayerAssets::LoadTeamList("teams/TeamList");
    (void)Engine::Localisation::Languages();
}

}  // namespace

// Starts one match of the batch in a child process (the parent holds no world, only the
// documents parsed once above, so the child starts clean); it writes its figures as one JSON
// document to the pipe.
std::optional<Running> StartChild(const RunOptions& options, const int32_t seed) {
    ParseTheMatchDocumentsOnce(options);
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        // The match's own log stays out of the batch's report; failures come back as figures.
        if (std::FILE* const quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
        RunOptions one = options;
        one.Seed = seed;
        one.ExitAfterMatch = true;  // _exit below, before any static or leak check runs
        HangGuard::Arm(fds[1], nlohmann::ordered_json({{"seed", seed}, {"error", HungMessage()}}).dump());
        nlohmann::ordered_json figures;
        const std::string documentPath = options.PerMatchDir + "/seed-" + std::to_string(seed) + ".json";
        std::FILE* const document = options.PerMatchDir.empty() ? nullptr : std::fopen(documentPath.c_str(), "w");
        int code = 0;
        if (!options.PerMatchDir.empty() && !document) {
            figures = {{"seed", seed}, {"error", "--per-match: " + documentPath + ": " + std::strerror(errno)}};
            code = 2;
        } else {
            code = PlayMatch(one, &figures, document);
            if (document && (std::ferror(document) || std::fclose(document) != 0) && code != 2) {
                figures = {{"seed", seed}, {"error", "--per-match: " + documentPath + ": could not be written"}};
                code = 2;
            }
        }
        if (figures.is_null()) figures = {{"seed", seed}, {"error", "the match could not be played"}};
        const std::string text = figures.dump();
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        close(fds[1]);
        _exit(code);
    }
    close(fds[1]);
    return Running{pid, fds[0], seed, std::string()};
}

// Reads every running child to its end; the finished ones move to `done`.
void Collect(std::vector<Running>& running, std::vector<Finished>& done) {
    std::vector<pollfd> polls;
    for (const Running& child : running) polls.push_back({child.Fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) return;
    for (size_t i = polls.size(); i-- > 0;) {
        if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        const ssize_t n = read(running[i].Fd, buffer, sizeof(buffer));
        if (n > 0) {
            running[i].Output.append(buffer, static_cast<size_t>(n));
            continue;
        }
        close(running[i].Fd);
        int status = 0;
        waitpid(running[i].Pid, &status, 0);
        done.push_back({running[i].Seed, std::move(running[i].Output), WIFEXITED(status) ? WEXITSTATUS(status) : 3});
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Runner
