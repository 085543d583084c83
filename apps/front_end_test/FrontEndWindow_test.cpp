// The game's front end in the window, under Xvfb with Mesa's software renderer, driven by a
// recorded input stream (rugby --input): the first run's favourite team, the home menu, and the
// Six Nations' team select. Each screen is checked where its widgets stand; RUGBY_SCREENSHOT_DIR
// keeps the pictures to look at.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A click at (x, y) from the window's top left, at `ms` of the run.
void Click(nlohmann::json& events, const int ms, const float x, const float y) {
    const float up = static_cast<float>(kHeight) - y;
    events.push_back({{"Time", ms}, {"Type", "MouseMove"}, {"Code", 0}, {"X", x}, {"Y", up}});
    events.push_back({{"Time", ms + 20}, {"Type", "MouseDown"}, {"Code", 0}, {"X", x}, {"Y", up}});
    events.push_back({{"Time", ms + 80}, {"Type", "MouseUp"}, {"Code", 0}, {"X", x}, {"Y", up}});
}

struct Picture {
    std::vector<unsigned char> Pixels;
    bool Ok() const { return Pixels.size() == static_cast<size_t>(kWidth * kHeight * 3); }
    // The average colour of a 9x9 block round (x, y) from the top left.
    std::array<int, 3> At(const int x, const int y) const {
        std::array<int, 3> sum{};
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const size_t i = (static_cast<size_t>(y + dy) * kWidth + static_cast<size_t>(x + dx)) * 3;
                for (size_t c = 0; c < 3; ++c) sum[c] += Pixels[i + c];
            }
        }
        for (int& c : sum) c /= 81;
        return sum;
    }
};

class FrontEndWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test starts Xvfb)";
        folder = fs::temp_directory_path() / ("front-end-window-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
    // Runs the game on a fresh save folder with the stream and gives frame `frame`.
    Picture Run(const nlohmann::json& events, const int frame, const std::string& name) {
        const fs::path script = folder / "input.json";
        std::ofstream(script) << nlohmann::json{{"Events", events}}.dump();
        const fs::path shot = folder / (name + ".png");
        fs::remove_all(folder / "data");
        // The window system's libraries keep allocations the game's frames cannot name, so a
        // sanitizer build checks the game's own code for leaks in the unit tests, not here.
        const std::string command = "HOME=" + (folder / "data").string() + " XDG_DATA_HOME=" + (folder / "data").string() +
                                    " ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" LIBGL_ALWAYS_SOFTWARE=1 " + RUGBY_BINARY + " --mute --input " + script.string() +
                                    " --screenshot " + shot.string() + " --frames " + std::to_string(frame) + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        Picture picture;
        int w = 0, h = 0, n = 0;
        unsigned char* const data = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
        if (data && w == kWidth && h == kHeight) picture.Pixels.assign(data, data + static_cast<size_t>(kWidth * kHeight * 3));
        stbi_image_free(data);
        if (const char* const keep = std::getenv("RUGBY_SCREENSHOT_DIR")) {
            std::error_code ignored;
            fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing, ignored);
        }
        return picture;
    }
    fs::path folder;
};

// The shell's button green, lit or not.
bool IsButton(const std::array<int, 3>& c) { return c[1] > 80 && c[1] > c[0] + 30 && c[1] > c[2] + 30; }
bool IsDark(const std::array<int, 3>& c) { return c[0] < 40 && c[1] < 50 && c[2] < 40; }
bool IsRed(const std::array<int, 3>& c) { return c[0] > 120 && c[0] > 2 * c[1] && c[0] > 2 * c[2]; }

TEST_F(FrontEndWindowTest, TheHomeMenuLeadsToTheTournamentsTeamSelect) {
    nlohmann::json events = nlohmann::json::array();
    // Each click is repeated: a slow start-up (a sanitizer build) may not show its screen in time,
    // and a repeat lands where nothing answers once the screen has gone.
    for (const int ms : {800, 1400, 2000}) Click(events, ms, 400, 200);  // England, the favourite team
    const Picture home = Run(events, 150, "home_menu");
    ASSERT_TRUE(home.Ok());
    EXPECT_TRUE(IsButton(home.At(55, 240))) << "the Six Nations button";
    EXPECT_TRUE(IsButton(home.At(380, 530))) << "play now's Play button";
    EXPECT_TRUE(IsButton(home.At(505, 645))) << "the match of your choice";
    EXPECT_FALSE(IsButton(home.At(640, 360))) << "the favourite team popup is gone";

    for (const int ms : {2600, 3400}) Click(events, ms, 175, 235);  // Six Nations
    const Picture select = Run(events, 400, "team_select");
    ASSERT_TRUE(select.Ok());
    EXPECT_TRUE(IsButton(select.At(985, 630))) << "Continue";
    EXPECT_TRUE(IsButton(select.At(430, 270))) << "the team bar's arrow";
    EXPECT_FALSE(IsDark(select.At(785, 375))) << "the badge slot shows the team's colour";
    EXPECT_FALSE(IsButton(select.At(55, 240))) << "the home menu is hidden";
    // The preview players: England's forward in the home kit beside the back in the red away shirt.
    EXPECT_FALSE(IsDark(select.At(515, 400))) << "the forward model";
    EXPECT_TRUE(IsRed(select.At(625, 400))) << "the back model in the away shirt";
    EXPECT_TRUE(IsDark(select.At(570, 480))) << "nothing drawn between the two";
}

}  // namespace
