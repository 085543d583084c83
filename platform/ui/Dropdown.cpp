/*
 * Keeps a chosen index in step with an option list, a caption and a pop-up list cloned from a
 * template. Value changes by SetValue, its quiet variant and new options go through Set, which
 * clamps, refreshes the caption and may raise OnValueChanged. Show builds the list afresh each
 * time and Hide destroys it, so changing the options does not alter a list already open.
 */
#include "ui/Dropdown.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "ui/WidgetCopy.h"

namespace Engine::UI {

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Clamps the old value to the new options and notifies if that moves it. Set returns early
    // when the value stays, so the refresh below is still needed to show the new text.
    Set(value_, true);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options_.push_back({text, nullptr});
    Set(value_, true);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Written directly rather than through Set, so clearing raises no event.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(const int32_t value, const bool notify) {
    // With four options, 9 becomes 3 and -4 becomes 0. With no options there is no range to clamp
    // to, and the value is stored as given.
    const int32_t clamped = options_.empty() ? value : std::clamp(value, 0, static_cast<int32_t>(options_.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) OnValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const bool valid = value_ >= 0 && value_ < static_cast<int32_t>(options_.size());
    if (Text* const caption = captionText_.Get()) caption->SetText(valid ? options_[static_cast<std::size_t>(value_)].Text : "");
    if (Image* const image = captionImage_.Get()) {
        image->SetSprite(valid ? options_[static_cast<std::size_t>(value_)].Image : nullptr);
        // An option without a sprite switches the image off instead of leaving a blank one on
        // show.
        image->SetEnabled(image->Sprite() != nullptr);
    }
}

void Dropdown::Show() {
    RectTransform* const listTemplate = template_.Get();
    if (IsExpanded() || listTemplate == nullptr || !IsInteractable()) return;
    GameObject* const list = Instantiate(listTemplate->GetGameObject(), GetGameObject());
    list->SetName("Dropdown List");
    list->SetActive(true);
    list_ = list;
    Toggle* const item = list->GetComponentInChildren<Toggle>(true);
    // A template without a toggle still opens, as a list with no entries.
    if (item == nullptr) return;
    GameObject* const itemObject = item->GetGameObject();
    GameObject* const itemParent = itemObject->Parent();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        GameObject* const entry = Instantiate(itemObject, itemParent);
        entry->SetName("Item " + std::to_string(i) + ": " + options_[i].Text);
        entry->SetActive(true);
        if (Text* const text = entry->GetComponentInChildren<Text>(true)) text->SetText(options_[i].Text);
        Toggle* const toggle = entry->GetComponent<Toggle>();
        // Set quietly and before the listener is attached, so building the list cannot choose an
        // option or close it.
        toggle->SetIsOnWithoutNotify(static_cast<int32_t>(i) == value_);
        const auto index = static_cast<int32_t>(i);
        // The bool is ignored on purpose: clicking the option already chosen turns its toggle off,
        // and that must still close the list.
        toggle->OnValueChanged.AddListener([this, index](bool) {
            SetValue(index);
            Hide();
        }, this);
    }
    // Hidden only after the copies are made; it is the pattern, not an option.
    itemObject->SetActive(false);
}

void Dropdown::Hide() {
    if (GameObject* const list = list_.Get()) Engine::Destroy(list);
    list_ = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

// list_ is not copied, so the copy starts closed. The references still name the original's widgets
// until RemapReferences runs.
Component* Dropdown::CopyTo(GameObject& target) const {
    Dropdown* const copy = target.AddComponent<Dropdown>();
    CopySelectableTo(*copy);
    copy->options_ = options_;
    copy->value_ = value_;
    copy->captionText_ = captionText_;
    copy->captionImage_ = captionImage_;
    copy->template_ = template_;
    return copy;
}

// Points the caption, image and template at their counterparts in the copied hierarchy, as far as
// the map knows them.
void Dropdown::RemapReferences(const CopyMap& map) {
    Selectable::RemapReferences(map);
    captionText_ = map.Remap(captionText_.Get());
    captionImage_ = map.Remap(captionImage_.Get());
    template_ = map.Remap(template_.Get());
}

}  // namespace Engine::UI
