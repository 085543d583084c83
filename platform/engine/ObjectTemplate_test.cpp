// Object templates: each copy owns its internal references and listener bindings; the
// registry by name; empty and unknown templates.
#include "engine/ObjectTemplate.h"

#include <gtest/gtest.h>

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace Engine {
namespace {

class Light : public Component {
public:
    void Toggle() { ++toggles; }
    int toggles = 0;
};

class Switch : public Component {
public:
    Event<> OnPressed;
    Ref<Light> Lamp;          // a reference to an object of the same template
    Ref<GameObject> Housing;
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // The builder runs once per Instantiate and makes root > Housing > Lamp. All it captures
        // comes from its own run, so nothing here may refer to objects made outside it.
        ObjectTemplates::Register<Switch>("Switch", [](GameObject& root) {
            Switch* const s = root.AddComponent<Switch>();
            GameObject* const housing = GameObject::Create("Housing", &root);
            Light* const lamp = GameObject::Create("Lamp", housing)->AddComponent<Light>();
            s->Lamp = lamp;
            s->Housing = housing;
            // Binds this copy's own lamp; a press on one switch must not reach the lamp of
            // another.
            s->OnPressed.AddListener(lamp, &Light::Toggle);
            return s;
        });
    }
    void TearDown() override { Reset(); }
};

TEST_F(TemplateTest, EachCopyHasItsOwnReferencesAndBindings) {
    const ObjectTemplate<Switch> tpl = ObjectTemplates::Get<Switch>("Switch");
    Switch* const a = tpl.Instantiate();
    Switch* const b = tpl.Instantiate();
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->GetGameObject()->Name(), "Switch(Clone)");
    EXPECT_NE(a->Lamp.Get(), b->Lamp.Get());
    // The lamp sits two levels down, so comparing the topmost transform proves the reference
    // points into a's own tree.
    EXPECT_EQ(a->Lamp->GetTransform()->Root(), a->GetTransform());
    a->OnPressed.Invoke();
    EXPECT_EQ(a->Lamp->toggles, 1);
    EXPECT_EQ(b->Lamp->toggles, 0);
    DestroyImmediate(a->GetGameObject());
    // With the first copy gone, the second must still have its lamp and its listener.
    b->OnPressed.Invoke();
    EXPECT_EQ(b->Lamp->toggles, 1);
}

TEST_F(TemplateTest, ACopyGoesUnderItsParentKeepingItsLocalPose) {
    GameObject* const parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({3, 0, 0});
    Switch* const s = ObjectTemplates::Get<Switch>("Switch").Instantiate(parent);
    EXPECT_EQ(s->GetGameObject()->Parent(), parent);
    // The builder leaves the root's local position alone, so the copy lands on its parent at x =
    // 3; keeping a world position instead would give 0.
    EXPECT_NEAR(s->GetTransform()->Position().x, 3.0f, 1e-6f);
    EXPECT_EQ(s->GetGameObject()->GetScene(), parent->GetScene());
}

TEST_F(TemplateTest, UnknownAndEmptyTemplatesAreReported) {
    // Must exist before the calls below, since it captures the errors they log.
    LogCapture log;
    const ObjectTemplate<Switch> missing = ObjectTemplates::Get<Switch>("Nope");
    EXPECT_FALSE(missing.IsValid());
    // A failed Get returns a default template with no builder, and instantiating that logs the
    // second error.
    EXPECT_EQ(missing.Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No object template named 'Nope' is registered."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The object template to instantiate is empty."));
    // Get does not check the type: it finds the builder by name, and the cast inside Instantiate
    // turns the Switch it returns into null.
    EXPECT_EQ(ObjectTemplates::Get<Light>("Switch").Instantiate(), nullptr);  // chosen component is not a Light
}

}  // namespace
}  // namespace Engine
