/*
 * Builds the popup as a grid of team buttons, each carrying its team's id to SelectTeam, which
 * saves the choice, redraws the main menu and closes the popup. The creator of the popup sets
 * Navigation and MainMenu afterwards; without them the choice is still saved.
 */
#include "shell/FavouriteTeam.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "localisation/Localisation.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellSettings.h"
#include "shell/ShellWidgets.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

void FavouriteTeam::SelectTeam(const int32_t teamId) {
    // Stored before the menu is shown again below, since the menu reads the favourite at that
    // point.
    SettingsData::Instance().FavouriteTeamId = teamId;
    SaveSettings();
    if (Engine::GameObject* const menu = MainMenu.Get(); menu && menu->ActiveInHierarchy()) {
        // Shown again, so it draws from the new favourite.
        menu->SetActive(false);
        menu->SetActive(true);
    }
    // With navigation set, closing goes through it; otherwise the popup just hides itself.
    if (MenuNavigation* const navigation = Navigation.Get()) {
        navigation->PopupNavigateBack(true);
    } else {
        GetGameObject()->SetActive(false);
    }
}

FavouriteTeam* CreateFavouriteTeamPopup(Engine::GameObject* const parent) {
    Engine::GameObject* const root =
        Widgets::Panel(parent, "Favourite team popup", 0.0f, 0.0f, 760.0f, 520.0f, Engine::Color(0.03f, 0.1f, 0.06f, 0.97f));
    root->SetTag("Popup");
    FavouriteTeam* const picker = root->AddComponent<FavouriteTeam>();
    Widgets::Label(root, "Title", 0.0f, 220.0f, 700.0f, Engine::Localisation::GetTranslationOrKey("Shell/FavouriteTeam"), 28,
                   Engine::UI::TextAnchor::MiddleCenter);
    if (const auto list = RugbyBase::PlayerAssets::LoadTeamList("teams/TeamList")) {
        constexpr int kColumns = 3;
        constexpr int kRows = 7;
        int index = 0;
        for (const std::shared_ptr<RugbyBase::TeamData>& team : list->Teams) {
            // The grid holds 21 teams and later ones get no button. A null entry is skipped
            // without using up a cell.
            if (!team || index >= kColumns * kRows) continue;
            // Fills row by row: index 4 is column 1 of row 1, at x 0 and y 104.
            const float x = -240.0f + 240.0f * static_cast<float>(index % kColumns);
            const float y = 160.0f - 56.0f * static_cast<float>(index / kColumns);
            const int32_t id = team->TeamId;
            Widgets::Button(root, "Team", x, y, 228.0f, 46.0f, team->FullTeamName, 18)->OnClick.AddListener([picker, id] {
                picker->SelectTeam(id);
            });
            ++index;
        }
    }
    root->SetActive(false);
    return picker;
}

}  // namespace Halyard
