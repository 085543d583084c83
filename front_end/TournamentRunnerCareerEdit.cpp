// The tournament runner's career player edit: from anywhere in the front end the person can
// change the career player; the championship active before is active again afterwards.
#include "career/Career.h"
#include "career/CareerAssets.h"
#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/CareerEditor.h"
#include "front_end/TournamentRunner.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"

namespace Halyard {

namespace {

using Championship::ChampionshipManager;

// Creates the manager on first need, on an object kept across scene loads, so setting the active
// championship works even before a mode has started.
ChampionshipManager& Manager() {
    if (ChampionshipManager* const manager = ChampionshipManager::Instance()) return *manager;
    Engine::GameObject* const object = Engine::GameObject::Create("Championship manager");
    Engine::DontDestroyOnLoad(object);
    return *object->AddComponent<ChampionshipManager>();
}

// Null both when there is no manager and when the active championship is not a career; callers use
// this to tell whether the front end is in career mode.
std::shared_ptr<Career> ActiveCareerShared() {
    ChampionshipManager* const manager = ChampionshipManager::Instance();
    return manager ? std::dynamic_pointer_cast<Career>(manager->ActiveChampionship()) : nullptr;
}

}  // namespace

// The definition is loaded once and kept in CareerMode. Each call makes a separate career object,
// so the caller must store the result to keep working on the same one. Without a save that loads,
// the career comes back freshly initialised.
std::shared_ptr<Career> TournamentRunner::LoadOrCreateCareer() {
    if (!CareerMode.TournamentData) {
        const auto definition = CareerAssets::LoadCareerDefinition("career/Career");
        if (!definition) {
            Engine::Log::Error("The career definition 'career/Career' could not be loaded: " + definition.Error());
            return nullptr;
        }
        CareerMode.TournamentData = definition.Asset();
    }
    auto career = std::dynamic_pointer_cast<Career>(std::shared_ptr<Championship::IChampionship>(CareerMode.TournamentData->CreateChampionship()));
    if (!career) return nullptr;
    // The store has to be set before the save is looked for and loaded.
    career->SetGameStateStore(Store ? Store : &ShellServices::Store());
    if (career->FileExists() && career->Load()) {
        career->MatchPrepare();
    } else {
        InitializeChampionship(*career);
    }
    return career;
}

void TournamentRunner::OnEditPlayerClick() {
    // A second click while the editor is open would record the temporarily active career as the
    // championship to restore, losing the real one.
    if (const CareerEditPlayer* const editor = CareerEditPlayer::Instance(); editor && editor->GetGameObject()->ActiveSelf()) return;
    _savedActiveChampionship = ChampionshipManager::Instance() ? ChampionshipManager::Instance()->ActiveChampionship() : nullptr;
    const auto confirm = [this] { EditPlayerConfirm(); };
    const auto cancel = [this] { EditPlayerCancel(); };
    if (ActiveCareerShared()) {
        CareerEditPlayer::Open(confirm, cancel);
        return;
    }
    // Outside career mode the career is made active just for the edit. With a World Cup active,
    // the World Cup is remembered here and comes back in RestoreSavedChampionship.
    if (!_career) _career = LoadOrCreateCareer();
    if (!_career) return;
    Manager().SetActiveChampionship(_career);
    CareerEditPlayer::Open(confirm, cancel);
}

void TournamentRunner::RestoreSavedChampionship() {
    // When the remembered championship is the career itself, it is already active and nothing
    // changes. A remembered null is restored too, leaving no active championship.
    if (_career != _savedActiveChampionship) {
        Manager().SetActiveChampionship(_savedActiveChampionship);
        _savedActiveChampionship = nullptr;
    }
}

void TournamentRunner::EditPlayerConfirm() {
    // Restoring first decides the branch below: after an edit made during a World Cup the active
    // championship is no career, so the changes go to _career and the menu steps back.
    RestoreSavedChampionship();
    MenuNavigation* const navigation = FrontEndNavigation.Get();
    if (const std::shared_ptr<Career> career = ActiveCareerShared()) {
        career->ApplyPlayerChanges();
        Engine::Log::Info("Saving Career after player edit (in Career mode).");
        career->Save();
        if (!_career) _career = career;
        ShowCareerPlayerButton();
        if (career->GetCareerPlayer() != nullptr && career->GetCareerPlayer()->Locked) {
            if (navigation) navigation->NavigateBack();
        } else {
            SetUpAndGoToHub();  // a new career starts
        }
        return;
    }
    if (_career) {
        _career->ApplyPlayerChanges();
        Engine::Log::Info("Saving Career after player edit (not in Career mode).");
        _career->Save();
        ShowCareerPlayerButton();
        if (navigation) navigation->NavigateBack();
    }
}

void TournamentRunner::EditPlayerCancel() {
    // Must come before the restore, which may replace the career as the active championship and
    // leave nothing here to cancel.
    if (const std::shared_ptr<Career> career = ActiveCareerShared()) career->CancelPlayerChanges();
    RestoreSavedChampionship();
    if (MenuNavigation* const navigation = FrontEndNavigation.Get()) navigation->NavigateBack();
}

void TournamentRunner::ShowCareerPlayerButton() {
    EditPlayerButton* const button = EditProfileButton.Get();
    if (button == nullptr) return;
    if (!_career) {
        const std::shared_ptr<Career> active = ActiveCareerShared();
        if (active) {
            // A career without a save file is dropped, so _career stays null and the button shows
            // the create look.
            _career = active;
        } else if (std::shared_ptr<Career> saved = LoadOrCreateCareer(); saved && saved->FileExists()) {
            _career = std::move(saved);
        }
    }
    // Checked again because _career may have been set elsewhere without having been saved yet.
    if (_career && _career->FileExists()) {
        button->SetPlayer(_career->GetCareerPlayer(), false, _career->GetCurrentChampionshipDefinition());
    } else {
        button->SetPlayer(nullptr, true, nullptr);
    }
}

}  // namespace Halyard
