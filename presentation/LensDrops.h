#pragma once
// Rain drops or snowflakes caught on the camera's lens: the stadium's screen splash effects.
// Each drop lands somewhere on the view, clears in, slides a little and fades; then another
// lands. All drops are one mesh in front of the screen-effects camera, rewritten in place:
// a steady frame allocates nothing. The drops' own generator keeps the match's draws untouched.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {
class Mesh;
}

namespace RugbyBase {

class LensDrops : public Engine::Component {
public:
    // Settings; set before the component wakes (the mesh is sized then).
    int32_t DropCount = 18;
    float Distance = 1.0f;  // in front of the camera, metres
    float FieldOfView = 60.0f;  // of the camera the drops sit before, degrees
    float MinimumSize = 0.03f;  // drop diameters, as fractions of the view's height
    float MaximumSize = 0.08f;
    float MinimumLife = 1.5f;  // seconds on the lens
    float MaximumLife = 4.0f;
    float SlideSpeed = 0.03f;  // the furthest a drop runs down, view heights a second
    float FadeIn = 0.15f;  // fraction of its life spent clearing in
    Engine::Color Tint = Engine::Color::white;
    uint32_t Seed = 124;

    struct Drop {
        Engine::Vector2 Centre;  // -1..1 across and up the view
        float Size = 0.0f;
        float Age = 0.0f;
        float Life = 1.0f;
        float Slide = 0.0f;
    };
    const std::vector<Drop>& Drops() const { return _drops; }
    const std::shared_ptr<Engine::Mesh>& DropMesh() const { return _mesh; }
    // A drop's opacity at `age` of `life`: in over the fade-in, held, out over the last 40 %.
    static float Opacity(float age, float life, float fadeIn);

    void Awake() override;
    void Update() override;

private:
    void Land(Drop& drop, bool anyAge);
    void Write(float aspect);
    float Uniform(float minimum, float maximum);

    std::vector<Drop> _drops;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Color32> _colors;
    std::shared_ptr<Engine::Mesh> _mesh;
    std::minstd_rand _random;
};

}  // namespace RugbyBase
