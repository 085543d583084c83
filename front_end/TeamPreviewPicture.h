#pragma once
// TeamPreviewPicture: the 3D preview players on the front end's team cards. One rig of two
// dressed models stands out of sight under the front end; when a screen shows its teams, a camera
// draws the rig once into a picture, and each card's preview area shows its part of it (two
// teams: the home side's model on the home card, the away side's on the away card; one team: both
// models, in its home and away kits). Cards keep their pictures when the rig draws for another.
// The rig is made with the first picture asked for and goes with the front end's scene.
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "front_end/TeamSelect.h"

namespace Engine {
class Camera;
class RenderTexture;
}  // namespace Engine
namespace RugbyBase {
class TeamPreviewPlayers;
}

namespace Halyard {

class TeamPreviewPicture final : public Engine::Component {
public:
    // The picture's pixels for one card, twice the preview area's layout size.
    static constexpr int32_t kCardWidth = 560;
    static constexpr int32_t kCardHeight = 460;

    // Null until a screen asks for a picture (and again once the front end is gone).
    static TeamPreviewPicture* Instance();
    // Two teams (play now, live games): the home team's hooker on `home`, the away team's fly-half
    // on `away`, in the kits the clash rule gives them.
    static void ShowTeams(const ShownTeamWidgets& home, const RugbyBase::TeamData* homeTeam, const ShownTeamWidgets& away,
                          const RugbyBase::TeamData* awayTeam);
    // The same, each side in the kit chosen for it (kit select): `homeAway`, `awayAway` pick a
    // side's away kit.
    static void ShowTeamsInKits(const ShownTeamWidgets& home, const RugbyBase::TeamData* homeTeam, bool homeAway,
                                const ShownTeamWidgets& away, const RugbyBase::TeamData* awayTeam, bool awayAway);
    // One team in both its kits (tournament team select, the hub).
    static void ShowTeam(const ShownTeamWidgets& card, const RugbyBase::TeamData* team);

    void Update() override;
    void OnDestroy() override;

    // Pictures drawn so far (a new one for each change of teams).
    int32_t PicturesDrawn() const { return _drawn; }

private:
    static TeamPreviewPicture* Create();
    void Request(const ShownTeamWidgets* home, const ShownTeamWidgets* away, bool single);
    void AfterRender();

    Engine::Ref<RugbyBase::TeamPreviewPlayers> _rig;
    Engine::Ref<Engine::GameObject> _forward, _back;
    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<Engine::RenderTexture> _target;
    Engine::Ref<Engine::UI::Image> _homeImage, _awayImage;
    bool _single = false;
    bool _waiting = false;
    bool _switchOff = false;
    int32_t _drawn = 0;
};

}  // namespace Halyard
