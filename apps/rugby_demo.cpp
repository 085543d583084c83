// rugby_demo: a small headless scene of the engine. A kicker component builds a ball from
// an object template in a step routine, hands it out as a value, kicks it, and the ball
// flies under gravity in the fixed steps until it lands; then the demo reports what it did.
#include <cstdio>
#include <string>

#include "engine/Engine.h"

namespace {

using namespace Engine;

class Ball : public Component {
public:
    Event<float> OnLanded;  // flight time in seconds
    void Kick(const Vector3& velocity) {
        velocity_ = velocity;
        flying_ = true;
        kickedAt_ = Time::TimeSinceStart();
    }
    void FixedUpdate() override {
        if (!flying_) return;
        velocity_.y -= 9.81f * Time::DeltaTime();
        Vector3 position = GetTransform()->Position() + velocity_ * Time::DeltaTime();
        if (position.y <= 0.0f) {
            position.y = 0.0f;
            flying_ = false;
            OnLanded.Invoke(Time::TimeSinceStart() - kickedAt_);
        }
        GetTransform()->SetPosition(position);
    }

private:
    Vector3 velocity_;
    bool flying_ = false;
    float kickedAt_ = 0.0f;
};

class Kicker : public Component {
public:
    int landings = 0;
    float flightTime = 0.0f;
    Vector3 landedAt;

    void Start() override { StartRoutine(KickOff()); }
    void OnLanded(const float seconds) {
        ++landings;
        flightTime = seconds;
        landedAt = ball_->GetTransform()->Position();
    }

private:
    static Routine BuildBall(GameObject* pitch) {
        co_yield NextFrame;  // spread the work over frames
        co_yield ObjectTemplates::Get<Ball>("Ball").Instantiate(pitch);
    }
    Routine KickOff() {
        Ball* built = nullptr;
        co_yield BuildBall(GetGameObject()->Parent()).PickInto(built);
        ball_ = built;
        ball_->OnLanded.AddListener(this, &Kicker::OnLanded);
        co_yield WaitForSeconds{0.5f};
        std::printf("frame %d: kicking the ball from z = %.1f m\n", Time::FrameCount(), ball_->GetTransform()->Position().z);
        ball_->Kick(Vector3(0.0f, 12.0f, 20.0f));
    }
    Ref<Ball> ball_;
};

void RegisterContent() {
    ObjectTemplates::Register<Ball>("Ball", [](GameObject& root) {
        root.GetTransform()->SetLocalPosition({0.0f, 0.0f, 22.0f});
        root.SetTag("Ball");
        return root.AddComponent<Ball>();
    });
    SceneManager::RegisterScene("Demo", [] {
        GameObject* const pitch = GameObject::Create("Pitch");
        GameObject::Create("Kicker", pitch)->AddComponent<Kicker>();
    });
}

}  // namespace

int main() {
    RegisterContent();
    SceneManager::LoadScene("Demo");
    HeadlessDriver driver;  // 1/60 s per frame, as fast as the processor allows
    const int frames = driver.RunUntil([] {
        const Kicker* const kicker = FindObjectOfType<Kicker>();
        return kicker != nullptr && kicker->landings > 0;
    }, 600);
    const Kicker* const kicker = FindObjectOfType<Kicker>();
    if (kicker == nullptr || kicker->landings == 0) {
        std::printf("The demo scene did not finish its kick within %d frames.\n", frames);
        return 1;
    }
    std::printf("frame %d: the ball landed after %.2f s of flight at z = %.1f m\n", Time::FrameCount(), kicker->flightTime,
                kicker->landedAt.z);
    std::printf("Ran the headless demo scene \"%s\": %d frames, %.2f s of game time, %d fixed steps of %.2f s.\n",
                SceneManager::GetActiveScene().Name().c_str(), frames, Time::TimeSinceStart(),
                static_cast<int>(Time::FixedTime() / Time::FixedDeltaTime() + 0.5f), Time::FixedDeltaTime());
    Reset();
    return 0;
}
