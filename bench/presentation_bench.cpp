// presentation_bench: building the 30 players of a match from the source models (the player
// generator's part of match assembly: both waves, each with its source model loaded and
// released), and the CPU cost of one frame of 31 built characters posed by their clips and
// drawn through the null device (posing, skinning matrices, levels of detail, draw lists).
// The frame reports its steady allocations per frame (allocs; it should be 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "animation/Animator.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "players/Player.h"
#include "players/TeamData.h"
#include "presentation/CharacterPoser.h"
#include "presentation/MeshPool.h"
#include "presentation/PlayerGenerator.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/RenderDevice.h"
#include "render/Renderer.h"
#include "test_support/AllocationCounter.h"

namespace {

using RugbyBase::PlayerData;

// What SetUp hands on to BuildAll. The generator is a raw pointer to a component on an engine
// object, so this struct does not own it, while the kit and the roster are shared.
struct Match {
    RugbyBase::PlayerGenerator* generator = nullptr;
    std::shared_ptr<RugbyBase::KitMaterial> kit = std::make_shared<RugbyBase::KitMaterial>();
    std::vector<std::shared_ptr<PlayerData>> roster;
};

// Empties the engine and the mesh pool before building anything, so that objects and meshes of an
// earlier run do not carry over into the next measurement.
Match SetUp() {
    Engine::Reset();
    RugbyBase::MeshPool::DestroyPooledMeshes();
    // The template has to be registered before the generator asks for it by the same name below.
    // Forwards and backs share it, so they differ by their source model and their PlayerData.
    Engine::ObjectTemplates::Register<RugbyBase::Player>("Player", [](Engine::GameObject& root) {
        root.AddComponent<Engine::LODGroup>();
        root.AddComponent<Engine::Animation::Animator>();
        return root.AddComponent<RugbyBase::Player>();
    });
    Match m;
    m.generator = Engine::GameObject::Create("Generator")->AddComponent<RugbyBase::PlayerGenerator>();
    m.generator->BuildCharacterModels = true;
    m.generator->PlayerForwardTemplate = Engine::ObjectTemplates::Get<RugbyBase::Player>("Player");
    m.generator->PlayerBackTemplate = m.generator->PlayerForwardTemplate;
    m.generator->BaseSkinMaterials = {Engine::Material::Load("materials/PlayerSkin_p01"), Engine::Material::Load("materials/PlayerSkin_p02")};
    m.kit->Shader = "Varnel/PlayerRendering/Kit Colourised";
    m.kit->MainTexture = "Kits/Wales_Home";
    // Two sides of fifteen: i = 22 gives 22 % 15 = 7, a forward in shirt 8, and i = 23 gives 8, a
    // back in shirt 9. That makes 16 forwards and 14 backs.
    for (int i = 0; i < 30; ++i) {
        auto p = std::make_shared<PlayerData>();
        p->BodyType = i % 15 < 8 ? PlayerData::PlayerBuild::Forward : PlayerData::PlayerBuild::Back;
        p->ShirtNumber = i % 15 + 1;
        // The looks vary by remainders, so they are the same on each run. For i = 7 the face type
        // is 1, head 2, hair style 3, hair colour 1, facial hair 1 and no accessory.
        p->FaceType = static_cast<PlayerData::ModelGroup>(i % 2);
        p->Head = i % 5;
        p->HairStyle = i % 4;
        p->HairColour = i % 2;
        p->FacialHair = static_cast<PlayerData::FacialHairType>(i % 3);
        p->Accessories = static_cast<PlayerData::Accessory>(i % 4 == 0 ? 1 : 0);
        m.roster.push_back(p);
    }
    return m;
}

// Walks the roster once for each wave, so the result is not in roster order: the 16 forwards of
// both sides come first, then the 14 backs.
std::vector<RugbyBase::Player*> BuildAll(Match& m, RugbyBase::CharacterShadow& shadows) {
    std::vector<RugbyBase::Player*> players;
    for (const bool forwards : {true, false}) {
        if (forwards) m.generator->PrepareForwardSourceModel(); else m.generator->PrepareBackSourceModel();
        for (const auto& p : m.roster) {
            // Skips players of the other wave: a back in the forward pass compares false with
            // true. Each roster entry is thus built exactly once.
            if ((p->BodyType == PlayerData::PlayerBuild::Forward) != forwards) continue;
            players.push_back(m.generator->GeneratePlayerWithSkinner(p, shadows, m.kit));
        }
        // Released before the next wave prepares its own, so the two source models are not held
        // together.
        if (forwards) m.generator->DestroyForwardSourceModel(); else m.generator->DestroyBackSourceModel();
    }
    return players;
}

void BM_BuildMatchPlayers(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Match m = SetUp();
        RugbyBase::CharacterShadow shadows;
        state.ResumeTiming();
        benchmark::DoNotOptimize(BuildAll(m, shadows));
    }
    Engine::Reset();
    RugbyBase::MeshPool::DestroyPooledMeshes();
}
BENCHMARK(BM_BuildMatchPlayers)->Unit(benchmark::kMillisecond);

void BM_SkinnedCharactersFrame(benchmark::State& state) {
    Match m = SetUp();
    Engine::Screen::SetSize(1280, 720);
    RugbyBase::CharacterShadow shadows;
    std::vector<RugbyBase::Player*> players = BuildAll(m, shadows);
    // BuildAll has released both source models, so the extra player needs one prepared again.
    // Entry 0 is a forward, hence the forward model.
    m.roster.resize(1);
    m.generator->PrepareForwardSourceModel();
    players.push_back(m.generator->GeneratePlayerWithSkinner(m.roster[0], shadows, m.kit));  // the 31st, as the referee
    m.generator->DestroyForwardSourceModel();
    Engine::GameObject* const eye = Engine::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 12, -45});
    eye->GetTransform()->LookAt({0, 0, 0});
    eye->AddComponent<Engine::Camera>();
    const char* const clips[] = {"Run", "Sprint", "Idle", "Pass", "Tackle", "Ruck"};
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Rows of eight, centred across x: i = 10 stands at x = 2 * 6 - 21 = -9 and z = 1 * 8 - 12
        // = -4.
        players[i]->GetTransform()->SetPosition({static_cast<float>(i % 8) * 6.0f - 21.0f, 0, static_cast<float>(i / 8) * 8.0f - 12.0f});
        // Players sharing a clip get different second arguments, such as 0 and 0.6 for players 0
        // and 6.
        players[i]->GetComponent<RugbyBase::CharacterPoser>()->Play(clips[i % 6], static_cast<float>(i) * 0.1f);
    }
    Engine::HeadlessDriver driver(1.0f / 60.0f);
    Engine::Graphics::AddDrawingHook();
    const auto step = [&] { driver.RunFrames(1); };
    // One simulated second untimed, so that first-use allocations fall before the count is taken.
    for (int i = 0; i < 60; ++i) step();
    const long before = Testing::Allocations();
    for (auto _ : state) step();
    if (Testing::CountsAllocations()) {
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(Testing::Allocations() - before), benchmark::Counter::kAvgIterations);
    }
    state.counters["draws"] = Engine::Graphics::Device().DrawCount();
    Engine::Graphics::RemoveDrawingHook();
    Engine::Reset();
    RugbyBase::MeshPool::DestroyPooledMeshes();
}
BENCHMARK(BM_SkinnedCharactersFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
