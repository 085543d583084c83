#pragma once
// TestLoader: the developer launcher. It offers the two sides, the user's side, the stadium,
// the weather, the lengths of normal time, extra time and sudden death, whether normal time
// may end level, the assists and the camera, builds a set-up record from them on Go, hands it
// to the root generator, runs the director's reset once the build is complete (as the shell
// does) and returns to the developer menu "TestMenu" when the director ends.
//
// The selectors are plain value holders until the widget toolkit exists; any of them may be
// absent, and the launch then falls back as its table says.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "match/Director.h"
#include "match/MatchData.h"

namespace BT {
class ExternalBehaviorTree;
}

namespace RugbyBase {

class RootGenerator;
class StadiumWeatherProfile;
class TeamData;

struct DropdownSelector {
    std::vector<std::string> Options;
    int32_t Value = 0;
    const std::string* Text() const {
        return Value >= 0 && Value < static_cast<int32_t>(Options.size()) ? &Options[static_cast<size_t>(Value)] : nullptr;
    }
};

struct ToggleSelector {
    bool IsOn = false;
};

class TestLoaderSettings {
public:
    static TestLoaderSettings& Instance();
    bool AutoSprint = true;
    bool AutoTry = false;
    bool AutoGround = true;
};

class TestLoader : public Engine::Component {
public:
    static constexpr std::array<int32_t, 5> kMatchLengths = {4800, 600, 300, 180, 30};
    static constexpr std::array<const char*, 5> kMatchLengthNames = {"\"True\" Length", "10 minutes", "5 minutes",
                                                                     "3 minutes", "30 seconds"};
    static constexpr std::array<int32_t, 5> kExtraTimeLengths = {600, 300, 180, 60, 30};
    static constexpr std::array<const char*, 5> kExtraTimeLengthNames = {"\"True\" Length", "5 minutes", "3 minutes",
                                                                         "1 minute", "30 seconds"};
    static constexpr std::array<int32_t, 5> kSuddenDeathLengths = {1200, 300, 180, 60, 30};
    static constexpr std::array<const char*, 5> kSuddenDeathLengthNames = {"\"True\" Length", "5 minutes", "3 minutes",
                                                                           "1 minutes", "30 seconds"};

    // Fields, in declaration order.
    Engine::ObjectTemplate<RootGenerator> RootGeneratorTemplate;
    std::vector<std::shared_ptr<TeamData>> Teams;
    // Offered by asset name.
    std::vector<std::pair<std::string, std::shared_ptr<StadiumWeatherProfile>>> WeatherProfiles;
    std::vector<std::shared_ptr<MatchTimekeepingData>> TimekeepingData;
    std::shared_ptr<const BT::ExternalBehaviorTree> DirectorBehavior;
    Engine::Ref<Engine::GameObject> MenuRoot;
    Engine::Ref<Engine::GameObject> LoadingRoot;
    std::optional<DropdownSelector> HomeSelector;
    std::optional<DropdownSelector> AwaySelector;
    std::optional<ToggleSelector> UserHomeSelector;
    std::optional<DropdownSelector> StadiumSelector;
    std::optional<DropdownSelector> WeatherSelector;
    std::optional<DropdownSelector> MatchLengthSelector;
    std::optional<DropdownSelector> ExtraTimeLengthSelector;
    std::optional<DropdownSelector> SuddenDeathLengthSelector;
    std::optional<ToggleSelector> CanTieMatchSelector;
    std::optional<DropdownSelector> AutoSprintSelector;
    std::optional<DropdownSelector> AutoTrySelector;
    std::optional<DropdownSelector> AutoGroundSelector;
    std::optional<DropdownSelector> CameraHeightSelector;
    std::optional<DropdownSelector> CameraTypeSelector;

    static TestLoader* AlreadyGotOne() { return _alreadyGotOne->Get(); }
    const std::shared_ptr<DirectorData>& DirectorSetup() const { return _directorSetup; }

    void OnGoPressed();
    void OnDirectorEnded(Director::EndCondition endCondition);
    void LoadMenuScene();

    void Start() override;

private:
    Engine::Routine Transition();
    Engine::Routine TransitionBack();
    static void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);

    std::shared_ptr<DirectorData> _directorSetup;
    Engine::Ref<Director> _director;
    std::optional<bool> _loaded;
    static inline Engine::WorldLocal<Engine::Ref<TestLoader>> _alreadyGotOne;
};

}  // namespace RugbyBase
