#pragma once
// InformationPopup: the about box with the game's version and the player's id, and the
// buttons of the platform's scores service. The about text is filled each time from the
// template it was authored with, so every opening shows the identifiers as they are then.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Text;
}

namespace Halyard {

class InformationPopup : public Engine::Component {
public:
    static constexpr const char* kMoreGamesAddress = "https://www.example.com/games";

    Engine::Ref<Engine::UI::Text> AboutText;
    Engine::Ref<Engine::GameObject> GooglePlayButton;
    Engine::Ref<Engine::GameObject> InfoButtons;
    Engine::Ref<Engine::GameObject> AboutWindow;

    // The about text with "{VersionNumber}" and "{PlayerID}" filled in.
    static std::string FillAboutText(std::string text, const std::string& version, const std::string& playerId);

    void UpdateAboutText();
    void UpdateGooglePlayButton();
    void LeaderboardsPressed();
    void AchievementsPressed();
    void OnGooglePlayButtonClick();

    void Awake() override;
    void OnEnable() override;
    void Update() override { UpdateGooglePlayButton(); }

private:
    std::string _aboutTemplate;
    bool _haveTemplate = false;
};

}  // namespace Halyard
