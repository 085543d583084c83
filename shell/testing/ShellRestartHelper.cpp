// A process that chooses settings in the settings popup, or starts the game headless and
// reports what it found, for the restart test. Modes (DIR is the persistent folder):
//   choose DIR   French and sound off in the popup, saved; prints "saved" and waits to be killed
//   check DIR    the start-up chain to the front end; prints the language, the stored sound
//                setting, whether the mixer is muted and the output's peak level since the
//                front end's first frame
//   matches DIR N  N matches in a row from the front end, each built, ended by its director at
//                once and taken down; prints the resident memory after each return
#include <unistd.h>

#include <cstdio>
#include <string>

#include "audio/Audio.h"
#include "audio/NullAudioDevice.h"
#include "crowd_audio/MixerController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "localisation/Localisation.h"
#include "saves/SettingsData.h"
#include "shell/SettingsPopup.h"
#include "shell/SceneLoader.h"
#include "assembly/MatchAssembly.h"
#include "assembly/MatchSetUp.h"
#include "assembly/MatchTemplates.h"
#include "match/Director.h"
#include "shell/ShellSettings.h"
#include "shell/testing/ShellTesting.h"

namespace {

long ResidentKiB() {
    std::FILE* const status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
    }
    std::fclose(status);
    return kib;
}

int PlayMatches(const int count) {
    RugbyBase::MatchTemplates::RegisterMatchAssembly();
    Halyard::ShellConfig config;
    config.RootGeneratorTemplate = [] {
        RugbyBase::RootGenerator* const root = RugbyBase::MatchTemplates::CreateRootGenerator();
        if (root) RugbyBase::MatchTemplates::AddPresentation(*root);
        return root;
    };
    Halyard::RegisterShellScenes(std::move(config));
    Halyard::StartShell();
    Engine::HeadlessDriver driver(1.0f / 30.0f);
    if (!ShellTesting::RunToFrontEnd(driver)) return 1;
    RugbyBase::MatchSetUpChoices choices;
    choices.User = RugbyBase::MatchData::UserTeamSelection::Home;
    for (int match = 1; match <= count; ++match) {
        const RugbyBase::MatchSetUp setUp = RugbyBase::MatchLaunch::Build(choices);
        if (!setUp.Record || !Halyard::SceneLoader::Instance()->OnGoPressed(setUp.Record)) return 1;
        driver.RunUntil([] { return Halyard::BetterSceneLoader::Instance()->InStadiumScene() &&
                                    !Halyard::BetterSceneLoader::Instance()->IsTransitioning(); }, 3000);
        driver.RunFrames(60);
        RugbyBase::Director* const director = RugbyBase::RootGenerator::Instance()->CurrentDirector();
        if (!director) return 1;
        director->EndDirector(RugbyBase::Director::EndCondition::MatchFinish);
        driver.RunFrames(5);
        if (!ShellTesting::RunToFrontEnd(driver, 3000)) return 1;
        std::printf("match %d back, resident memory %ld KiB\n", match, ResidentKiB());
        std::fflush(stdout);
    }
    Engine::Reset();
    return 0;
}

}  // namespace

int main(const int argc, char** argv) {
    if (argc != 3) return 2;
    Engine::Log::SetSilenced(true);
    ShellTesting::UseServiceLibrary(argv[2]);
    const std::string mode = argv[1];
    Engine::NullAudioDevice& device = Engine::Audio::StartNull();
    Engine::Audio::LoadMixer("audio/Mixer");
    Engine::Audio::AttachToFrameLoop();
    Engine::GameObject* const sound = Engine::GameObject::Create("Sound");
    Engine::DontDestroyOnLoad(sound);
    auto* const mixer = sound->AddComponent<RugbyBase::MixerController>();
    mixer->UseMixerSnapshots();
    if (mode == "choose") {
        Halyard::LoadStoredPreferences();
        Halyard::SettingsPopup* const popup = Halyard::CreateSettingsPopup(nullptr);
        popup->GetGameObject()->SetActive(true);
        popup->ToggleLanguage(1);
        popup->ToggleSound(false);
        if (!popup->SaveOptions()) return 1;
        std::printf("saved\n");
        std::fflush(stdout);
        for (;;) pause();
    }
    if (mode.rfind("matches", 0) == 0) return PlayMatches(mode == "matches" ? 5 : std::stoi(mode.substr(7)));
    if (mode != "check") return 2;
    Halyard::RegisterShellScenes({});
    Halyard::StartShell();
    Engine::HeadlessDriver driver(1.0f / 30.0f);
    float peak = 0.0f;
    bool inFrontEnd = false;
    const Engine::HookId listen = Engine::Loop::AddHook(Engine::FramePhase::Frame, [&] {
        const Halyard::BetterSceneLoader* const loader = Halyard::BetterSceneLoader::Instance();
        inFrontEnd = inFrontEnd || (loader && !loader->ActiveSceneNames().empty());
        if (inFrontEnd) peak = std::max(peak, device.OutputLevel().peak);
    });
    const bool reached = ShellTesting::RunToFrontEnd(driver);
    driver.RunFrames(30);
    Engine::Loop::RemoveHook(listen);
    std::printf("%s %s sound=%d muted=%d peak=%g\n", reached ? "front-end" : "no-front-end",
                Engine::Localisation::CurrentLanguage().c_str(), SettingsData::Instance().SoundOn ? 1 : 0,
                mixer->Muted() ? 1 : 0, static_cast<double>(peak));
    std::fflush(stdout);
    Engine::Reset();
    return 0;
}
