#include "front_end/CareerEditor.h"

#include <algorithm>

#include "career/Career.h"
#include "career/CareerDefinition.h"
#include "career/CareerPlayer.h"
#include "championship/ChampionshipManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "input/Input.h"
#include "localisation/Localisation.h"
#include "modes/RugbyChampionshipData.h"
#include "players/ChampionshipAbilityRanges.h"
#include "players/PlayerDataExtensions.h"
#include "players/RosterSlots.h"
#include "players/TeamData.h"
#include "presentation/CustomPlayer.h"
#include "presentation/PlayerAvatar.h"
#include "render/Camera.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "shell/CloudInterface.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellWidgets.h"
#include "team_badges/TeamBadges.h"
#include "front_end/CareerSeasonEnd.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/TournamentRunner.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/InputField.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

using RugbyBase::PlayerData;
using RugbyBase::PlayerDataExtensions;
using RugbyBase::PlayerPosition;
using RugbyBase::PlayerPositionExtensions;
using Engine::UI::TextAnchor;
using Engine::UI::Toggle;

namespace {

// The editor of the current world's front end.
Engine::Ref<CareerEditPlayer>& Editor() {
    static Engine::WorldLocal<Engine::Ref<CareerEditPlayer>> editor;
    return *editor;
}

using FrontEndWidgets::Term;

template <class T>
int32_t IndexOf(const std::vector<Engine::Ref<T>>& list, const T* const item) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (item != nullptr && list[i].Get() == item) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Wrap(const int32_t value, const int32_t count) { return ((value % count) + count) % count; }

bool HasHeadgear(const PlayerData::Accessory accessories) {
    return (accessories & EditPlayerAppearanceTab::kHeadMask) != PlayerData::Accessory::None;
}

PlayerData::Accessory Without(const PlayerData::Accessory flags, const PlayerData::Accessory mask) {
    return static_cast<PlayerData::Accessory>(static_cast<int32_t>(flags) & ~static_cast<int32_t>(mask));
}

void SetBuildForPosition(PlayerData& data) {
    data.BodyType = PlayerPositionExtensions::IsForwardPosition(data.PreferredPosition) ? PlayerData::PlayerBuild::Forward
                                                                                      : PlayerData::PlayerBuild::Back;
}

// The career's national team of the player, when the career knows one.
std::shared_ptr<const RugbyBase::TeamData> NationalTeam(const Career& career, const CareerPlayer& player) {
    const CareerDefinition* const definition = career.Definition();
    return definition != nullptr ? definition->GetInternationalEliteTeam(player.Nationality) : nullptr;
}

void ShowTeam(const RugbyBase::TeamData* const team, const Engine::Ref<Engine::UI::Image>& flag, const Engine::Ref<Engine::UI::Text>& name) {
    if (team == nullptr) return;
    if (Engine::UI::Image* const image = flag.Get()) {
        RugbyBase::TeamBadges::SetBadgeImage(*team, image);
        image->SetColor(Engine::Color::white);
    }
    if (Engine::UI::Text* const label = name.Get()) label->SetText(RugbyBase::TeamDataExtensions::GetFullTeamName(*team));
}

class DefinitionRanges final : public RugbyBase::IChampionshipAbilityRanges {
public:
    explicit DefinitionRanges(const RugbyChampionshipData& definition) : definition_(definition) {}
    RugbyBase::MinMaxRangeFloat AbilityRangeByPosition(const int32_t lineupIndex) const override {
        return definition_.AbilityRangeByPosition(lineupIndex);
    }

private:
    const RugbyChampionshipData& definition_;
};

}  // namespace

// ---- [Editor]

CareerEditPlayer* CareerEditPlayer::Instance() { return Editor().Get(); }

bool CareerEditPlayer::Open(std::function<void()> onConfirm, std::function<void()> onCancel) {
    CareerEditPlayer* const editor = Editor().Get();
    MenuNavigation* const navigation = MenuNavigation::Instance();
    if (editor == nullptr || ActiveCareer() == nullptr) {
        Engine::Log::Warning("The player editor cannot open: no career is active or the editor is not built.");
        return false;
    }
    editor->_onConfirm = std::move(onConfirm);
    editor->_onCancel = std::move(onCancel);
    if (navigation != nullptr) {
        navigation->NavigateForward(editor->GetGameObject());
    } else {
        *MenuNavigation::LastOperation = MenuNavigation::NavigationType::Direct;
        editor->GetGameObject()->SetActive(true);
    }
    return true;
}

void CareerEditPlayer::OnEnable() {
    Editor() = Engine::Ref<CareerEditPlayer>(this);
    const MenuNavigation::NavigationType last = *MenuNavigation::LastOperation;
    Populate(last == MenuNavigation::NavigationType::Forwards || last == MenuNavigation::NavigationType::Direct);
}

void CareerEditPlayer::OnDestroy() {
    if (Editor().Get() == this) Editor() = nullptr;
}

void CareerEditPlayer::Populate(const bool reset) {
    Career* const career = ActiveCareer();
    if (career == nullptr) return;
    std::shared_ptr<CareerPlayer> player = career->GetEditPlayer(reset);
    _editedPlayer = player;
    if (!player) return;
    if (reset) _gamerNameBefore = CloudInterface::GetLifetimeStats().GamerName;
    if (Engine::UI::InputField* const field = FirstName.Get()) field->SetTextWithoutNotify(player->CustomData.FirstName);
    if (Engine::UI::InputField* const field = LastName.Get()) field->SetTextWithoutNotify(player->CustomData.LastName);
    const auto refresh = [this] { RefreshPlayerAppearance(); };
    if (PositionSelector* const picker = PositionPicker.Get()) {
        picker->SetCallback(refresh);
        picker->SetEditPlayer(player);
    }
    const std::shared_ptr<const RugbyBase::TeamData> team = NationalTeam(*career, *player);
    ShowTeam(team.get(), Flag, Nationality);
    if (Engine::UI::Button* const button = NationalityButton.Get()) button->SetInteractable(!player->Locked);
    if (CareerPlayerPreview* const viewer = PlayerViewer.Get()) {
        if (team) viewer->SetKitFromTeam(team);
        viewer->SetFromPlayerData(player->CustomData);
    }
    if (EditPlayerAppearanceTab* const tab = AppearanceEditor.Get()) {
        tab->SetEditPlayer(player);
        tab->SetCallback(refresh);
        tab->Populate();
    }
    if (EditPlayerExtrasTab* const tab = AccessoriesEditor.Get()) {
        tab->SetEditPlayer(player);
        tab->SetCallback(refresh);
        tab->Populate();
    }
}

void CareerEditPlayer::RefreshPlayerAppearance() {
    if (!_editedPlayer) return;
    if (CareerPlayerPreview* const viewer = PlayerViewer.Get()) viewer->SetFromPlayerData(_editedPlayer->CustomData);
    if (EditPlayerExtrasTab* const tab = AccessoriesEditor.Get()) tab->Populate();  // the legs follow a change of build
}

void CareerEditPlayer::OnFirstNameChanged(const std::string& newName) {
    if (!_editedPlayer) return;
    _editedPlayer->CustomData.FirstName = newName;
    CloudInterface::GetLifetimeStats().GamerName = _editedPlayer->CustomData.FullName();
}

void CareerEditPlayer::OnLastNameChanged(const std::string& newName) {
    if (!_editedPlayer) return;
    _editedPlayer->CustomData.LastName = newName;
    CloudInterface::GetLifetimeStats().GamerName = _editedPlayer->CustomData.FullName();
}

void CareerEditPlayer::OnNationalityClicked() {
    if (!_editedPlayer || _editedPlayer->Locked) return;
    MenuNavigation* const navigation = MenuNavigation::Instance();
    if (navigation != nullptr && NationalitySelect) navigation->NavigateForward(NationalitySelect.Get());
}

void CareerEditPlayer::OnCancel() {
    if (Career* const career = ActiveCareer()) {
        // The gamer name follows the names as they are typed; a cancelled edit puts back the
        // one it had before, so the stored statistics never keep a name nobody confirmed.
        if (_gamerNameBefore) CloudInterface::GetLifetimeStats().GamerName = *_gamerNameBefore;
        career->CancelPlayerChanges();
    }
    _editedPlayer.reset();
    _gamerNameBefore.reset();
}

void CareerEditPlayer::OnCancelClicked() {
    OnCancel();
    if (_onCancel) {
        _onCancel();
    } else if (TournamentRunner* const runner = Runner.Get()) {
        runner->EditPlayerCancel();
    }
}

void CareerEditPlayer::OnConfirmClicked() {
    if (!_editedPlayer) return;
    MenuNavigation* const navigation = MenuNavigation::Instance();
    if (navigation != nullptr && ConfirmPopup) navigation->PopupShow(ConfirmPopup->GetGameObject());
}

void CareerEditPlayer::OnConfirmed() {
    _gamerNameBefore.reset();
    if (MenuNavigation* const navigation = MenuNavigation::Instance()) navigation->PopupHideAll();
    if (CareerPlayerPreview* const viewer = PlayerViewer.Get()) viewer->TakeSnapshot();
    if (_onConfirm) {
        _onConfirm();
    } else if (TournamentRunner* const runner = Runner.Get()) {
        runner->EditPlayerConfirm();
    }
}

void CareerEditPlayer::Update() {
    // The back key cancels, unless a name field took it to end its edit.
    if (Engine::Input::BackPressed() && !Engine::UI::InputField::TookKeysThisFrame()) {
        if (MenuNavigation* const navigation = MenuNavigation::Instance(); navigation && ConfirmPopup &&
                                                                            ConfirmPopup->GetGameObject()->ActiveInHierarchy()) {
            navigation->PopupNavigateBack(true);
            return;
        }
        OnCancelClicked();
    }
}

// ---- [Positions]

void PositionSelector::SetEditPlayer(const std::shared_ptr<CareerPlayer>& player) {
    _player = player;
    if (!player) return;
    SetSelectedPositionIndex(PlayerDataExtensions::GetRosterIndex(player->CustomData.PreferredPosition, player->CustomData.PreferredSide));
    for (const PositionInfo& entry : Positions) {
        if (Toggle* const toggle = entry.Button.Get()) toggle->SetInteractable(!player->Locked);
    }
}

void PositionSelector::SetSelectedPositionIndex(const int32_t index) {
    _index = index;
    if (_player) {
        PlayerData& data = _player->CustomData;
        const int32_t current = PlayerDataExtensions::GetRosterIndex(data.PreferredPosition, data.PreferredSide);
        if (index != current && index >= 0 && index < static_cast<int32_t>(Positions.size())) {
            data.PreferredPosition = Positions[static_cast<std::size_t>(index)].Position;
            data.PreferredSide = Positions[static_cast<std::size_t>(index)].Side;
            data.ShirtNumber = index + 1;
            SetBuildForPosition(data);
        }
        const bool forward = PlayerPositionExtensions::IsForwardPosition(data.PreferredPosition);
        if (forward && ForwardsTab && !ForwardsTab->IsOn()) {
            ForwardsTab->SetIsOn(true);
            if (BacksTab) BacksTab->SetIsOn(false);
        } else if (!forward && BacksTab && !BacksTab->IsOn()) {
            BacksTab->SetIsOn(true);
            if (ForwardsTab) ForwardsTab->SetIsOn(false);
        }
        ShowTab(forward);
    }
    if (index >= 0 && index < static_cast<int32_t>(Positions.size())) {
        for (std::size_t i = 0; i < Positions.size(); ++i) {
            if (Toggle* const toggle = Positions[i].Button.Get()) toggle->SetIsOnWithoutNotify(static_cast<int32_t>(i) == index);
        }
    }
}

void PositionSelector::ShowTab(const bool forwards) {
    // The list shows the tab's positions only: slots 0-7 are the forwards, 8-14 the backs.
    for (std::size_t i = 0; i < Positions.size(); ++i) {
        if (Toggle* const toggle = Positions[i].Button.Get()) {
            toggle->GetGameObject()->SetActive(PlayerPositionExtensions::IsForwardPosition(Positions[i].Position) == forwards);
        }
    }
}

void PositionSelector::OnPositionSelected(Toggle* const button) {
    if (!_player) return;
    if (button == nullptr) {
        Engine::Log::Warning("Button missing from PositionSelector toggle event.");
        return;
    }
    if (!button->IsOn()) return;
    for (std::size_t i = 0; i < Positions.size(); ++i) {
        Toggle* const toggle = Positions[i].Button.Get();
        if (toggle == nullptr) continue;
        if (toggle == button) {
            PlayerData& data = _player->CustomData;
            data.PreferredPosition = Positions[i].Position;
            data.PreferredSide = Positions[i].Side;
            data.ShirtNumber = PlayerDataExtensions::GetRosterIndex(data.PreferredPosition, data.PreferredSide) + 1;
            SetBuildForPosition(data);
            _index = static_cast<int32_t>(i);
            if (_changedCallback) _changedCallback();
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
}

// ---- [Appearance]

void EditPlayerAppearanceTab::UseAuthoredChoices() {
    // Five heads of each face type, then the first head of each with a scrum cap and a headband.
    HeadVarieties.clear();
    int number = 1;
    for (const PlayerData::ModelGroup face : {PlayerData::ModelGroup::WhiteOrAsian, PlayerData::ModelGroup::BlackOrPacific}) {
        for (int32_t head = 0; head < 5; ++head) {
            HeadVarieties.push_back({Engine::Format("CareerEditor/Head{0}", number++), face, head, PlayerData::Accessory::None});
        }
    }
    for (const PlayerData::ModelGroup face : {PlayerData::ModelGroup::WhiteOrAsian, PlayerData::ModelGroup::BlackOrPacific}) {
        for (const PlayerData::Accessory gear : {PlayerData::Accessory::ScrumCap, PlayerData::Accessory::Headband}) {
            HeadVarieties.push_back({Engine::Format("CareerEditor/Head{0}", number++), face, 0, gear});
        }
    }
    HairNameKeys = {"CareerEditor/HairShaved", "CareerEditor/HairShort", "CareerEditor/HairCropped", "CareerEditor/HairLong"};
    BeardNameKeys = {"CareerEditor/BeardNone", "CareerEditor/BeardShort", "CareerEditor/BeardLong"};
}

void EditPlayerAppearanceTab::Populate() {
    if (!_player) return;
    const PlayerData& data = _player->CustomData;
    SetHead(data);
    SetSkinTone(data.SkinToneOverlay);
    SetHairStyle(data.HairStyle);
    SetHairColour(data.HairColour, data.FaceType);
    SetBeardStyle(data.FacialHair);
}

void EditPlayerAppearanceTab::ShowLabel(const Engine::Ref<Engine::GameObject>& selector, const std::string& term) const {
    Engine::GameObject* const object = selector.Get();
    if (object == nullptr) return;
    if (Engine::Transform* const label = object->GetTransform()->Find("Label")) {
        if (auto* const text = label->GetGameObject()->GetComponent<Engine::UI::Text>()) text->SetText(Term(term));
    }
}

void EditPlayerAppearanceTab::SetHead(const PlayerData& data) {
    for (std::size_t i = 0; i < HeadVarieties.size(); ++i) {
        const HeadVariety& v = HeadVarieties[i];
        if (v.HeadIndex == data.Head && v.Accessory == (data.Accessories & kHeadMask) && v.HeadType == data.FaceType) {
            _currentHead = static_cast<int32_t>(i);
            ShowLabel(HeadSelector, v.NameKey);
            return;
        }
    }
}

void EditPlayerAppearanceTab::SetSkinTone(const int32_t index) {
    for (std::size_t i = 0; i < SkinColours.size(); ++i) {
        if (Toggle* const toggle = SkinColours[i].Get()) toggle->SetIsOnWithoutNotify(static_cast<int32_t>(i) == index);
    }
}

void EditPlayerAppearanceTab::SetHairStyle(const int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(HairNameKeys.size())) ShowLabel(HairSelector, HairNameKeys[static_cast<std::size_t>(index)]);
}

void EditPlayerAppearanceTab::SetBeardStyle(const PlayerData::FacialHairType beard) {
    const auto index = static_cast<int32_t>(beard);
    if (index >= 0 && index < static_cast<int32_t>(BeardNameKeys.size())) ShowLabel(BeardSelector, BeardNameKeys[static_cast<std::size_t>(index)]);
}

void EditPlayerAppearanceTab::SetHairColour(const int32_t value, const PlayerData::ModelGroup faceType) {
    const auto k = static_cast<std::size_t>(std::clamp(value, 0, 3));
    const int32_t shown = (faceType == PlayerData::ModelGroup::BlackOrPacific ? kHairColoursHead1 : kHairColoursHead0)[k];
    for (std::size_t i = 0; i < HairColours.size(); ++i) {
        if (Toggle* const toggle = HairColours[i].Get()) toggle->SetIsOnWithoutNotify(static_cast<int32_t>(i) == shown);
    }
}

void EditPlayerAppearanceTab::SwipeObjectLeft(Engine::GameObject* const button) {
    if (button == nullptr) return;
    if (button == HeadSelector.Get()) CycleHeads(-1);
    else if (button == HairSelector.Get()) CycleHairStyles(-1);
    else if (button == BeardSelector.Get()) CycleBeards(-1);
}

void EditPlayerAppearanceTab::SwipeObjectRight(Engine::GameObject* const button) {
    if (button == nullptr) return;
    if (button == HeadSelector.Get()) CycleHeads(1);
    else if (button == HairSelector.Get()) CycleHairStyles(1);
    else if (button == BeardSelector.Get()) CycleBeards(1);
}

void EditPlayerAppearanceTab::Changed() const {
    if (_changedCallback) _changedCallback();
}

void EditPlayerAppearanceTab::CycleHeads(const int32_t amount) {
    if (!_player || HeadVarieties.empty()) return;
    PlayerData& data = _player->CustomData;
    const int32_t index = Wrap(_currentHead + amount, static_cast<int32_t>(HeadVarieties.size()));
    const HeadVariety& v = HeadVarieties[static_cast<std::size_t>(index)];
    const PlayerData::ModelGroup oldFace = data.FaceType;
    data.FaceType = v.HeadType;
    data.Head = v.HeadIndex;
    data.Accessories = Without(data.Accessories, kHeadMask) | v.Accessory;
    _currentHead = index;  // the choice shown even when SetHead finds no match
    SetHead(data);
    if (data.FaceType != oldFace) {
        const bool toBlack = data.FaceType == PlayerData::ModelGroup::BlackOrPacific;
        const auto old = static_cast<std::size_t>(std::clamp(data.HairColour, 0, 3));
        data.HairColour = (toBlack ? kHairColourRemap0To1 : kHairColourRemap1To0)[old];
        SetHairColour(data.HairColour, data.FaceType);
        if (HairColours.size() > 3 && HairColours[2] && HairColours[3]) {
            HairColours[2]->SetInteractable(!toBlack);
            HairColours[3]->SetInteractable(!toBlack);
        }
    }
    const auto styles = static_cast<int32_t>(HairNameKeys.size());
    if (v.Accessory != PlayerData::Accessory::None && styles > 0 && data.HairStyle == styles - 1) {
        data.HairStyle = 0;
        SetHairStyle(0);
    }
    Changed();
}

void EditPlayerAppearanceTab::CycleHairStyles(const int32_t amount) {
    if (!_player || HairNameKeys.empty()) return;
    PlayerData& data = _player->CustomData;
    const auto count = static_cast<int32_t>(HairNameKeys.size());
    const auto valid = [&](const int32_t style) { return !HasHeadgear(data.Accessories) || style < count - 1; };
    // At most one full turn: with no style allowed (a single style under headgear) it stays.
    int32_t style = data.HairStyle;
    const int32_t step = amount == 0 ? 1 : amount;
    for (int32_t tries = 0; tries < count; ++tries) {
        style = Wrap(style + step, count);
        if (valid(style)) {
            data.HairStyle = style;
            break;
        }
    }
    SetHairStyle(data.HairStyle);
    Changed();
}

void EditPlayerAppearanceTab::CycleBeards(const int32_t amount) {
    if (!_player || BeardNameKeys.empty()) return;
    PlayerData& data = _player->CustomData;
    data.FacialHair = static_cast<PlayerData::FacialHairType>(Wrap(static_cast<int32_t>(data.FacialHair) + amount,
                                                                   static_cast<int32_t>(BeardNameKeys.size())));
    SetBeardStyle(data.FacialHair);
    Changed();
}

void EditPlayerAppearanceTab::OnTogglePressed(Toggle* const button) {
    if (!_player || button == nullptr || !button->IsOn()) return;
    PlayerData& data = _player->CustomData;
    if (const int32_t i = IndexOf(HairColours, button); i >= 0) {
        const auto k = static_cast<std::size_t>(std::min(i, 3));
        data.HairColour = (data.FaceType == PlayerData::ModelGroup::BlackOrPacific ? kHairColoursHead1 : kHairColoursHead0)[k];
        Changed();
    } else if (const int32_t s = IndexOf(SkinColours, button); s >= 0) {
        data.SkinToneOverlay = s;
        Changed();
    }
}

// ---- [Extras]

void EditPlayerExtrasTab::Populate() {
    if (!_player) return;
    const PlayerData& data = _player->CustomData;
    const auto show = [&](const std::vector<Engine::Ref<Toggle>>& toggles, const Accessory mask, const std::array<Accessory, 4>& values) {
        for (std::size_t i = 0; i < toggles.size() && i < values.size(); ++i) {
            if (Toggle* const toggle = toggles[i].Get()) toggle->SetIsOnWithoutNotify((data.Accessories & mask) == values[i]);
        }
    };
    show(ArmsButtons, kArmsMask, kArmsValues);
    show(LegsButtons, kLegsMask, kLegsValues);
    for (const auto& ref : LegsButtons) {
        if (Toggle* const toggle = ref.Get()) toggle->SetInteractable(data.BodyType == PlayerData::PlayerBuild::Forward);
    }
}

void EditPlayerExtrasTab::OnTogglePressed(Toggle* const button) {
    if (!_player || button == nullptr || !button->IsOn()) return;
    PlayerData& data = _player->CustomData;
    const auto press = [&](const int32_t i, const Accessory mask, const std::array<Accessory, 4>& values) {
        if (i < 0 || i >= 4) return;
        const Accessory value = values[static_cast<std::size_t>(i)];
        if ((data.Accessories & mask) == value) return;
        data.Accessories = Without(data.Accessories, mask) | value;
        if (_changedCallback) _changedCallback();
    };
    if (const int32_t i = IndexOf(ArmsButtons, button); i >= 0) {
        press(i, kArmsMask, kArmsValues);
    } else if (const int32_t l = IndexOf(LegsButtons, button); l >= 0) {
        press(l, kLegsMask, kLegsValues);
    }
}

// ---- [Confirm popup]

std::string CareerEditConfirmPopup::PositionText(const PlayerPosition::Position position, const PlayerPosition::Side side) {
    const int32_t slot = PlayerDataExtensions::GetRosterIndex(position, side);
    if (slot >= 0 && slot < static_cast<int32_t>(kPositionNames.size())) return Term(kPositionNames[static_cast<std::size_t>(slot)]);
    static constexpr std::array<const char*, 13> kNames = {"Prop",     "Hooker", "Lock",   "Flanker",  "Number8",      "ScrumHalf", "FlyHalf",
                                                           "Wing",     "Centre", "FullBack", "SecondRow", "LooseForward", "StandOff"};
    const auto value = static_cast<std::size_t>(position);
    return value < kNames.size() ? kNames[value] : std::to_string(static_cast<int32_t>(position));
}

void CareerEditConfirmPopup::Populate() {
    Career* const career = ActiveCareer();
    if (career == nullptr) return;
    const std::shared_ptr<CareerPlayer> copy = career->GetEditPlayer(false);
    if (!copy) return;
    const PlayerData& data = copy->CustomData;
    if (Engine::UI::Text* const text = PlayerName.Get()) text->SetText(data.FullName());
    if (Engine::UI::Text* const text = ShirtNumber.Get()) text->SetText(std::to_string(data.ShirtNumber));
    if (Engine::UI::Text* const text = PositionName.Get()) text->SetText(PositionText(data.PreferredPosition, data.PreferredSide));
    const std::shared_ptr<const RugbyBase::TeamData> team = NationalTeam(*career, *copy);
    ShowTeam(team.get(), Flag, TeamName);
}

// ---- [Player button]

void EditPlayerButton::SetPlayer(const CareerPlayer* const player, const bool isNew, const RugbyChampionshipData* const championshipDef) {
    if (Engine::GameObject* const panel = EditPanel.Get()) panel->SetActive(!isNew);
    if (Engine::GameObject* const panel = CreatePanel.Get()) panel->SetActive(isNew);
    if (!isNew && player != nullptr) {
        if (Engine::UI::Text* const text = NameText.Get()) text->SetText(player->CustomData.FullName());
        if (Engine::UI::Text* const text = LevelText.Get()) text->SetText(std::to_string(player->DisplayLevel()));
        if (Engine::UI::Image* const bar = StarBar.Get()) {
            float stars = 0.0f;
            if (championshipDef != nullptr) {
                const DefinitionRanges ranges(*championshipDef);
                stars = PlayerDataExtensions::GetStarRating(player->CustomData, &ranges);
            } else {
                stars = PlayerDataExtensions::GetStarRating(player->CustomData, nullptr);
            }
            bar->SetFillAmount(stars / static_cast<float>(kNumberOfStars));
        }
        RefreshPicture();
        return;
    }
    // The create look shows no picture but keeps the stored one: a career save that cannot be
    // read now still has its avatar, and the next snapshot replaces the file in one step.
    if (Engine::UI::Image* const picture = AvatarPicture.Get()) picture->GetGameObject()->SetActive(false);
    if (RugbyBase::PlayerAvatar* const avatar = PlayerImage.Get()) {
        if (Engine::GameObject* const none = avatar->NoPlayerImage.Get()) none->SetActive(true);
    }
}

void EditPlayerButton::RefreshPicture(const bool reload) {
    RugbyBase::PlayerAvatar* const avatar = PlayerImage.Get();
    Engine::UI::Image* const picture = AvatarPicture.Get();
    if (avatar == nullptr || picture == nullptr) return;
    if (reload || !avatar->AvatarImage()) avatar->Load(avatar->AvatarRenderTexture);
    const std::shared_ptr<Engine::Texture2D>& image = avatar->AvatarImage();
    picture->GetGameObject()->SetActive(image != nullptr);
    if (image) picture->SetSprite(Engine::UI::Sprite::Create(image, image->Width(), image->Height(), "Avatar"));
}

// ---- [Preview]

namespace {
// Out of sight of the front end's other rigs.
const Engine::Vector3 kPreviewPlace{0.0f, -800.0f, 0.0f};
}  // namespace

CareerPlayerPreview* CareerPlayerPreview::Create(Engine::GameObject* const parent) {
    Engine::GameObject* const root = Engine::GameObject::Create("Career player preview", parent);
    root->GetTransform()->SetPosition(kPreviewPlace);
    CareerPlayerPreview* const preview = root->AddComponent<CareerPlayerPreview>();

    Engine::GameObject* const stand = Engine::GameObject::Create("Custom player", root);
    stand->GetTransform()->SetPosition(kPreviewPlace);
    CustomPlayer* const player = stand->AddComponent<CustomPlayer>();
    player->UseAuthoredModels();
    preview->Player = Engine::Ref<CustomPlayer>(player);

    Engine::GameObject* const key = Engine::GameObject::Create("Career preview light", root);
    Engine::Light* const light = key->AddComponent<Engine::Light>();
    light->SetType(Engine::LightType::Directional);
    light->SetIntensity(1.1f);
    key->GetTransform()->SetForward(Engine::Vector3(-0.3f, -1.0f, -0.6f));

    Engine::GameObject* const eye = Engine::GameObject::Create("Career preview camera", root);
    eye->GetTransform()->SetPosition(kPreviewPlace + Engine::Vector3(0.0f, 1.05f, 4.3f));
    eye->GetTransform()->LookAt(kPreviewPlace + Engine::Vector3(0.0f, 0.95f, 0.0f));
    Engine::Camera* const camera = eye->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0.03f, 0.1f, 0.06f, 1.0f));
    camera->SetFieldOfView(33.0f);
    preview->_target = std::make_shared<Engine::RenderTexture>("Career player preview", kWidth, kHeight);
    camera->SetTargetTexture(preview->_target);
    camera->SetEnabled(false);
    camera->OnPostRender.AddListener(preview, &CareerPlayerPreview::AfterRender);
    preview->_camera = Engine::Ref<Engine::Camera>(camera);

    // The avatar: the head and shoulders, drawn into the avatar's picture when asked.
    RugbyBase::PlayerAvatar* const avatar = root->AddComponent<RugbyBase::PlayerAvatar>();
    avatar->AvatarRenderTexture = std::make_shared<Engine::RenderTexture>("Avatar", kAvatarSize, kAvatarSize);
    preview->Avatar = Engine::Ref<RugbyBase::PlayerAvatar>(avatar);
    Engine::GameObject* const snap = Engine::GameObject::Create("Avatar camera", root);
    snap->SetActive(false);
    snap->GetTransform()->SetPosition(kPreviewPlace + Engine::Vector3(0.0f, 1.62f, 1.7f));
    snap->GetTransform()->LookAt(kPreviewPlace + Engine::Vector3(0.0f, 1.58f, 0.0f));
    Engine::Camera* const snapCamera = snap->AddComponent<Engine::Camera>();
    snapCamera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    snapCamera->SetBackgroundColor(Engine::Color(0.05f, 0.2f, 0.12f, 1.0f));
    snapCamera->SetFieldOfView(30.0f);
    snapCamera->SetTargetTexture(avatar->AvatarRenderTexture);
    RugbyBase::SnapshotCameraController* const snapshot = snap->AddComponent<RugbyBase::SnapshotCameraController>();
    snapshot->AvatarImageController = Engine::Ref<RugbyBase::PlayerAvatar>(avatar);
    preview->_snapshot = Engine::Ref<RugbyBase::SnapshotCameraController>(snapshot);
    RugbyBase::SnapshotPhotographer* const photographer = root->AddComponent<RugbyBase::SnapshotPhotographer>();
    photographer->SnapshotCamera = Engine::Ref<Engine::Camera>(snapCamera);
    preview->Photographer = Engine::Ref<RugbyBase::SnapshotPhotographer>(photographer);
    return preview;
}

void CareerPlayerPreview::SetFromPlayerData(const PlayerData& player) {
    if (CustomPlayer* const custom = Player.Get()) custom->SetFromPlayerData(player);
    Request();
}

void CareerPlayerPreview::SetKitFromTeam(const std::shared_ptr<const RugbyBase::TeamData>& team) {
    if (CustomPlayer* const custom = Player.Get()) custom->SetKitFromTeam(team);
    Request();
}

void CareerPlayerPreview::TakeSnapshot() {
    if (RugbyBase::SnapshotPhotographer* const photographer = Photographer.Get()) photographer->TakeSnapshot();
}

void CareerPlayerPreview::Request() {
    _waiting = true;
    _switchOff = false;
    if (Engine::Camera* const camera = _camera.Get()) camera->SetEnabled(true);
}

void CareerPlayerPreview::AfterRender() {
    if (!_waiting) return;
    _waiting = false;
    _switchOff = true;  // at the next frame's start: this frame is still walking its cameras
    const std::shared_ptr<Engine::Texture2D> texture = _target ? _target->ToTexture("Career player preview") : nullptr;
    if (!texture) return;  // no drawing device: the area stays plain
    ++_drawn;
    if (Engine::UI::Image* const image = Picture.Get()) {
        image->SetSprite(Engine::UI::Sprite::Create(texture, kWidth, kHeight, "Career player preview"));
        image->SetColor(Engine::Color::white);
    }
}

void CareerPlayerPreview::Update() {
    if (const RugbyBase::SnapshotCameraController* const snapshot = _snapshot.Get(); snapshot && snapshot->PicturesTaken() != _pictures) {
        _pictures = snapshot->PicturesTaken();
        OnAvatarSaved.Invoke();
    }
    if (!_switchOff) return;
    _switchOff = false;
    if (Engine::Camera* const camera = _camera.Get()) camera->SetEnabled(false);
}

// ---- [Building]

namespace {

const Engine::Color kPanelColour(0.02f, 0.08f, 0.05f, 0.9f);

Engine::GameObject* Selector(Engine::GameObject* const parent, const char* const name, const float y, const char* const title,
                             EditPlayerAppearanceTab* const tab) {
    Widgets::Label(parent, "Title", -150.0f, y, 120.0f, Term(title), 16, TextAnchor::MiddleLeft);
    Engine::GameObject* const selector = Widgets::Panel(parent, name, 50.0f, y, 220.0f, 40.0f, Engine::Color(0.0f, 0.0f, 0.0f, 0.3f));
    Widgets::Label(selector, "Label", 0.0f, 0.0f, 140.0f, "", 16, TextAnchor::MiddleCenter);
    SwipeButton* const swipe = selector->AddComponent<SwipeButton>();
    swipe->ParentScript = Engine::Ref<Engine::GameObject>(tab->GetGameObject());
    Widgets::Button(selector, "Previous", -90.0f, 0.0f, 40.0f, 40.0f, "<", 20)->OnClick.AddListener([tab, selector] {
        tab->SwipeObjectLeft(selector);
    });
    Widgets::Button(selector, "Next", 90.0f, 0.0f, 40.0f, 40.0f, ">", 20)->OnClick.AddListener([tab, selector] {
        tab->SwipeObjectRight(selector);
    });
    return selector;
}

// A row of toggles in a group, each a swatch of its colour or a label.
std::vector<Engine::Ref<Toggle>> ToggleRow(Engine::GameObject* const parent, const char* const name, const float y, const int count,
                                           const float width, const std::vector<Engine::Color>& colours,
                                           const std::vector<std::string>& labels, const std::function<void(Toggle*)>& pressed) {
    Engine::GameObject* const row = Widgets::Box(parent, name, 50.0f, y, 260.0f, 40.0f)->GetGameObject();
    Engine::UI::ToggleGroup* const group = row->AddComponent<Engine::UI::ToggleGroup>();
    std::vector<Engine::Ref<Toggle>> toggles;
    const float step = width + 6.0f;
    for (int i = 0; i < count; ++i) {
        const float x = -0.5f * step * static_cast<float>(count - 1) + step * static_cast<float>(i);
        const std::string label = static_cast<std::size_t>(i) < labels.size() ? labels[static_cast<std::size_t>(i)] : "";
        Toggle* const toggle = Widgets::Toggle(row, "Toggle", x, 0.0f, width, 36.0f, label, 13);
        if (static_cast<std::size_t>(i) < colours.size()) {
            Engine::GameObject* const swatch = Widgets::Panel(toggle->GetGameObject(), "Swatch", 0.0f, 0.0f, width - 12.0f, 24.0f,
                                                              colours[static_cast<std::size_t>(i)]);
            swatch->GetComponent<Engine::UI::Image>()->SetRaycastTarget(false);
        }
        toggle->SetGroup(group);
        toggle->OnValueChanged.AddListener([pressed, toggle](bool) { pressed(toggle); });
        toggles.emplace_back(toggle);
    }
    return toggles;
}

Engine::UI::InputField* NameField(Engine::GameObject* const parent, const char* const name, const float y, const char* const title,
                                  const std::function<void(const std::string&)>& changed) {
    Widgets::Label(parent, "Title", -100.0f, y, 110.0f, Term(title), 16, TextAnchor::MiddleLeft);
    Engine::GameObject* const box = Widgets::Panel(parent, name, 60.0f, y, 220.0f, 40.0f, Engine::Color(0.9f, 0.92f, 0.9f, 1.0f));
    Engine::UI::InputField* const field = box->AddComponent<Engine::UI::InputField>();
    field->SetTargetGraphic(box->GetComponent<Engine::UI::Image>());
    Engine::UI::Text* const text = Widgets::Label(box, "Text", 0.0f, 0.0f, 200.0f, "", 18, TextAnchor::MiddleLeft);
    text->SetColor(Engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
    text->SetRaycastTarget(false);
    field->SetTextComponent(text);
    field->SetCharacterLimit(16);
    field->OnValueChanged.AddListener(changed);
    return field;
}

}  // namespace

CareerEditPlayer* CreateCareerEditPlayer(TournamentRunner* const runner) {
    // A canvas of its own that the keyboard and a pad can move over: the name fields are
    // reached and edited without a pointer.
    Engine::GameObject* const screen = Widgets::FullScreenCanvas("Edit player layer", 5);
    screen->GetComponent<Engine::UI::Canvas>()->SetNavigable(true);
    Engine::GameObject* const menu = FrontEndWidgets::Menu(screen, "Edit player");
    menu->SetActive(false);
    CareerEditPlayer* const editor = menu->AddComponent<CareerEditPlayer>();
    editor->Runner = Engine::Ref<TournamentRunner>(runner);
    Editor() = Engine::Ref<CareerEditPlayer>(editor);
    Widgets::Label(menu, "Title", 0.0f, 295.0f, 600.0f, Term("CareerEditor/Title"), 28, TextAnchor::MiddleCenter);

    // The preview.
    Engine::GameObject* const area = Widgets::Panel(menu, "Player preview", -430.0f, -10.0f, 360.0f, 504.0f, Engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
    if (CareerPlayerPreview* const preview = CareerPlayerPreview::Create(nullptr)) {
        preview->Picture = Engine::Ref<Engine::UI::Image>(area->GetComponent<Engine::UI::Image>());
        editor->PlayerViewer = Engine::Ref<CareerPlayerPreview>(preview);
        // The player button shows the new picture once it is stored.
        preview->OnAvatarSaved.AddListener([owner = Engine::Ref<TournamentRunner>(runner)] {
            TournamentRunner* const r = owner.Get();
            if (EditPlayerButton* const button = r ? r->EditProfileButton.Get() : nullptr) button->RefreshPicture(true);
        });
    }

    // Names, nationality and position.
    Engine::GameObject* const details = Widgets::Panel(menu, "Details", -55.0f, -10.0f, 370.0f, 504.0f, kPanelColour);
    editor->FirstName = NameField(details, "First name", 210.0f, "CareerEditor/FirstName",
                                  [editor](const std::string& name) { editor->OnFirstNameChanged(name); });
    editor->LastName = NameField(details, "Last name", 160.0f, "CareerEditor/LastName",
                                 [editor](const std::string& name) { editor->OnLastNameChanged(name); });
    Widgets::Label(details, "Nationality title", -100.0f, 105.0f, 110.0f, Term("CareerEditor/Nationality"), 16, TextAnchor::MiddleLeft);
    Engine::UI::Button* const nationality = Widgets::Button(details, "Nationality", 60.0f, 105.0f, 220.0f, 44.0f, "", 16);
    editor->NationalityButton = Engine::Ref<Engine::UI::Button>(nationality);
    nationality->OnClick.AddListener([editor] { editor->OnNationalityClicked(); });
    Engine::GameObject* const flag = Widgets::Panel(nationality->GetGameObject(), "Flag", -85.0f, 0.0f, 36.0f, 36.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    flag->GetComponent<Engine::UI::Image>()->SetRaycastTarget(false);
    editor->Flag = Engine::Ref<Engine::UI::Image>(flag->GetComponent<Engine::UI::Image>());
    Engine::UI::Text* const country = Widgets::Label(nationality->GetGameObject(), "Name", 20.0f, 0.0f, 160.0f, "", 16, TextAnchor::MiddleCenter);
    country->SetRaycastTarget(false);
    editor->Nationality = Engine::Ref<Engine::UI::Text>(country);

    // The nationality choice: a screen of its own on the editor's canvas, one toggle per nation
    // the career has a national side for; its back button returns to the editor, which then
    // shows the nation chosen.
    {
        using Championship::LeagueConstants;
        const auto definition = runner ? std::dynamic_pointer_cast<const CareerDefinition>(runner->CareerMode.TournamentData) : nullptr;
        std::vector<LeagueConstants::Region> nations;
        for (int32_t value = static_cast<int32_t>(LeagueConstants::Region::England); value < LeagueConstants::kRegionCount; ++value) {
            const auto region = static_cast<LeagueConstants::Region>(value);
            if (!definition || definition->GetInternationalEliteTeam(region)) nations.push_back(region);
        }
        Engine::GameObject* const choice = FrontEndWidgets::Menu(screen, "Nationality select");
        choice->SetActive(false);
        Widgets::Label(choice, "Title", 0.0f, 295.0f, 600.0f, Term("CareerEditor/Nationality"), 28, TextAnchor::MiddleCenter);
        CareerSelectNationality* const selector = CreateNationalitySelector(choice, 0.0f, 20.0f, nations);
        // Each nation by its side's full name ("South Africa", not the region's key).
        for (const CareerSelectNationality::Lookup& link : selector->ButtonLinks) {
            const auto team = definition ? definition->GetInternationalEliteTeam(link.Country) : nullptr;
            Engine::UI::Text* const label = link.Button ? link.Button->GetGameObject()->GetComponentInChildren<Engine::UI::Text>(true) : nullptr;
            if (team && label) label->SetText(RugbyBase::TeamDataExtensions::GetFullTeamName(*team));
        }
        Widgets::Button(choice, "Back", 0.0f, -265.0f, 220.0f, 50.0f, Term("FrontEnd/Back"), 20)->OnClick.AddListener([] {
            if (MenuNavigation* const navigation = MenuNavigation::Instance()) navigation->NavigateBack();
        });
        editor->NationalitySelect = Engine::Ref<Engine::GameObject>(choice);
    }

    Widgets::Label(details, "Position title", 0.0f, 55.0f, 340.0f, Term("CareerEditor/Position"), 16, TextAnchor::MiddleCenter);
    PositionSelector* const positions = details->AddComponent<PositionSelector>();
    editor->PositionPicker = Engine::Ref<PositionSelector>(positions);
    Engine::GameObject* const tabs = Widgets::Box(details, "Position tabs", 0.0f, 20.0f, 340.0f, 36.0f)->GetGameObject();
    Engine::UI::ToggleGroup* const tabGroup = tabs->AddComponent<Engine::UI::ToggleGroup>();
    Toggle* const forwardsTab = Widgets::Toggle(tabs, "Forwards", -85.0f, 0.0f, 165.0f, 34.0f, Term("CareerEditor/Forwards"), 16);
    Toggle* const backsTab = Widgets::Toggle(tabs, "Backs", 85.0f, 0.0f, 165.0f, 34.0f, Term("CareerEditor/Backs"), 16);
    forwardsTab->SetGroup(tabGroup);
    backsTab->SetGroup(tabGroup);
    positions->ForwardsTab = Engine::Ref<Toggle>(forwardsTab);
    positions->BacksTab = Engine::Ref<Toggle>(backsTab);
    Engine::GameObject* const list = Widgets::Box(details, "Positions", 0.0f, -120.0f, 340.0f, 240.0f)->GetGameObject();
    Engine::UI::ToggleGroup* const listGroup = list->AddComponent<Engine::UI::ToggleGroup>();
    for (int32_t slot = 0; slot < RugbyBase::RosterSlots::kStartingSlotCount; ++slot) {
        const PlayerPosition place = RugbyBase::RosterSlots::kStartingPlaces[static_cast<std::size_t>(slot)];
        const int32_t row = slot < 8 ? slot : slot - 8;
        const float x = row % 2 == 0 ? -85.0f : 85.0f;
        const float y = 90.0f - 52.0f * static_cast<float>(row / 2);
        Toggle* const toggle = Widgets::Toggle(list, "Position", x, y, 165.0f, 44.0f,
                                               Engine::Format("{0}  {1}", slot + 1, Term(CareerEditConfirmPopup::kPositionNames[static_cast<std::size_t>(slot)])), 14);
        toggle->SetGroup(listGroup);
        toggle->OnValueChanged.AddListener([positions, toggle](bool) { positions->OnPositionSelected(toggle); });
        positions->Positions.push_back({Engine::Ref<Toggle>(toggle), place.PositionValue, place.SideValue});
    }
    forwardsTab->OnValueChanged.AddListener([positions](const bool on) { if (on) positions->ShowTab(true); });
    backsTab->OnValueChanged.AddListener([positions](const bool on) { if (on) positions->ShowTab(false); });

    // Appearance and extras.
    Engine::GameObject* const looks = Widgets::Panel(menu, "Appearance", 375.0f, 10.0f, 430.0f, 464.0f, kPanelColour);
    EditPlayerAppearanceTab* const appearance = looks->AddComponent<EditPlayerAppearanceTab>();
    appearance->UseAuthoredChoices();
    editor->AppearanceEditor = Engine::Ref<EditPlayerAppearanceTab>(appearance);
    Widgets::Label(looks, "Appearance title", 0.0f, 210.0f, 400.0f, Term("CareerEditor/Appearance"), 18, TextAnchor::MiddleCenter);
    appearance->HeadSelector = Engine::Ref<Engine::GameObject>(Selector(looks, "Head", 165.0f, "CareerEditor/Head", appearance));
    appearance->HairSelector = Engine::Ref<Engine::GameObject>(Selector(looks, "Hair", 118.0f, "CareerEditor/Hair", appearance));
    appearance->BeardSelector = Engine::Ref<Engine::GameObject>(Selector(looks, "Beard", 71.0f, "CareerEditor/Beard", appearance));
    const auto appearancePressed = [appearance](Toggle* t) { appearance->OnTogglePressed(t); };
    Widgets::Label(looks, "Skin title", -150.0f, 24.0f, 120.0f, Term("CareerEditor/SkinTone"), 16, TextAnchor::MiddleLeft);
    appearance->SkinColours = ToggleRow(looks, "Skin tones", 24.0f, 6, 36.0f,
                                        {Engine::Color(0.93f, 0.78f, 0.67f, 1.0f), Engine::Color(0.84f, 0.67f, 0.53f, 1.0f),
                                         Engine::Color(0.75f, 0.55f, 0.39f, 1.0f), Engine::Color(0.59f, 0.41f, 0.28f, 1.0f),
                                         Engine::Color(0.43f, 0.29f, 0.2f, 1.0f), Engine::Color(0.31f, 0.22f, 0.15f, 1.0f)},
                                        {}, appearancePressed);
    Widgets::Label(looks, "Hair colour title", -150.0f, -23.0f, 120.0f, Term("CareerEditor/HairColour"), 16, TextAnchor::MiddleLeft);
    // Toggle i shows the colour its value gives on a WhiteOrAsian head.
    appearance->HairColours = ToggleRow(looks, "Hair colours", -23.0f, 4, 52.0f,
                                        {Engine::Color(0.63f, 0.27f, 0.14f, 1.0f), Engine::Color(0.43f, 0.27f, 0.16f, 1.0f),
                                         Engine::Color(0.84f, 0.71f, 0.43f, 1.0f), Engine::Color(0.16f, 0.12f, 0.09f, 1.0f)},
                                        {}, appearancePressed);

    EditPlayerExtrasTab* const extras = looks->AddComponent<EditPlayerExtrasTab>();
    editor->AccessoriesEditor = Engine::Ref<EditPlayerExtrasTab>(extras);
    Widgets::Label(looks, "Extras title", 0.0f, -70.0f, 400.0f, Term("CareerEditor/Extras"), 18, TextAnchor::MiddleCenter);
    const std::vector<std::string> strapLabels = {Term("CareerEditor/StrapNone"), Term("CareerEditor/StrapRight"),
                                                  Term("CareerEditor/StrapLeft"), Term("CareerEditor/StrapBoth")};
    const auto extrasPressed = [extras](Toggle* t) { extras->OnTogglePressed(t); };
    Widgets::Label(looks, "Arms title", -150.0f, -112.0f, 120.0f, Term("CareerEditor/Wrists"), 16, TextAnchor::MiddleLeft);
    extras->ArmsButtons = ToggleRow(looks, "Arms", -112.0f, 4, 60.0f, {}, strapLabels, extrasPressed);
    Widgets::Label(looks, "Legs title", -150.0f, -160.0f, 120.0f, Term("CareerEditor/Legs"), 16, TextAnchor::MiddleLeft);
    extras->LegsButtons = ToggleRow(looks, "Legs", -160.0f, 4, 60.0f, {}, strapLabels, extrasPressed);

    Widgets::Button(menu, "Cancel", 250.0f, -265.0f, 200.0f, 50.0f, Term("FrontEnd/Back"), 20)->OnClick.AddListener([editor] {
        editor->OnCancelClicked();
    });
    Widgets::Button(menu, "Confirm", 490.0f, -265.0f, 220.0f, 50.0f, Term("CareerEditor/Confirm"), 20)->OnClick.AddListener([editor] {
        editor->OnConfirmClicked();
    });

    // The summary popup.
    Engine::GameObject* const layer = Widgets::FullScreenCanvas("Edit player popup layer", 21);
    layer->GetComponent<Engine::UI::Canvas>()->SetNavigable(true);
    Engine::GameObject* const root = Widgets::Box(layer, "Edit player confirm", 0.0f, 0.0f, 1280.0f, 720.0f)->GetGameObject();
    root->SetTag("Popup");
    root->SetActive(false);
    Widgets::Backdrop(root, "Dim", Engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    CareerEditConfirmPopup* const popup = root->AddComponent<CareerEditConfirmPopup>();
    editor->ConfirmPopup = Engine::Ref<CareerEditConfirmPopup>(popup);
    Engine::GameObject* const card = Widgets::Panel(root, "Card", 0.0f, 0.0f, 560.0f, 380.0f, Engine::Color(0.03f, 0.1f, 0.06f, 1.0f));
    Widgets::Label(card, "Title", 0.0f, 150.0f, 520.0f, Term("CareerEditor/ConfirmTitle"), 24, TextAnchor::MiddleCenter);
    popup->PlayerName = Engine::Ref<Engine::UI::Text>(Widgets::Label(card, "Player name", 70.0f, 90.0f, 340.0f, "", 26, TextAnchor::MiddleLeft));
    Widgets::Panel(card, "Shirt", -190.0f, 60.0f, 90.0f, 100.0f, Engine::Color(0.8f, 0.8f, 0.8f, 1.0f));
    popup->ShirtNumber = Engine::Ref<Engine::UI::Text>(Widgets::Label(card, "Shirt number", -190.0f, 60.0f, 90.0f, "", 34, TextAnchor::MiddleCenter));
    popup->ShirtNumber->SetColor(Engine::Color(0.05f, 0.05f, 0.05f, 1.0f));
    popup->PositionName = Engine::Ref<Engine::UI::Text>(Widgets::Label(card, "Position", 70.0f, 40.0f, 340.0f, "", 20, TextAnchor::MiddleLeft));
    Engine::GameObject* const popupFlag = Widgets::Panel(card, "Flag", -190.0f, -50.0f, 60.0f, 60.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    popup->Flag = Engine::Ref<Engine::UI::Image>(popupFlag->GetComponent<Engine::UI::Image>());
    popup->TeamName = Engine::Ref<Engine::UI::Text>(Widgets::Label(card, "Team", 70.0f, -50.0f, 340.0f, "", 20, TextAnchor::MiddleLeft));
    Widgets::Button(card, "Back", -120.0f, -145.0f, 200.0f, 50.0f, Term("FrontEnd/Back"), 20)->OnClick.AddListener([] {
        if (MenuNavigation* const navigation = MenuNavigation::Instance()) navigation->PopupNavigateBack(true);
    });
    Widgets::Button(card, "Confirm", 120.0f, -145.0f, 200.0f, 50.0f, Term("CareerEditor/Confirm"), 20)->OnClick.AddListener([owner = Engine::Ref<CareerEditPlayer>(editor)] {
        if (CareerEditPlayer* const e = owner.Get()) e->OnConfirmed();
    });
    return editor;
}

EditPlayerButton* CreateEditPlayerButton(Engine::GameObject* const parent, const float x, const float y) {
    Engine::GameObject* const root = Widgets::Panel(parent, "Player button", x, y, 380.0f, 84.0f, kPanelColour);
    EditPlayerButton* const button = root->AddComponent<EditPlayerButton>();
    Engine::GameObject* const imagePanel = Widgets::Panel(root, "Image panel", -150.0f, 0.0f, 72.0f, 72.0f, Engine::Color(0.0f, 0.0f, 0.0f, 0.4f));
    button->ImagePanel = Engine::Ref<Engine::GameObject>(imagePanel);
    Engine::GameObject* const none = Widgets::Label(imagePanel, "No player", 0.0f, 0.0f, 70.0f, "?", 30, TextAnchor::MiddleCenter)->GetGameObject();
    Engine::GameObject* const picture = Widgets::Panel(imagePanel, "Avatar", 0.0f, 0.0f, 72.0f, 72.0f, Engine::Color::white);
    picture->SetActive(false);
    button->AvatarPicture = Engine::Ref<Engine::UI::Image>(picture->GetComponent<Engine::UI::Image>());
    RugbyBase::PlayerAvatar* const avatar = root->AddComponent<RugbyBase::PlayerAvatar>();
    avatar->AvatarRenderTexture = std::make_shared<Engine::RenderTexture>("Avatar", CareerPlayerPreview::kAvatarSize, CareerPlayerPreview::kAvatarSize);
    avatar->NoPlayerImage = Engine::Ref<Engine::GameObject>(none);
    button->PlayerImage = Engine::Ref<RugbyBase::PlayerAvatar>(avatar);

    Engine::GameObject* const edit = Widgets::Box(root, "Edit panel", 40.0f, 0.0f, 290.0f, 80.0f)->GetGameObject();
    button->EditPanel = Engine::Ref<Engine::GameObject>(edit);
    button->NameText = Engine::Ref<Engine::UI::Text>(Widgets::Label(edit, "Name", 0.0f, 18.0f, 280.0f, "", 20, TextAnchor::MiddleLeft));
    Widgets::Label(edit, "Level title", -105.0f, -18.0f, 70.0f, Term("CareerEditor/Level"), 14, TextAnchor::MiddleLeft);
    button->LevelText = Engine::Ref<Engine::UI::Text>(Widgets::Label(edit, "Level", -40.0f, -18.0f, 50.0f, "", 18, TextAnchor::MiddleLeft));
    Engine::GameObject* const stars = Widgets::Panel(edit, "Stars", 70.0f, -18.0f, 120.0f, 14.0f, Engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
    Engine::UI::Image* const bar = stars->GetComponent<Engine::UI::Image>();
    bar->SetType(Engine::UI::ImageType::Filled);
    bar->SetFillMethod(Engine::UI::FillMethod::Horizontal);
    button->StarBar = Engine::Ref<Engine::UI::Image>(bar);
    Engine::GameObject* const create = Widgets::Box(root, "Create panel", 40.0f, 0.0f, 290.0f, 80.0f)->GetGameObject();
    Widgets::Label(create, "Create", 0.0f, 0.0f, 280.0f, Term("CareerEditor/CreatePlayer"), 20, TextAnchor::MiddleLeft);
    button->CreatePanel = Engine::Ref<Engine::GameObject>(create);
    return button;
}

}  // namespace Halyard
