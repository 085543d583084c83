#pragma once
// The active competition as lists: the fixture list with its round headers, the league table
// (whole, or a window of rows around the user's team), a chooser among table layouts by the
// league's size, the knockout bracket and the World Cup's knockout-stage banner. Each one
// rebuilds itself from the active championship when enabled and never changes it; rows are
// copies of a template row placed under a parent.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIBehaviour.h"

namespace Championship {
class Fixture;
class IChampionship;
class LeagueTeam;
}  // namespace Championship
namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Halyard {

class FixtureRow final : public Engine::Component, public Engine::UI::ICopyable {
public:
    const Championship::Fixture* rowData = nullptr;
    Engine::Ref<Engine::UI::Text> HomeTeam, HomeScore, Versus, AwayScore, AwayTeam;
    Engine::Color HighlightColour{1.0f, 0.85f, 0.2f, 1.0f};

    // `yourTeamId` marks the user's side of an unplayed fixture.
    void SetRowData(const Championship::Fixture& fixture, int32_t yourTeamId);

    Engine::Component* CopyTo(Engine::GameObject& target) const override;
    void RemapReferences(const Engine::UI::CopyMap& map) override;
};

class HeaderRow final : public Engine::Component, public Engine::UI::ICopyable {
public:
    Engine::Ref<Engine::UI::Text> HeaderText;

    void SetRowData(const std::string& text);

    Engine::Component* CopyTo(Engine::GameObject& target) const override;
    void RemapReferences(const Engine::UI::CopyMap& map) override;
};

class FixtureTable final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> GameModeTitle;
    Engine::Ref<Engine::GameObject> TableParent, RowTemplate, HeaderTemplate;
    float RowHeight = 30.0f;  // rows stack downwards from the parent's top
    float VisibleHeight = 520.0f;  // the list is moved so the focused row sits in the middle

    void OnEnable() override { PopulateTable(); }
    void Update() override;
    void PopulateTable();
    void ClearTable();

    int32_t RowCount() const { return rowCount_; }

private:
    int32_t _selectedLeague = 0;
    Engine::Ref<Engine::UI::RectTransform> _focusRow;
    int32_t rowCount_ = 0;
    float scrollOrigin_ = 0.0f;
    bool scrollOriginKept_ = false;
};

class StandingsRow final : public Engine::Component, public Engine::UI::ICopyable {
public:
    const Championship::LeagueTeam* rowData = nullptr;
    Engine::Ref<Engine::UI::Text> Position, TeamName, Played, Won, Drawn, Lost;
    Engine::Ref<Engine::UI::Text> For, Against, Diff, Bonus;  // a layout may leave these out
    Engine::Ref<Engine::UI::Text> Points;
    // The row's background: the user's row takes the highlight colour.
    Engine::Ref<Engine::UI::Image> Background;
    Engine::Color HighlightColour{0.55f, 0.42f, 0.05f, 0.95f};

    void SetRowData(const Championship::LeagueTeam& leagueTeam, int32_t yourTeamId);

    Engine::Component* CopyTo(Engine::GameObject& target) const override;
    void RemapReferences(const Engine::UI::CopyMap& map) override;
};

class StandingsTable final : public Engine::Component {
public:
    struct Window {
        int32_t First = 0;
        int32_t Count = 0;
        bool operator==(const Window&) const = default;
    };

    int32_t MaximumRows = 0;  // 0: every row
    Engine::Ref<Engine::GameObject> TableParent, RowTemplate;
    Engine::Ref<Engine::UI::Text> Title, ScreenTitle;
    Engine::Ref<Engine::GameObject> DisplayParent;  // TableParent when unassigned
    float RowHeight = 34.0f;

    void OnEnable() override { PopulateTable(); }
    void PopulateTable();
    void ClearTable();
    void SetVisible(bool visible);
    Engine::GameObject* GetDisplayParent() const;
    bool IsVisible() const { return _isVisible; }

    // The rows shown of a league of `rowCount` rows: with a limit below the row count, an odd
    // number of rows centred on the user's (0-based) position and kept inside the table, or
    // the first `maximumRows` when the user is not in it (`yourPosition` negative).
    static Window RowWindow(int32_t rowCount, int32_t maximumRows, int32_t yourPosition);

private:
    int32_t _selectedLeague = 0;
    bool _isVisible = true;
};

class StandingsTableSelector final : public Engine::Component {
public:
    std::vector<Engine::Ref<StandingsTable>> StandingsTables;

    void OnEnable() override { SelectTable(); }
    void SelectTable();

    // Index of the layout for a league of `rowCount` rows among layouts of these limits (0 =
    // unlimited; a negative entry stands for an unassigned table): the smallest limited layout
    // that holds every row, else an unlimited one; -1 when none fits.
    static int32_t ChooseLayout(const std::vector<int32_t>& maximumRows, int32_t rowCount);
};

class KnockoutTree final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> GameModeTitle;
    // Entries 2k and 2k+1: the home and away side of the k-th knockout fixture.
    std::vector<Engine::Ref<Engine::UI::Text>> TeamNames, Scores;

    void OnEnable() override { PopulateTree(); }
    void PopulateTree();
    void PopulateTree(Championship::IChampionship& championship);
};

class HUBKnockoutMessage final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> InKnockoutStage, OutOfKnockoutStage;
    Engine::Ref<Engine::UI::Text> Stage;

    void OnEnable() override;

private:
    static constexpr const char* _knockoutTerms[3] = {"HUB/WCStage_QuaterFinal", "HUB/WCStage_SemiFinal", "HUB/WCStage_Final"};
};

// The full-screen menus of the tables, hidden until the hub navigates to them.
struct StandingsMenus {
    Engine::GameObject* LeagueTableMenu = nullptr;  // the table (its layouts) and the fixture list
    Engine::GameObject* KnockoutTreeMenu = nullptr;
};
StandingsMenus CreateStandingsMenus(Engine::GameObject* parent);
// The hub's previews: the table's rows around the user's team, and the World Cup's stage.
Engine::GameObject* CreateTablePreview(Engine::GameObject* parent, int32_t maximumRows);
Engine::GameObject* CreateKnockoutPreview(Engine::GameObject* parent);

}  // namespace Halyard
