#pragma once
// The developer launcher's screen: one row per selector of the launcher (its name and the
// option it shows), Up and Down to pick a row, Left and Right to change it, Enter to go.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine::UI {
class Text;
}
namespace RugbyBase {
class TestLoader;
}

namespace Viewer {

class TestMenuScreen final : public Engine::Component {
public:
    Engine::Ref<RugbyBase::TestLoader> Launcher;

    void Start() override;
    void Update() override;
    // Steps row `row` by `step`, wrapping round its options (a toggle flips).
    void Step(int32_t row, int32_t step);
    int32_t Rows() const;

private:
    void Refresh();
    std::vector<Engine::UI::Text*> _values;
    std::vector<Engine::UI::Text*> _names;
    int32_t _selected = 0;
};

}  // namespace Viewer
