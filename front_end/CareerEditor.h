#pragma once
// The career player editor: the person creates or changes the career player (first and last
// name, position, nationality, head, hair style and colour, beard, skin tone, wrist and leg
// straps) with a 3D preview wearing his national team's home kit.
//
// Sections: [Editor] [Positions] [Appearance] [Extras] [Confirm popup] [Player button]
// [Preview] [Building]
//
// Every edit goes straight into the career's editable copy of the player (Career::GetEditPlayer)
// and then refreshes the preview. The copy is made afresh on every forward or direct entry and
// kept when the screen comes back from a popup or a screen opened from it; the runner applies
// it on confirm and drops it on cancel. Whoever opens the editor says what confirm and cancel
// lead to (CareerEditPlayer::Open): the runner's career edit, or a new career's creation.
// On confirm the snapshot camera takes the avatar picture ("avatar.png"); the player button
// shows it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "front_end/SwipeButton.h"
#include "players/PlayerData.h"
#include "players/PlayerPosition.h"

class CareerPlayer;
class RugbyChampionshipData;
class Career;

namespace Engine {
class Camera;
class GameObject;
class RenderTexture;
namespace UI {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine
namespace RugbyBase {
class PlayerAvatar;
class SnapshotCameraController;
class SnapshotPhotographer;
class TeamData;
}  // namespace RugbyBase

namespace Halyard {

class CustomPlayer;
class MenuNavigation;
class TournamentRunner;
class EditPlayerAppearanceTab;
class EditPlayerExtrasTab;
class PositionSelector;
class CareerEditConfirmPopup;
class CareerPlayerPreview;

namespace CareerScreens {
// The active championship as a career, or null.
Career* ActiveCareer();
}  // namespace CareerScreens
using CareerScreens::ActiveCareer;

// ---- [Editor]
class CareerEditPlayer final : public Engine::Component {
public:
    Engine::Ref<TournamentRunner> Runner;
    Engine::Ref<Engine::UI::InputField> FirstName, LastName;
    Engine::Ref<Engine::UI::Button> NationalityButton;
    Engine::Ref<Engine::UI::Image> Flag;
    Engine::Ref<Engine::UI::Text> Nationality;
    Engine::Ref<PositionSelector> PositionPicker;
    Engine::Ref<CareerPlayerPreview> PlayerViewer;
    Engine::Ref<EditPlayerAppearanceTab> AppearanceEditor;
    Engine::Ref<EditPlayerExtrasTab> AccessoriesEditor;
    Engine::Ref<CareerEditConfirmPopup> ConfirmPopup;
    // The screen the nationality button opens (the nationality choice); none: it opens nothing.
    Engine::Ref<Engine::GameObject> NationalitySelect;

    // The editor's one screen, once built.
    static CareerEditPlayer* Instance();
    // Opens the editor (forwards: a fresh copy of the active career's player) for a new or an
    // existing player. `onConfirm` runs when the person confirms the popup, after the avatar
    // picture is asked for; `onCancel` on cancel or the back key, after the copy is dropped.
    // False when no career is active or the editor is not built.
    static bool Open(std::function<void()> onConfirm, std::function<void()> onCancel);

    void Populate(bool reset);
    // The change callback of the three parts: the preview follows the copy.
    void RefreshPlayerAppearance();
    void OnCancel();
    // The cancel button and the back key: OnCancel, then what the opener asked for on cancel.
    void OnCancelClicked();
    // The confirm button: shows the summary popup.
    void OnConfirmClicked();
    // The popup's confirm: the avatar picture, then the opener's confirm.
    void OnConfirmed();
    void OnFirstNameChanged(const std::string& newName);
    void OnLastNameChanged(const std::string& newName);
    void OnNationalityClicked();

    const std::shared_ptr<CareerPlayer>& EditedPlayer() const { return _editedPlayer; }

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<CareerPlayer> _editedPlayer;
    // The gamer name when the editor was entered: a cancel puts it back.
    std::optional<std::optional<std::string>> _gamerNameBefore;
    std::function<void()> _onConfirm, _onCancel;
};

// ---- [Positions]
class PositionSelector final : public Engine::Component {
public:
    struct PositionInfo {
        Engine::Ref<Engine::UI::Toggle> Button;
        RugbyBase::PlayerPosition::Position Position = RugbyBase::PlayerPosition::Position::Prop;
        RugbyBase::PlayerPosition::Side Side = RugbyBase::PlayerPosition::Side::Middle;
    };

    Engine::Ref<Engine::UI::Toggle> ForwardsTab, BacksTab;
    std::vector<PositionInfo> Positions;  // by roster slot 0-14

    void SetEditPlayer(const std::shared_ptr<CareerPlayer>& player);
    void SetCallback(std::function<void()> callback) { _changedCallback = std::move(callback); }
    void SetSelectedPositionIndex(int32_t index);
    void OnPositionSelected(Engine::UI::Toggle* button);
    int32_t SelectedIndex() const { return _index; }
    // Shows the forwards' toggles (slots 0-7) or the backs' (8-14).
    void ShowTab(bool forwards);

private:

    int32_t _index = 0;
    std::shared_ptr<CareerPlayer> _player;
    std::function<void()> _changedCallback;
};

// ---- [Appearance]
class EditPlayerAppearanceTab final : public Engine::Component, public ISwipeableButton {
public:
    using PlayerData = RugbyBase::PlayerData;
    struct HeadVariety {
        std::string NameKey;
        PlayerData::ModelGroup HeadType = PlayerData::ModelGroup::WhiteOrAsian;
        int32_t HeadIndex = 0;
        PlayerData::Accessory Accessory = PlayerData::Accessory::None;
    };

    Engine::Ref<Engine::GameObject> HeadSelector, HairSelector, BeardSelector;
    std::vector<Engine::Ref<Engine::UI::Toggle>> SkinColours;
    std::vector<Engine::Ref<Engine::UI::Toggle>> HairColours;
    std::vector<HeadVariety> HeadVarieties;
    std::vector<std::string> HairNameKeys;  // the last style is not worn with headgear
    std::vector<std::string> BeardNameKeys;

    static constexpr PlayerData::Accessory kHeadMask = PlayerData::Accessory::ScrumCap | PlayerData::Accessory::Headband;
    static constexpr std::array<int32_t, 4> kHairColoursHead0 = {3, 1, 2, 0};
    static constexpr std::array<int32_t, 4> kHairColoursHead1 = {0, 1, 0, 1};
    static constexpr std::array<int32_t, 4> kHairColourRemap0To1 = {1, 1, 1, 0};
    static constexpr std::array<int32_t, 4> kHairColourRemap1To0 = {3, 1, 2, 3};

    // The game's head choices, hair styles and beards, with their terms.
    void UseAuthoredChoices();

    void SetEditPlayer(const std::shared_ptr<CareerPlayer>& player) { _player = player; }
    void SetCallback(std::function<void()> callback) { _changedCallback = std::move(callback); }
    // Shows the player's look; writes nothing.
    void Populate();
    void SetHead(const PlayerData& data);
    void SetSkinTone(int32_t index);
    void SetHairStyle(int32_t index);
    void SetHairColour(int32_t value, PlayerData::ModelGroup faceType);
    void SetBeardStyle(PlayerData::FacialHairType beard);

    void SwipeObjectLeft(Engine::GameObject* button) override;
    void SwipeObjectRight(Engine::GameObject* button) override;
    void CycleHeads(int32_t amount);
    void CycleHairStyles(int32_t amount);
    void CycleBeards(int32_t amount);
    void OnTogglePressed(Engine::UI::Toggle* button);

    int32_t CurrentHead() const { return _currentHead; }

private:
    void ShowLabel(const Engine::Ref<Engine::GameObject>& selector, const std::string& term) const;
    void Changed() const;

    std::shared_ptr<CareerPlayer> _player;
    std::function<void()> _changedCallback;
    int32_t _currentHead = 0;
};

// ---- [Extras]
class EditPlayerExtrasTab final : public Engine::Component {
public:
    using Accessory = RugbyBase::PlayerData::Accessory;
    std::vector<Engine::Ref<Engine::UI::Toggle>> ArmsButtons;
    std::vector<Engine::Ref<Engine::UI::Toggle>> LegsButtons;

    static constexpr Accessory kArmsMask = Accessory::WristStrapLeft | Accessory::WristStrapRight;
    static constexpr std::array<Accessory, 4> kArmsValues = {Accessory::None, Accessory::WristStrapRight, Accessory::WristStrapLeft,
                                                             Accessory::WristStrapLeft | Accessory::WristStrapRight};
    static constexpr Accessory kLegsMask = Accessory::LegStrapLeft | Accessory::LegStrapRight;
    static constexpr std::array<Accessory, 4> kLegsValues = {Accessory::None, Accessory::LegStrapRight, Accessory::LegStrapLeft,
                                                             Accessory::LegStrapLeft | Accessory::LegStrapRight};

    void SetEditPlayer(const std::shared_ptr<CareerPlayer>& player) { _player = player; }
    void SetCallback(std::function<void()> callback) { _changedCallback = std::move(callback); }
    void Populate();
    void OnTogglePressed(Engine::UI::Toggle* button);

private:
    std::shared_ptr<CareerPlayer> _player;
    std::function<void()> _changedCallback;
};

// ---- [Confirm popup]
class CareerEditConfirmPopup final : public Engine::Component {
public:
    static constexpr std::array<const char*, 15> kPositionNames = {
        "PlayerPositions/Prop_1",      "PlayerPositions/Hooker_2",    "PlayerPositions/Prop_3",     "PlayerPositions/Lock_4",
        "PlayerPositions/Lock_5",      "PlayerPositions/Flanker_6",   "PlayerPositions/Flanker_7",  "PlayerPositions/Number8",
        "PlayerPositions/SrumHalf_9",  "PlayerPositions/FlyHalf_10",  "PlayerPositions/LeftWing_11", "PlayerPositions/Centre_12",
        "PlayerPositions/Centre_13",   "PlayerPositions/RightWing_14", "PlayerPositions/Fullback_15"};

    Engine::Ref<Engine::UI::Text> PlayerName, ShirtNumber, PositionName, TeamName;
    Engine::Ref<Engine::UI::Image> Flag;

    // The position's text: the slot's term translated, else the position's own name.
    static std::string PositionText(RugbyBase::PlayerPosition::Position position, RugbyBase::PlayerPosition::Side side);

    void Populate();
    void OnEnable() override { Populate(); }
};

// ---- [Player button]
class EditPlayerButton final : public Engine::Component {
public:
    static constexpr int32_t kNumberOfStars = 5;
    Engine::Ref<Engine::GameObject> CreatePanel, EditPanel, ImagePanel;
    Engine::Ref<RugbyBase::PlayerAvatar> PlayerImage;
    Engine::Ref<Engine::UI::Image> AvatarPicture;  // shows PlayerImage's picture
    Engine::Ref<Engine::UI::Text> NameText, LevelText;
    Engine::Ref<Engine::UI::Image> StarBar;

    void SetPlayer(const CareerPlayer* player, bool isNew, const RugbyChampionshipData* championshipDef);
    // Shows the avatar's picture; `reload` reads the stored file again (after a new snapshot).
    void RefreshPicture(bool reload = false);
};

// ---- [Preview]
// The editor's 3D player: a CustomPlayer standing out of sight, drawn into a picture once per
// change, and the snapshot camera that takes the avatar picture of his head.
class CareerPlayerPreview final : public Engine::Component {
public:
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 560;
    static constexpr int32_t kAvatarSize = 256;

    Engine::Ref<Engine::UI::Image> Picture;
    Engine::Ref<CustomPlayer> Player;
    Engine::Ref<RugbyBase::SnapshotPhotographer> Photographer;
    Engine::Ref<RugbyBase::PlayerAvatar> Avatar;

    // The rig under a new object out of sight of everything else; null (logged) when the player
    // models cannot be read.
    static CareerPlayerPreview* Create(Engine::GameObject* parent);

    void SetFromPlayerData(const RugbyBase::PlayerData& player);
    void SetKitFromTeam(const std::shared_ptr<const RugbyBase::TeamData>& team);
    void TakeSnapshot();
    int32_t PicturesDrawn() const { return _drawn; }
    // After each avatar picture stored.
    Engine::Event<> OnAvatarSaved;

    void Update() override;

private:
    void Request();
    void AfterRender();

    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<RugbyBase::SnapshotCameraController> _snapshot;
    std::shared_ptr<Engine::RenderTexture> _target;
    int32_t _pictures = 0;
    bool _waiting = false;
    bool _switchOff = false;
    int32_t _drawn = 0;
};

// ---- [Building]
// The editor screen and its confirm popup, each on a canvas of its own beside the front end's (hidden).
CareerEditPlayer* CreateCareerEditPlayer(TournamentRunner* runner);
// The player button: avatar, name, level and stars, or the create prompt.
EditPlayerButton* CreateEditPlayerButton(Engine::GameObject* parent, float x, float y);

}  // namespace Halyard
