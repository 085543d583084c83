/*
 * Turns the active championship's won, lost and drawn counts and its biggest results into texts
 * and ring fills, for a small panel and a full-screen menu. The Create functions build the widgets
 * once, with empty texts, and leave references to them in the component. The populate methods
 * later find the championship, take its History and write it through those references, so nothing
 * shows until one of them has run. Both screens share ShowStatistics and HistoryShares::Of, which
 * keeps their numbers and rings alike. Only PlayNow and Career supply a history here.
 */
#include "front_end/HistoryScreens.h"

#include "career/Career.h"
#include "championship/ChampionshipManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "front_end/FrontEndWidgets.h"
#include "localisation/Localisation.h"
#include "modes/PlayNow.h"
#include "modes/RugbyChampionshipData.h"
#include "players/TeamData.h"
#include "saves/History.h"
#include "shell/ShellWidgets.h"
#include "team_badges/TeamBadges.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

using Engine::UI::Image;
using Engine::UI::Text;
using Engine::UI::TextAnchor;

using FrontEndWidgets::SetFill;
using FrontEndWidgets::SetText;
using FrontEndWidgets::Show;

using FrontEndWidgets::Term;

// Fills one statistics block, whichever screen owns it. Most parameters are references to a Text,
// so the compiler does not notice two of them exchanged; keep calls in exactly this order.
void ShowStatistics(const int32_t won, const int32_t lost, const int32_t drawn, const Engine::Ref<Image>& wonRadial,
                    const Engine::Ref<Image>& lostRadial, const Engine::Ref<Text>& gamesPlayed, const Engine::Ref<Text>& wonText,
                    const Engine::Ref<Text>& lostText, const Engine::Ref<Text>& drawnText, const Engine::Ref<Text>& wonPercent,
                    const Engine::Ref<Text>& lostPercent, const Engine::Ref<Text>& drawnPercent) {
    SetText(gamesPlayed, std::to_string(won + lost + drawn));
    SetText(wonText, std::to_string(won));
    SetText(lostText, std::to_string(lost));
    SetText(drawnText, std::to_string(drawn));
    // The shares come from the same three counts as the texts, so rings, percentages and numbers
    // agree.
    const HistoryShares shares = HistoryShares::Of(won, lost, drawn);
    SetFill(wonRadial, shares.WonFill);
    SetFill(lostRadial, shares.LostFill);
    SetText(wonPercent, shares.WonPercent);
    SetText(lostPercent, shares.LostPercent);
    SetText(drawnPercent, shares.DrawnPercent);
}

// The opponent of a biggest result: its badge and name, with the score `first - second`.
void ShowRecordScore(const History::RecordScore& record, const int32_t first, const int32_t second, const Engine::Ref<Image>& badge,
                const Engine::Ref<Text>& name, const Engine::Ref<Text>& score) {
    const auto team = Championship::ChampionshipManager::GetTeamDataById(record.opponentTeamId);
    // An unknown id gives no team: the badge then keeps its picture, and the name is the one the
    // manager gives for the id.
    if (team) RugbyBase::TeamBadges::SetBadgeImage(*team, badge.Get());
    SetText(name, team ? RugbyBase::TeamDataExtensions::GetFullTeamName(*team) : Championship::ChampionshipManager::GetTeamName(record.opponentTeamId));
    // The caller chooses which score comes first, as wins and losses are shown in opposite orders.
    SetText(score, Engine::Format("{0} - {1}", first, second));
}

}  // namespace

// Computes ring fills and percentages. With 5 won, 3 lost and 2 drawn, WonFill is 0.5, LostFill
// 0.8 and the texts are 50%, 30% and 20%.
HistoryShares HistoryShares::Of(const int32_t won, const int32_t lost, const int32_t drawn) {
    HistoryShares shares;
    const int32_t games = won + lost + drawn;
    // No games returns the default shares and avoids dividing by zero.
    if (games <= 0) return shares;
    shares.WonFill = static_cast<float>(won) / static_cast<float>(games);
    // The lost fill includes the won share, because the won ring lies over the lost one and covers
    // its beginning. In the example above the lost colour is seen only from 0.5 to 0.8, and the
    // rest shows the draws.
    shares.LostFill = shares.WonFill + static_cast<float>(lost) / static_cast<float>(games);
    // Whole-number division rounds down, so the three percentages can add up to less than 100: one
    // game of each kind gives 33% three times.
    shares.WonPercent = Engine::Format("{0}%", won * 100 / games);
    shares.LostPercent = Engine::Format("{0}%", lost * 100 / games);
    shares.DrawnPercent = Engine::Format("{0}%", drawn * 100 / games);
    return shares;
}

// ---- [Preview]

void HistoryPanel::PopulateStats(const int32_t gamesPlayed, const int32_t won, const int32_t lost, const int32_t drawn) {
    ShowStatistics(won, lost, drawn, WonRadial, LostRadial, GamesPlayed, Won, Lost, Drawn, WonPercent, LostPercent, DrawnPercent);
    // Written after ShowStatistics, which has just put the sum of the three counts there, so the
    // caller's number is the one that stays.
    SetText(GamesPlayed, std::to_string(gamesPlayed));
}

// Without a championship, or in a mode other than the two tried here, the panel keeps what it
// shows. In one of those modes without a history yet it shows zeros.
void HistoryPanel::PopulateInfo() {
    Championship::IChampionship* const championship = FrontEndWidgets::ActiveChampionship();
    std::shared_ptr<const History> history;
    // A dynamic cast of null gives null, so a missing championship needs no check of its own and
    // ends in the last branch.
    if (const auto* const playNow = dynamic_cast<const ::PlayNow*>(championship)) {
        history = playNow->SaveData.History;
    } else if (const auto* const career = dynamic_cast<const Career*>(championship)) {
        history = career->GetHistory();
    } else {
        return;
    }
    if (!history) {
        PopulateStats(0, 0, 0, 0);
        return;
    }
    PopulateStats(history->Won + history->Lost + history->Drawn, history->Won, history->Lost, history->Drawn);
}

// ---- [Full screen]

void HistoryFullScreen::ShowHistory(HistoryView& view, const History& history) {
    // Only switches boxes on and never off, so Populate has to hide the view's four result boxes
    // before this is called.
    ShowStatistics(history.Won, history.Lost, history.Drawn, view.WonRadial, view.LostRadial, view.GamesPlayed, view.Won, view.Lost,
                   view.Drawn, view.WonPercent, view.LostPercent, view.DrawnPercent);
    SetText(view.TotalPoints, std::to_string(history.PointsFor));
    // With no games played the records are not read at all; both boxes say there is none yet.
    if (history.Played() <= 0) {
        Show(view.NoBiggestWin, true);
        Show(view.NoBiggestLoss, true);
        return;
    }
    const History::RecordScore* const win = history.BiggestWin.get();
    // A record can exist without an opponent, marked by the id -1, and is treated like a missing
    // one.
    if (!win || win->opponentTeamId == -1) {
        Show(view.NoBiggestWin, true);
    } else {
        Show(view.BiggestWin, true);
        ShowRecordScore(*win, win->yourScore, win->theirScore, view.BiggestWinTeamBadge, view.BiggestWinTeamName, view.BiggestWinScore);
    }
    const History::RecordScore* const loss = history.BiggestLoss.get();
    if (!loss || loss->opponentTeamId == -1) {
        Show(view.NoBiggestLoss, true);
    } else {
        Show(view.BiggestLoss, true);
        // The scores are passed the other way round than for the win, so the larger number leads
        // in both boxes: a 10 to 25 defeat reads "25 - 10".
        ShowRecordScore(*loss, loss->theirScore, loss->yourScore, view.BiggestLossTeamBadge, view.BiggestLossTeamName, view.BiggestLossScore);
    }
}

// Hides everything, then shows the one view that fits the active championship. Without a
// championship the screen is left as it was; in a mode that is neither PlayNow nor Career both
// views stay hidden and the title is not changed.
void HistoryFullScreen::Populate() {
    Championship::IChampionship* const championship = FrontEndWidgets::ActiveChampionship();
    if (!championship) return;
    // Clears the result of an earlier call. Otherwise a box shown for the last history would stay
    // visible beside its "none yet" twin.
    for (HistoryView* const view : {&PlayNow, &AutumnInternational}) {
        Show(view->View, false);
        Show(view->BiggestWin, false);
        Show(view->NoBiggestWin, false);
        Show(view->BiggestLoss, false);
        Show(view->NoBiggestLoss, false);
    }
    // The leading :: is needed, because inside this class PlayNow names the view member and not
    // the mode.
    if (const auto* const playNow = dynamic_cast<const ::PlayNow*>(championship)) {
        Show(PlayNow.View, true);
        SetText(GameModeTitle, championship->GetDisplayName());
        // A missing history is replaced by an empty one. Either way the expression makes a
        // temporary, which lives until ShowHistory has returned.
        ShowHistory(PlayNow, playNow->SaveData.History ? *playNow->SaveData.History : History());
        return;
    }
    const auto* const career = dynamic_cast<const Career*>(championship);
    if (!career) return;
    Show(AutumnInternational.View, true);
    const std::shared_ptr<History> kept = career->GetHistory();
    // A copy, so the lines below need not ask again whether the career has a history.
    const History history = kept ? *kept : History();
    const RugbyChampionshipData* const current = career->GetCurrentChampionshipDefinition();
    // Without a current championship the part after the dash is empty.
    SetText(GameModeTitle, Engine::Format("{0} - {1}", championship->GetDisplayName(), current ? current->GetDisplayName() : std::string()));
    const auto team = career->GetTeamData(history.LastPlayedTeamId);
    // The sprite is set directly and not through one of the shared setters, so the reference is
    // checked here. Passing null for an unknown team removes the badge of an earlier call.
    if (Image* const badge = AutumnInternational.TeamBadge.Get()) badge->SetSprite(team ? RugbyBase::TeamBadges::BadgePicture(*team) : nullptr);
    SetText(AutumnInternational.TeamName, team ? RugbyBase::TeamDataExtensions::GetFullTeamName(*team) : std::string());
    ShowHistory(AutumnInternational, history);
}

// ---- [Screens]

namespace {

using FrontEndWidgets::TextRef;

using FrontEndWidgets::Ring;

// Used for both the rings and the key squares beside the rows, so the key matches the rings.
const Engine::Color kWonColour{0.15f, 0.6f, 0.25f, 1.0f};
const Engine::Color kLostColour{0.7f, 0.18f, 0.15f, 1.0f};
const Engine::Color kDrawnColour{0.45f, 0.45f, 0.45f, 1.0f};

// The statistics block: the rings (the draws' colour behind the lost and won rings), then one
// line each for won, lost and drawn with their shares, and the games played.
void StatisticsBlock(Engine::GameObject* const parent, const float x, const float y, HistoryView& view) {
    // The three lie in the same place with the same size, and the order of creation puts won on
    // top of lost and lost on top of drawn. The drawn panel stays full, so no reference to it is
    // kept.
    Widgets::Panel(parent, "Drawn ring", x - 150.0f, y, 170.0f, 170.0f, kDrawnColour);
    view.LostRadial = Ring(parent, "Lost ring", x - 150.0f, y, 170.0f, kLostColour);
    view.WonRadial = Ring(parent, "Won ring", x - 150.0f, y, 170.0f, kWonColour);
    // The four arrays go together by index: 0 won, 1 lost, 2 drawn. A change of order has to be
    // made in all of them.
    const char* const terms[3] = {"FrontEnd/HistoryWon", "FrontEnd/HistoryLost", "FrontEnd/HistoryDrawn"};
    Engine::Ref<Text>* const counts[3] = {&view.Won, &view.Lost, &view.Drawn};
    Engine::Ref<Text>* const shares[3] = {&view.WonPercent, &view.LostPercent, &view.DrawnPercent};
    const Engine::Color colours[3] = {kWonColour, kLostColour, kDrawnColour};
    for (int32_t i = 0; i < 3; ++i) {
        // Rows are 40 apart, at y + 60, y + 20 and y - 20. The games played line follows at y -
        // 60, the next step down.
        const float rowY = y + 60.0f - 40.0f * static_cast<float>(i);
        Widgets::Panel(parent, "Key", x + 10.0f, rowY, 18.0f, 18.0f, colours[i]);
        Widgets::Label(parent, "Name", x + 100.0f, rowY, 140.0f, Term(terms[i]), 20, TextAnchor::MiddleLeft);
        *counts[i] = TextRef(Widgets::Label(parent, "Count", x + 200.0f, rowY, 60.0f, "", 20, TextAnchor::MiddleRight));
        *shares[i] = TextRef(Widgets::Label(parent, "Share", x + 270.0f, rowY, 70.0f, "", 20, TextAnchor::MiddleRight));
    }
    Widgets::Label(parent, "Played", x + 100.0f, y - 60.0f, 140.0f, Term("FrontEnd/HistoryPlayed"), 20, TextAnchor::MiddleLeft);
    view.GamesPlayed = TextRef(Widgets::Label(parent, "Games played", x + 200.0f, y - 60.0f, 60.0f, "", 20, TextAnchor::MiddleRight));
}

// A biggest result's box: a heading, the opponent's badge, name and the score; its "none yet"
// twin in the same place.
void ResultBox(Engine::GameObject* const parent, const char* const heading, const float x, const float y, Engine::Ref<Engine::GameObject>& shown,
               Engine::Ref<Engine::GameObject>& none, Engine::Ref<Image>& badge, Engine::Ref<Text>& name, Engine::Ref<Text>& score) {
    // The heading does two jobs: it names the object and is the key of the term shown in it.
    Engine::GameObject* const frame = Widgets::Panel(parent, heading, x, y, 520.0f, 120.0f, Engine::Color(0.02f, 0.08f, 0.05f, 0.9f));
    Widgets::Label(frame, "Heading", 0.0f, 40.0f, 500.0f, Term(heading), 20, TextAnchor::MiddleLeft);
    // Badge, name and score hang under one object, so a single Show call switches the whole
    // result.
    Engine::GameObject* const result = Widgets::Box(frame, "Result", 0.0f, -15.0f, 500.0f, 80.0f)->GetGameObject();
    badge = Engine::Ref<Image>(Widgets::Panel(result, "Badge", -210.0f, 0.0f, 64.0f, 64.0f, Engine::Color::white)->GetComponent<Image>());
    name = TextRef(Widgets::Label(result, "Team", -20.0f, 0.0f, 300.0f, "", 22, TextAnchor::MiddleLeft));
    score = TextRef(Widgets::Label(result, "Score", 190.0f, 0.0f, 120.0f, "", 24, TextAnchor::MiddleRight));
    shown = Engine::Ref<Engine::GameObject>(result);
    // Placed under the frame and not under the result, so it can be seen while the result is
    // hidden.
    none = Engine::Ref<Engine::GameObject>(
        Widgets::Label(frame, "None yet", 0.0f, -15.0f, 500.0f, Term("FrontEnd/HistoryNoneYet"), 20, TextAnchor::MiddleCenter)->GetGameObject());
}

// Without `withTeam` the view's team badge and name references stay empty; Populate writes those
// two only for the autumn internationals view.
void BuildView(Engine::GameObject* const parent, const char* const name, HistoryView& view, const bool withTeam) {
    Engine::GameObject* const root = Widgets::Box(parent, name, 0.0f, 0.0f, 1280.0f, 650.0f)->GetGameObject();
    view.View = Engine::Ref<Engine::GameObject>(root);
    if (withTeam) {
        view.TeamBadge = Engine::Ref<Image>(Widgets::Panel(root, "Team badge", -560.0f, 210.0f, 60.0f, 60.0f, Engine::Color::white)->GetComponent<Image>());
        view.TeamName = TextRef(Widgets::Label(root, "Team name", -300.0f, 210.0f, 420.0f, "", 22, TextAnchor::MiddleLeft));
    }
    // The statistics go to the left half and the two result boxes, one above the other, to the
    // right.
    StatisticsBlock(root, -330.0f, 40.0f, view);
    Widgets::Label(root, "Points", -230.0f, -110.0f, 200.0f, Term("FrontEnd/HistoryPoints"), 20, TextAnchor::MiddleLeft);
    view.TotalPoints = TextRef(Widgets::Label(root, "Total points", -70.0f, -110.0f, 60.0f, "", 20, TextAnchor::MiddleRight));
    ResultBox(root, "FrontEnd/HistoryBiggestWin", 300.0f, 110.0f, view.BiggestWin, view.NoBiggestWin, view.BiggestWinTeamBadge,
              view.BiggestWinTeamName, view.BiggestWinScore);
    ResultBox(root, "FrontEnd/HistoryBiggestLoss", 300.0f, -40.0f, view.BiggestLoss, view.NoBiggestLoss, view.BiggestLossTeamBadge,
              view.BiggestLossTeamName, view.BiggestLossScore);
}

}  // namespace

// The panel has the same statistics block as the full screen, but keeps its references in its own
// fields.
HistoryPanel* CreateHistoryPanel(Engine::GameObject* const parent, const float x, const float y) {
    Engine::GameObject* const root = Widgets::Box(parent, "History panel", x, y, 660.0f, 200.0f)->GetGameObject();
    HistoryPanel* const panel = root->AddComponent<HistoryPanel>();
    // Only a carrier: StatisticsBlock fills a HistoryView, and the references are copied out of it
    // below. The view itself ends with this function.
    HistoryView view;
    StatisticsBlock(root, -80.0f, 0.0f, view);
    panel->WonRadial = view.WonRadial;
    panel->LostRadial = view.LostRadial;
    panel->GamesPlayed = view.GamesPlayed;
    panel->Won = view.Won;
    panel->Lost = view.Lost;
    panel->Drawn = view.Drawn;
    panel->WonPercent = view.WonPercent;
    panel->LostPercent = view.LostPercent;
    panel->DrawnPercent = view.DrawnPercent;
    return panel;
}

// Builds the menu without data. The component's Populate has to run once there is a championship
// to show.
Engine::GameObject* CreateHistoryMenu(Engine::GameObject* const parent) {
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, "History menu");
    HistoryFullScreen* const screen = root->AddComponent<HistoryFullScreen>();
    screen->GameModeTitle = TextRef(Widgets::Label(root, "Title", 0.0f, 280.0f, 900.0f, "", 30, TextAnchor::MiddleCenter));
    // Both views take the same place on the screen, which works because Populate shows at most one
    // of them.
    BuildView(root, "Play now", screen->PlayNow, false);
    BuildView(root, "Autumn internationals", screen->AutumnInternational, true);
    Widgets::Button(root, "Back", -450.0f, -270.0f, 200.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener([] {
        FrontEndWidgets::NavigateBack();
    });
    // Switched off last, after the widgets are in place, so the menu is not seen until it is
    // activated.
    root->SetActive(false);
    return root;
}

}  // namespace Halyard
