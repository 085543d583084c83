#pragma once
// The authored object templates of match assembly (director, match, side, forward and back
// players, ball, referee, weather controller, controls, and the root generator that holds
// the generators wired to them), the stadium scenes, and the tree vocabulary the match's
// trees are read against. RegisterMatchAssembly() installs all of it once per engine reset.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace RugbyBase {

class RootGenerator;
class DirectorData;
class TeamData;

namespace MatchTemplates {

inline constexpr const char* kRootGenerator = "RootGenerator";
inline constexpr const char* kDirector = "Director";
inline constexpr const char* kMatch = "Match";
inline constexpr const char* kTeam = "Team";
inline constexpr const char* kPlayerForward = "PlayerForward";
inline constexpr const char* kPlayerBack = "PlayerBack";
inline constexpr const char* kBall = "Ball";
inline constexpr const char* kReferee = "Referee";
inline constexpr const char* kWeatherController = "WeatherController";
inline constexpr const char* kGameControls = "GameControls";
// The presentation director (cameras and replays): a director responder of windowed matches.
inline constexpr const char* kPresentationDirector = "PresentationDirector";
// The kick aim line drawn while the person at the controls aims: a match responder of windowed matches.
inline constexpr const char* kAimline = "Aimline";
// The match interface a person sees (HUD, overlays, pause menu): a match responder of windowed matches.
inline constexpr const char* kGameMatchUI = "GameMatchUI";
// The player and pitch markers (who has the ball, whom he can pass to): a match responder of windowed matches.
inline constexpr const char* kPitchMarkers = "PitchMarkers";
// The stadium every build can fall back on, and its layout asset (stadiums/<name>).
inline constexpr const char* kDevStadium = "DevStadium";
inline constexpr const char* kDefaultStadiumLayout = "Default";
// The trees (trees/<name>).
inline constexpr const char* kDirectorTree = "Director";
inline constexpr const char* kRulesTree = "Rules";
inline constexpr const char* kPlayerTree = "Player/Logic";
inline constexpr const char* kTeamSideTree = "TeamSide";
inline constexpr const char* kPresentationTree = "Presentation";
// The side tactics every side plays.
inline constexpr const char* kFormationSet = "formations/Standard";
// Where a player's ball-hand markers sit on the model, metres from its feet (y up, z forward).
inline constexpr float kKeyTransformSideOffset = 0.25f;
inline constexpr float kKeyTransformHeight = 1.0f;
inline constexpr float kKeyTransformForwardOffset = 0.2f;

// Registers the tree vocabularies, the player AI and side tactics hooks, the templates and
// the stadium "DevStadium" (and its night variant). Call after every Engine::Reset.
void RegisterMatchAssembly();
// Registers a stadium scene of that name, and "<name>_night", built from a layout asset
// (stadiums/<name> when there is one, else the default layout).
void RegisterStadiumScene(const std::string& sceneName);
// The assets every match needs: the director, rules, player and side trees (with the trees
// they include), the player animator, the side formations and the stadium layout. One message
// per asset that does not load, naming it; empty when all load. Call after RegisterMatchAssembly.
// A caller that builds a match next passes `loaded` and keeps what it gets until the match is
// built: the match's load frees unused assets between its steps, and would read these again.
std::vector<std::string> CheckAssets(std::vector<std::shared_ptr<const void>>* loaded = nullptr);
// A new root generator, kept alive across scene loads; null when the template is missing.
RootGenerator* CreateRootGenerator();
// Makes the root's matches shown through the presentation director's cameras, with replays.
// Headless matches go without: a replay pauses play, and the cameras draw nothing there.
void AddPresentation(RootGenerator& root);
// The presentation's own assets (its tree and camera set): one message per asset that does
// not load, naming it; empty when both load.
std::vector<std::string> CheckPresentationAssets();
// The set-up record of a spectator match between two sides in "DevStadium", `lengthSeconds`
// real seconds of normal time: what the viewer, the benchmarks and the assembly tests play.
std::shared_ptr<DirectorData> DevMatchRecord(std::shared_ptr<TeamData> home, std::shared_ptr<TeamData> away,
                                             int32_t lengthSeconds);

}  // namespace MatchTemplates
}  // namespace RugbyBase
