#pragma once
// The running record of the modes that keep a match history in place of a table (play now and
// the career's international match series): the full history menu, with the results, their
// shares as rings, the points scored and the biggest win and loss, and the hub's small preview.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class History;

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Halyard {

// What the statistics block shows for won, lost and drawn counts: the won ring's fill, the
// lost ring's (the won share plus the lost share, so the rest of the ring is the draws) and
// the three percentages ("-" without games).
struct HistoryShares {
    float WonFill = 1.0f;
    float LostFill = 0.0f;
    std::string WonPercent = "-", LostPercent = "-", DrawnPercent = "-";

    static HistoryShares Of(int32_t won, int32_t lost, int32_t drawn);
};

class HistoryPanel final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> WonRadial, LostRadial;
    Engine::Ref<Engine::UI::Text> GamesPlayed, Won, Lost, Drawn, WonPercent, LostPercent, DrawnPercent;

    void PopulateInfo();
    void PopulateStats(int32_t gamesPlayed, int32_t won, int32_t lost, int32_t drawn);
};

// One mode's view of the full history menu.
struct HistoryView {
    Engine::Ref<Engine::GameObject> View;
    Engine::Ref<Engine::GameObject> BiggestWin, NoBiggestWin, BiggestLoss, NoBiggestLoss;
    Engine::Ref<Engine::UI::Image> TeamBadge;  // the side last played for (the career's view only)
    Engine::Ref<Engine::UI::Text> TeamName;
    Engine::Ref<Engine::UI::Image> WonRadial, LostRadial;
    Engine::Ref<Engine::UI::Text> Won, Lost, Drawn, WonPercent, LostPercent, DrawnPercent, GamesPlayed, TotalPoints;
    Engine::Ref<Engine::UI::Image> BiggestWinTeamBadge;
    Engine::Ref<Engine::UI::Text> BiggestWinTeamName, BiggestWinScore;
    Engine::Ref<Engine::UI::Image> BiggestLossTeamBadge;
    Engine::Ref<Engine::UI::Text> BiggestLossTeamName, BiggestLossScore;
};

class HistoryFullScreen final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> GameModeTitle;
    HistoryView PlayNow, AutumnInternational;

    void OnEnable() override { Populate(); }
    void Populate();

    // Fills a view from a history: the statistics block and the biggest win and loss.
    static void ShowHistory(HistoryView& view, const History& history);
};

HistoryPanel* CreateHistoryPanel(Engine::GameObject* parent, float x, float y);
Engine::GameObject* CreateHistoryMenu(Engine::GameObject* parent);

}  // namespace Halyard
