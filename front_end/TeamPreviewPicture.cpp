/*
 * Draws two preview players into an off-screen texture and puts slices of it on the team cards. A
 * show call builds the rig if the world has none, places the models, hands over the teams and
 * makes a request that switches the camera on. After the camera has rendered, AfterRender reads
 * the texture back and gives each waiting card its sprite, and the next Update switches the camera
 * off. The camera therefore works just when a picture is wanted, and the cards hold a still copy.
 */
#include "front_end/TeamPreviewPicture.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "players/TeamData.h"
#include "presentation/TeamPreviewPlayers.h"
#include "render/Camera.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "ui/Graphic.h"

namespace Halyard {

namespace {

// The picture of the current world's front end.
TeamPreviewPicture*& Current() {
    // One slot per engine world, so a picture made in one world is not handed out in another.
    static Engine::WorldLocal<TeamPreviewPicture*> current;
    return *current;
}

// Out of sight of anything else the front end draws.
const Engine::Vector3 kRigPlace{0.0f, -500.0f, 0.0f};
// Two cards side by side make one picture: each model stands at the middle of its half (the
// camera's view is 5.6 m wide at the models); one team's two models stand close, in the middle.
constexpr float kPairOffset = 1.41f;
// The two models of a single team must both fit the middle card-wide slice that AfterRender cuts
// for them.
constexpr float kSingleOffset = 0.55f;

// A null team gives a null copy.
std::shared_ptr<RugbyBase::TeamData> Copy(const RugbyBase::TeamData* const team) {
    // The preview makes the kit it shows the team's active kit: the cached records stay as they are.
    return team ? std::make_shared<RugbyBase::TeamData>(*team) : nullptr;
}

// Makes a sprite of one card's size out of the double-width picture, starting at x. The pivot is
// the middle of the slice, not of the texture. Sprites cut from the same picture share its
// texture.
std::shared_ptr<Engine::UI::Sprite> Part(const std::shared_ptr<Engine::Texture2D>& texture, const float x) {
    auto sprite = std::make_shared<Engine::UI::Sprite>();
    sprite->Name = "Team preview";
    sprite->Texture = texture;
    sprite->Rect = {x, 0.0f, static_cast<float>(TeamPreviewPicture::kCardWidth), static_cast<float>(TeamPreviewPicture::kCardHeight)};
    sprite->Pivot = {TeamPreviewPicture::kCardWidth * 0.5f, TeamPreviewPicture::kCardHeight * 0.5f};
    sprite->TextureSize = {2.0f * TeamPreviewPicture::kCardWidth, static_cast<float>(TeamPreviewPicture::kCardHeight)};
    return sprite;
}

}  // namespace

// Null until a show call has built the rig, and again after the picture is destroyed.
TeamPreviewPicture* TeamPreviewPicture::Instance() { return Current(); }

// Builds models, light, camera and rig under one root, and registers the picture as the world's
// current one at the very end, so a failed build leaves nothing registered.
TeamPreviewPicture* TeamPreviewPicture::Create() {
    Engine::GameObject* const root = Engine::GameObject::Create("Team preview");
    root->GetTransform()->SetPosition(kRigPlace);
    Engine::GameObject* const forward = RugbyBase::TeamPreviewPlayers::LoadPreviewModel(true, root);
    Engine::GameObject* const back = RugbyBase::TeamPreviewPlayers::LoadPreviewModel(false, root);
    if (forward == nullptr || back == nullptr) {
        Engine::Log::Warning("The team preview players could not be made: the team cards show no players.");
        // Both models were loaded under the root, so destroying it also removes the one that did
        // load. The slot stays null, and the next show call tries again.
        Engine::DestroyImmediate(root);
        return nullptr;
    }
    // The home player stands on the positive side, and AfterRender cuts the home card from x = 0.
    // The sign here and the slices there belong together.
    forward->GetTransform()->SetPosition(kRigPlace + Engine::Vector3(kPairOffset, 0.0f, 0.0f));
    back->GetTransform()->SetPosition(kRigPlace + Engine::Vector3(-kPairOffset, 0.0f, 0.0f));

    // A key light from above in front, in place of a stadium's.
    Engine::GameObject* const key = Engine::GameObject::Create("Team preview light");
    key->GetTransform()->SetParent(root->GetTransform());
    Engine::Light* const keyLight = key->AddComponent<Engine::Light>();
    keyLight->SetType(Engine::LightType::Directional);
    keyLight->SetIntensity(1.1f);
    key->GetTransform()->SetForward(Engine::Vector3(-0.3f, -1.0f, -0.6f));

    Engine::GameObject* const eye = Engine::GameObject::Create("Team preview camera");
    eye->GetTransform()->SetParent(root->GetTransform());
    eye->GetTransform()->SetPosition(kRigPlace + Engine::Vector3(0.0f, 1.2f, 3.9f));
    eye->GetTransform()->LookAt(kRigPlace + Engine::Vector3(0.0f, 0.95f, 0.0f));
    Engine::Camera* const camera = eye->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0.03f, 0.1f, 0.06f, 1.0f));
    camera->SetFieldOfView(33.0f);
    // Two cards wide and one high, matching the TextureSize that Part gives its sprites.
    auto target = std::make_shared<Engine::RenderTexture>("Team preview", 2 * kCardWidth, kCardHeight);
    camera->SetTargetTexture(target);
    // Off until Request turns it on, so an idle rig costs no rendering.
    camera->SetEnabled(false);

    Engine::GameObject* const screen = Engine::GameObject::Create("Team preview rig");
    screen->GetTransform()->SetParent(root->GetTransform());
    // Kept inactive while the component is added and given its players, so it becomes active with
    // both already set.
    screen->SetActive(false);
    auto* const rig = screen->AddComponent<RugbyBase::TeamPreviewPlayers>();
    rig->HomePlayer = Engine::Ref<Engine::GameObject>(forward);
    rig->AwayPlayer = Engine::Ref<Engine::GameObject>(back);
    rig->UseAuthoredAppearance();
    screen->SetActive(true);

    auto* const picture = root->AddComponent<TeamPreviewPicture>();
    picture->_rig = Engine::Ref<RugbyBase::TeamPreviewPlayers>(rig);
    picture->_forward = Engine::Ref<Engine::GameObject>(forward);
    picture->_back = Engine::Ref<Engine::GameObject>(back);
    picture->_camera = Engine::Ref<Engine::Camera>(camera);
    picture->_target = std::move(target);
    // The link from drawing to cards: the read-back happens after the camera has finished, when
    // the target holds the new picture.
    camera->OnPostRender.AddListener(picture, &TeamPreviewPicture::AfterRender);
    Current() = picture;
    return picture;
}

// One card with a preview image is enough, but both teams are needed. The rig is built on first
// use and reused afterwards.
void TeamPreviewPicture::ShowTeams(const ShownTeamWidgets& home, const RugbyBase::TeamData* const homeTeam, const ShownTeamWidgets& away,
                                   const RugbyBase::TeamData* const awayTeam) {
    if ((!home.Preview && !away.Preview) || !homeTeam || !awayTeam) return;
    TeamPreviewPicture* const shown = Current();
    TeamPreviewPicture* const picture = shown ? shown : Create();
    if (!picture || !picture->_rig) return;
    // The places are set on every call because ShowTeam may have moved the same two models close
    // together.
    picture->_forward->GetTransform()->SetPosition(kRigPlace + Engine::Vector3(kPairOffset, 0.0f, 0.0f));
    picture->_back->GetTransform()->SetPosition(kRigPlace + Engine::Vector3(-kPairOffset, 0.0f, 0.0f));
    picture->_rig->ShowTeams(Copy(homeTeam), Copy(awayTeam));
    picture->Request(&home, &away, false);
}

// The kits are chosen after ShowTeams, which hands the rig fresh team copies. The request has
// merely enabled the camera at that point, so the picture is still to be drawn and will show these
// kits.
void TeamPreviewPicture::ShowTeamsInKits(const ShownTeamWidgets& home, const RugbyBase::TeamData* const homeTeam, const bool homeAway,
                                         const ShownTeamWidgets& away, const RugbyBase::TeamData* const awayTeam, const bool awayAway) {
    ShowTeams(home, homeTeam, away, awayTeam);
    TeamPreviewPicture* const picture = Current();
    if (picture == nullptr || !picture->_rig || !homeTeam || !awayTeam) return;
    // 1 picks the away kit and 0 the home kit, for each side separately.
    picture->_rig->SetHomeKit(homeAway ? 1 : 0);
    picture->_rig->SetAwayKit(awayAway ? 1 : 0);
}

// Both models wear the one team's kit and stand close together. The null second card tells Request
// that there is no away image to fill.
void TeamPreviewPicture::ShowTeam(const ShownTeamWidgets& card, const RugbyBase::TeamData* const team) {
    if (!card.Preview || !team) return;
    TeamPreviewPicture* const shown = Current();
    TeamPreviewPicture* const picture = shown ? shown : Create();
    if (!picture || !picture->_rig) return;
    picture->_forward->GetTransform()->SetPosition(kRigPlace + Engine::Vector3(kSingleOffset, 0.0f, 0.0f));
    picture->_back->GetTransform()->SetPosition(kRigPlace + Engine::Vector3(-kSingleOffset, 0.0f, 0.0f));
    picture->_rig->ShowTeam(Copy(team));
    picture->Request(&card, nullptr, true);
}

// Records who gets the next picture. A request made before the last one was drawn replaces it, and
// a missing card clears its reference so an earlier card is not painted by mistake.
void TeamPreviewPicture::Request(const ShownTeamWidgets* const home, const ShownTeamWidgets* const away, const bool single) {
    _homeImage = home ? home->Preview : Engine::Ref<Engine::UI::Image>();
    _awayImage = away ? away->Preview : Engine::Ref<Engine::UI::Image>();
    _single = single;
    _waiting = true;
    // Cancels a switch-off left by the previous picture. Otherwise the next Update would disable
    // the camera before this request had been drawn.
    _switchOff = false;
    if (Engine::Camera* const camera = _camera.Get()) camera->SetEnabled(true);
}

// Answers one request once: the flag is cleared first, so further renders before the camera goes
// off are ignored.
void TeamPreviewPicture::AfterRender() {
    if (!_waiting) return;
    _waiting = false;
    // Switched off at the next frame's start: the frame drawing now is still walking its cameras.
    _switchOff = true;
    const std::shared_ptr<Engine::Texture2D> texture = _target ? _target->ToTexture("Team preview") : nullptr;
    if (!texture) return;  // nothing to read back (no drawing device): the cards keep their plain areas
    // Counts pictures that were actually read back, not requests.
    ++_drawn;
    const float width = static_cast<float>(kCardWidth);
    if (Engine::UI::Image* const image = _homeImage.Get()) {
        // A single team takes the middle slice, a pair's home side the left one. Were a card 400
        // wide, the picture would be 800 wide, and the slices would be 200 to 600 and 0 to 400.
        image->SetSprite(Part(texture, _single ? 0.5f * width : 0.0f));
        image->SetColor(Engine::Color::white);
    }
    if (Engine::UI::Image* const image = _awayImage.Get()) {
        // The away slice starts one card in and ends at the picture's right edge. After ShowTeam
        // the reference is empty, and this block is skipped.
        image->SetSprite(Part(texture, width));
        image->SetColor(Engine::Color::white);
    }
}

// Turns the camera off in the frame after a drawing, unless a new request has come in between and
// cleared the flag.
void TeamPreviewPicture::Update() {
    if (!_switchOff) return;
    _switchOff = false;
    if (Engine::Camera* const camera = _camera.Get()) camera->SetEnabled(false);
}

void TeamPreviewPicture::OnDestroy() {
    // Clears the slot through the reference, so no later call finds a destroyed picture. The
    // comparison keeps a different, newer picture registered.
    if (TeamPreviewPicture*& shown = Current(); shown == this) shown = nullptr;
}

}  // namespace Halyard
