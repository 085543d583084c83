#include "controls/GameControls.h"

namespace VarnelGameControls {

namespace {
GameControls::BlobProvider& Provider() {
    static GameControls::BlobProvider provider;
    return provider;
}
}  // namespace

void GameControls::SetBlobProvider(BlobProvider provider) { Provider() = std::move(provider); }

std::shared_ptr<IKeyedDataBlob> GameControls::AccessBlob() {
    const BlobProvider& provider = Provider();
    return provider ? provider(kSaveName) : nullptr;
}

void GameControls::DisableAll() {
    for (const auto& panel : _panels) {
        if (panel) panel->SetPanelEnabled(false);
    }
}

void GameControls::Pause() {
    if (_paused) return;
    for (const auto& panel : _panels) {
        if (panel) panel->SetShown(false);
    }
    _paused = true;
}

void GameControls::Resume() {
    if (!_paused) return;
    for (const auto& panel : _panels) {
        if (panel) panel->SetShown(true);
    }
    _paused = false;
}

bool GameControls::SaveData() {
    const std::shared_ptr<IKeyedDataBlob> blob = AccessBlob();
    if (!blob) return false;
    blob->EnableModify();
    for (const auto& panel : _panels) {
        if (panel) panel->SaveTutorialCounters(*blob);
    }
    blob->DisableModify();
    return true;
}

bool GameControls::LoadData() {
    const std::shared_ptr<IKeyedDataBlob> blob = AccessBlob();
    if (!blob) return false;
    for (const auto& panel : _panels) {
        if (panel) panel->LoadTutorialCounters(*blob);
    }
    return true;
}

GameControls* ControlsGenerator::GenerateGameControls(Engine::GameObject* const parent) const {
    GameControls* const controls = GameControlsTemplate.Instantiate(parent);
    if (controls) controls->DisableAll();
    return controls;
}

}  // namespace VarnelGameControls
