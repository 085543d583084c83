/*
 * Fills the about text from a kept template and drives the buttons of the scores service. The
 * template is read from the text object before the first fill overwrites its markers, and later
 * fills start from that copy. The service is looked up anew at each use, so no pointer to it is
 * held between calls; without one the sign-in button is hidden and presses do nothing.
 */
#include "shell/InformationPopup.h"

#include "cloud/CloudServices.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "shell/ShellServices.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

// The search resumes behind the inserted text, so a replacement that itself contains the marker is
// not expanded again. `from` must not be empty, because an empty string is found at every
// position.
void ReplaceAll(std::string& text, const std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string InformationPopup::FillAboutText(std::string text, const std::string& version, const std::string& playerId) {
    ReplaceAll(text, "{VersionNumber}", version);
    ReplaceAll(text, "{PlayerID}", playerId);
    return text;
}

void InformationPopup::Awake() {
    if (const Engine::UI::Text* const text = AboutText.Get()) {
        _aboutTemplate = text->GetText();
        _haveTemplate = true;
    }
}

void InformationPopup::OnEnable() {
    UpdateAboutText();
    if (Engine::GameObject* const buttons = InfoButtons.Get()) buttons->SetActive(true);
    if (Engine::GameObject* const about = AboutWindow.Get()) about->SetActive(false);
}

void InformationPopup::UpdateAboutText() {
    Engine::UI::Text* const text = AboutText.Get();
    if (!text) return;
    // Covers a fill before Awake, or a text assigned after it. The flag stands in for an emptiness
    // test, since a template may itself be empty.
    if (!_haveTemplate) {
        _aboutTemplate = text->GetText();
        _haveTemplate = true;
    }
    std::string playerId;
    try {
        playerId = Lattice::Cloud::CloudServices::DisplayUID().value_or("");
    } catch (const std::exception&) {
        playerId.clear();  // no service library: no id to show
    }
    text->SetText(FillAboutText(_aboutTemplate, Engine::Application::Version(), playerId));
}

void InformationPopup::UpdateGooglePlayButton() {
    Engine::GameObject* const button = GooglePlayButton.Get();
    if (!button) return;
    const IPrimaryScoresService* const scores = ShellServices::PrimaryScoresService();
    const bool signedIn = scores && scores->IsSignedIn();
    // This runs every frame from Update, so SetActive is called just when the state changes.
    if (button->ActiveSelf() != signedIn) button->SetActive(signedIn);
}

void InformationPopup::LeaderboardsPressed() {
    IPrimaryScoresService* const scores = ShellServices::PrimaryScoresService();
    if (!scores) return;
    if (!scores->IsSignedIn()) scores->Authenticate(false);
    scores->ShowLeaderboards();
}

void InformationPopup::AchievementsPressed() {
    IPrimaryScoresService* const scores = ShellServices::PrimaryScoresService();
    if (!scores) return;
    if (!scores->IsSignedIn()) scores->Authenticate(false);
    scores->ShowAchievements();
}

void InformationPopup::OnGooglePlayButtonClick() {
    if (IPrimaryScoresService* const scores = ShellServices::PrimaryScoresService()) scores->SignOut();
}

}  // namespace Halyard
