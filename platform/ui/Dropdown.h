#pragma once
// Engine::UI::Dropdown: a caption showing the chosen option and, on a click, a list of every
// option made from `Template` (kept inactive): a copy of the template under the dropdown, one
// copy of its item toggle per option, captioned with the option's text and on for the chosen
// one. Clicking an item chooses it and closes the list. The value is clamped to the options
// (-1 with none); OnValueChanged is raised when it changes, not by SetValueWithoutNotify.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Engine::UI {

struct OptionData {
    std::string Text;
    std::shared_ptr<const UI::Sprite> Image;
};

class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int32_t Value() const { return value_; }
    void SetValue(const int32_t value) { Set(value, true); }
    void SetValueWithoutNotify(const int32_t value) { Set(value, false); }

    Text* CaptionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* text) { captionText_ = text; RefreshShownValue(); }
    Image* CaptionImage() const { return captionImage_.Get(); }
    void SetCaptionImage(Image* image) { captionImage_ = image; RefreshShownValue(); }
    RectTransform* Template() const { return template_.Get(); }
    void SetTemplate(RectTransform* list) { template_ = list; }

    bool IsExpanded() const { return list_ && !list_->IsDestroying(); }
    void Show();
    void Hide();
    void RefreshShownValue();
    // The open list's object, or null.
    GameObject* List() const { return list_.Get(); }

    Engine::Event<int32_t> OnValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;
    Component* CopyTo(GameObject& target) const override;
    void RemapReferences(const CopyMap& map) override;

private:
    void Set(int32_t value, bool notify);

    std::vector<OptionData> options_;
    int32_t value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<RectTransform> template_;
    Ref<GameObject> list_;
};

}  // namespace Engine::UI
