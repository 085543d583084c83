// The small widgets: the about text filled afresh at each opening, and click sounds that play
// only while sound is on.
#include <gtest/gtest.h>

#include "audio/Audio.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "saves/SettingsData.h"
#include "shell/InformationPopup.h"
#include "shell/MenuSoundController.h"
#include "shell/ShellWidgets.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace {

using Engine::GameObject;

TEST(InformationPopupTest, EachOpeningFillsTheTemplateAfresh) {
    Engine::Reset();
    const std::string version = Engine::Application::Version();
    GameObject* const object = GameObject::Create("Information");
    // The object is inactive before the popup is added, so AboutText can be set before the first
    // opening. SetActive(true) below is that opening.
    object->SetActive(false);
    Engine::UI::Text* const about = Halyard::Widgets::Label(object, "About", 0, 0, 400, "Version {VersionNumber} id {PlayerID}.", 12,
                                                            Engine::UI::TextAnchor::MiddleCenter);
    auto* const popup = object->AddComponent<Halyard::InformationPopup>();
    popup->AboutText = Engine::Ref<Engine::UI::Text>(about);
    object->SetActive(true);
    EXPECT_EQ(about->GetText().find("{VersionNumber}"), std::string::npos);
    const std::string first = about->GetText();
    // The version changes between two openings. If the popup filled its own earlier output instead
    // of the kept template, {VersionNumber} would already be gone and the text would stay as it
    // was first shown.
    Engine::Application::SetProductInfo("Varnel", "Rugby", "9.9.9", "com.example.rugby");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_NE(about->GetText(), first) << "the second opening shows the version as it is now";
    EXPECT_NE(about->GetText().find("Version 9.9.9 id "), std::string::npos) << about->GetText();
    // The product info is held statically and would carry over into later tests, so the version
    // read at the start is put back.
    Engine::Application::SetProductInfo("Varnel", "Rugby", version, "com.example.rugby");
    Engine::Reset();
}

TEST(InformationPopupTest, PlaceholdersAreReplacedEverywhere) {
    // {PlayerID} stands at both ends, so replacing just the first match would leave the last field
    // unfilled. The next case shows that text without fields comes back unchanged.
    EXPECT_EQ(Halyard::InformationPopup::FillAboutText("{PlayerID}/{VersionNumber}/{PlayerID}", "1.2", "AB-12"), "AB-12/1.2/AB-12");
    EXPECT_EQ(Halyard::InformationPopup::FillAboutText("no fields", "1.2", "x"), "no fields");
}

TEST(MenuSoundControllerTest, ClicksPlayOnlyWhileSoundIsOn) {
    Engine::Reset();
    Engine::Audio::StartNull();
    const auto clip = Engine::AudioClip::FromSamples("Click", std::vector<float>(9600, 0.5f), 2, 48000);
    ASSERT_TRUE(clip.Ok());
    GameObject* const sounds = GameObject::Create("Menu sounds");
    Engine::AudioSource* const source = sounds->AddComponent<Engine::AudioSource>();
    source->SetClip(clip.Clip());
    sounds->AddComponent<Halyard::MenuSoundController>();
    GameObject* const holder = GameObject::Create("Button holder");
    Engine::UI::Button* const button = Halyard::Widgets::Button(holder, "Play", 0, 0, 100, 40, "Play", 12);
    holder->AddComponent<Halyard::ButtonClickSound>();

    struct Case {
        bool SoundOn;
        bool Plays;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SettingsData::Instance().SoundOn = c.SoundOn;
        // The source is stopped before the click, so IsPlaying answers for this click and not for
        // an earlier one.
        source->Stop();
        button->OnClick.Invoke();
        EXPECT_EQ(source->IsPlaying(), c.Plays) << "sound on: " << c.SoundOn;
    }
    // The last case left the source playing, so this shows that StopAll silences it.
    Halyard::MenuSoundController::StopAll();
    EXPECT_FALSE(source->IsPlaying());
    // The capture starts just before the call, so the error found is the one from the null
    // argument, for which GetSampleType falls back to ButtonPress.
    const Engine::LogCapture log;
    EXPECT_EQ(Halyard::MenuSoundController::GetSampleType(nullptr), Halyard::MenuSoundController::SampleType::ButtonPress);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Couldn't find sample type!"));
    // The settings are shared by the whole process, so the defaults are put back for the tests
    // that follow.
    SettingsData::Instance() = SettingsData{};
    Engine::Reset();
    Engine::Audio::Shutdown();
}

TEST(MenuSoundControllerTest, TheShellsButtonsAndTogglesClickWithTheShippedSound) {
    Engine::Reset();
    Engine::Audio::StartNull();
    // Unlike the test above, which makes its clip from samples, this one needs the real sound file
    // to be found, and prints the load error if it is not.
    const Engine::AudioClipResult clip = Engine::AudioClip::Load("audio/ui/Click");
    ASSERT_TRUE(clip) << clip.Error();
    GameObject* const sounds = GameObject::Create("Menu sounds");
    Engine::AudioSource* const source = sounds->AddComponent<Engine::AudioSource>();
    source->SetClip(clip.Clip());
    sounds->AddComponent<Halyard::MenuSoundController>();
    // The holder gets no sound component here: the clicks must come from what Button and Toggle
    // add to themselves.
    GameObject* const holder = GameObject::Create("Screen");
    Engine::UI::Button* const button = Halyard::Widgets::Button(holder, "Play", 0, 0, 100, 40, "Play", 12);
    Engine::UI::Toggle* const toggle = Halyard::Widgets::Toggle(holder, "Sound", 0, 60, 100, 40, "Sound", 12);
    SettingsData::Instance().SoundOn = true;
    button->OnClick.Invoke();
    EXPECT_TRUE(source->IsPlaying()) << "a button";
    // Both directions are tried, since turning a toggle off must click as well. SetIsOn is enough
    // to make the sound, so a toggle set from code clicks just as one that is pressed.
    for (const bool on : {true, false}) {
        source->Stop();
        toggle->SetIsOn(on);
        EXPECT_TRUE(source->IsPlaying()) << "a toggle turned " << (on ? "on" : "off");
    }
    SettingsData::Instance() = SettingsData{};
    Engine::Reset();
    Engine::Audio::Shutdown();
}

}  // namespace
