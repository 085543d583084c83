// The game's answers to options and set-up choices it cannot play: status 2 and a message that
// names the option or the choice, before any window opens (so no display is needed).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Status stays -1 unless the command ran and exited by itself, so a failed launch cannot pass for
// the expected 2.
struct Outcome {
    int status = -1;
    std::string err;
};

// The arguments reach the shell unquoted, so "--user nobody" arrives as two words. The order of
// the redirections matters: stderr is pointed at the pipe before stdout is dropped. The other
// order would drop both and leave err empty.
Outcome Launch(const std::string& arguments) {
    // The display is taken away so a choice that slipped through fails to open the window
    // instead of playing a match.
    const std::string command = "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=none " + std::string(RUGBY_BINARY) +
                                " " + arguments + " 2>&1 >/dev/null";
    Outcome outcome;
    std::FILE* const pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) outcome.err += buffer;
    // The stream is read to its end first, then pclose waits for the command. It returns a raw
    // wait status, so the exit code has to be unpacked before it can be compared with 2.
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

TEST(Game, RefusesWhatItCannotPlay) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--user nobody", "--user must be none, home or away, not 'nobody'"},
        {"--difficulty hard", "--difficulty must be amateur, semipro or pro, not 'hard'"},
        {"--length 0", "--length must be a whole number from 1 to 86400, not '0'"},
        {"--seed 12x", "--seed must be a whole number"},
        {"--width 10", "--width must be a whole number from 64 to 8192"},
        {"--home", "option --home needs a value"},
        {"--home Nowhere", "unknown team 'Nowhere'"},
        {"--home 1 --away 1", "a side cannot play itself"},
        {"--weather Hail", "unknown weather profile 'Hail'"},
        {"--stadium Nowhere", "unknown stadium 'Nowhere'"},
        {"--interface fancy", "--interface must be game or plain, not 'fancy'"},
        {"--interface", "option --interface needs a value"},
        {"--touch-test", "--touch-test is for developers: give --developer too"},
        {"--test-menu", "--test-menu is for developers: give --developer too"},
        {"--dummy-game", "--dummy-game is for developers: give --developer too"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Launch(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        // A substring match allows a prefix or an ending: the --seed row passes whatever range
        // follows its text. Both checks are EXPECT, so one failing row does not hide the others.
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.arguments << ": " << outcome.err;
    }
}

TEST(Game, HelpListsTheSetUpOptions) {
    const std::string command = std::string(RUGBY_BINARY) + " --help";
    std::FILE* const pipe = popen(command.c_str(), "r");
    // Stops the test on null, since fgets below needs a stream.
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // The raw wait status is 0 only for a normal exit with code 0, so it needs no unpacking.
    EXPECT_EQ(pclose(pipe), 0);
    for (const char* option : {"--home", "--away", "--user", "--difficulty", "--weather", "--stadium", "--night", "--length",
                               "--seed", "--timing", "--interface", "--developer"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
}

}  // namespace
