#pragma once
// GameControls: the root of the in-match controls (button panels and joypads live under it
// as they are added), with the pause, resume, save and load operations the director uses,
// and ControlsGenerator, which makes one from its template for each match.
//
// The tutorial counters are stored in the cloud-synchronised blob "controlstutorial-ud3".
// The blob comes from the cloud services through an installed provider; until one is
// installed no blob can be obtained and SaveData and LoadData report false.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "match/Director.h"
#include "match/MatchParticipants.h"

namespace VarnelGameControls {

// The keyed data blob the controls store their counters in (its integer items).
class IKeyedDataBlob {
public:
    virtual ~IKeyedDataBlob() = default;
    virtual void EnableModify() = 0;
    virtual void DisableModify() = 0;
    virtual void PutItem(const std::string& key, int32_t value) = 0;
    virtual int32_t GetItem(const std::string& key, int32_t defaultValue) = 0;
};

// An on-screen widget group under the controls: a button panel or a joypad.
class IControlPanel {
public:
    virtual ~IControlPanel() = default;
    virtual void SetPanelEnabled(bool enabled) = 0;
    virtual void SetShown(bool shown) = 0;
    virtual void SaveTutorialCounters(IKeyedDataBlob& blob) = 0;
    virtual void LoadTutorialCounters(IKeyedDataBlob& blob) = 0;
};

class GameControls : public Engine::Component, public RugbyBase::IGameControls {
public:
    static constexpr const char* kSaveName = "controlstutorial-ud3";
    using BlobProvider = std::function<std::shared_ptr<IKeyedDataBlob>(std::string_view saveName)>;

    float NormalAlpha = 1.0f;
    float FadedOutAlpha = 0.3f;
    float FadeOutDelay = 2.0f;
    float FadeOutDuration = 0.5f;

    // The cloud services' game-state blobs by save name; none installed means no blob.
    static void SetBlobProvider(BlobProvider provider);

    // A panel is a component under the controls; it reads as gone once destroyed.
    void AddPanel(IControlPanel* panel) { _panels.emplace_back(panel); }
    bool IsPaused() const { return _paused; }
    Engine::Component* ActiveCamera() const { return _activeCamera.Get(); }

    void DisableAll() override;
    void Pause() override;
    void Resume() override;
    bool SaveData() override;
    bool LoadData() override;
    void SetActiveCamera(Engine::Component* camera) override { _activeCamera = camera; }

private:
    static std::shared_ptr<IKeyedDataBlob> AccessBlob();

    std::vector<RugbyBase::InterfaceRef<IControlPanel>> _panels;
    Engine::Ref<Engine::Component> _activeCamera;
    bool _paused = false;
};

class ControlsGenerator : public Engine::Component {
public:
    Engine::ObjectTemplate<GameControls> GameControlsTemplate;
    // New controls from the template, every panel and joypad disabled.
    GameControls* GenerateGameControls(Engine::GameObject* parent = nullptr) const;
};

}  // namespace VarnelGameControls
