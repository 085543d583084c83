#pragma once
// The match set-up screen: the two sides, the side the user plays, the difficulty, the length,
// the weather and day or night, each a row with buttons to step through its choices, and a
// "Play" button. It edits the choices it is given in place. The keyboard and a pad reach it
// too: up and down choose a row, left and right change it, Enter (the pad's South button) plays,
// and Escape (the pad's Back or East button) leaves it.
#include <cstdint>
#include <string>
#include <vector>

#include "assembly/MatchSetUp.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Text;
}

namespace Viewer {

class SetUpScreen {
public:
    // `teams` and `weathers` are the names offered (teams by id or name, as the choices hold them).
    SetUpScreen(RugbyBase::MatchSetUpChoices& choices, std::vector<std::string> teams, std::vector<std::string> weathers);
    ~SetUpScreen();
    SetUpScreen(const SetUpScreen&) = delete;
    SetUpScreen& operator=(const SetUpScreen&) = delete;

    bool Chosen() const { return chosen_; }
    // Left with the back key, without playing.
    bool Closed() const { return closed_; }
    // Steps row `row` by `step` (wrapping round its choices); rows as drawn from the top.
    void Step(int32_t row, int32_t step);
    void Play() { chosen_ = true; }
    std::string Shown(int32_t row) const;
    // A line under the title (the sound being off, say).
    void SetNotice(const std::string& text);

    static constexpr int32_t kRows = 7;

private:
    void Build();
    void Refresh();

    RugbyBase::MatchSetUpChoices& choices_;
    std::vector<std::string> teams_;
    std::vector<std::string> weathers_;
    // Held weakly: the scene the screen was built in may take its objects down first.
    Engine::Ref<Engine::GameObject> root_;
    Engine::Ref<Engine::GameObject> events_;
    Engine::UI::Text* values_[kRows] = {};
    Engine::UI::Text* notice_ = nullptr;
    bool chosen_ = false;
    bool closed_ = false;
};

}  // namespace Viewer
