/*
 * Lets behavior trees show, hide or clear overlays by sending a named message to the match
 * director, with the overlay's name as its context. The three tasks differ only in message and
 * context and share one guarded send, so each reports Success whether or not a director was there
 * to receive it. Registration ties the type and field names to these classes and their members.
 */
#include "match_ui/OverlayTasks.h"

#include "match/Director.h"

namespace RugbyBase::MatchBehavior {

void OverlayTask::Fire(const char* const messageName, const std::string& context) const {
    const PresentationDirector* const presentation = PresentationDirectorInstance.Value().Get();
    // Without a presentation director, or with no Object behind it, the message is dropped and the
    // caller isn't told.
    if (presentation == nullptr || !presentation->Object) return;
    presentation->Object->FireDirectorMessage(DirectorBaseMessage(messageName, context));
}

BT::TaskStatus ShowUIOverlay::OnUpdate() {
    Fire("showoverlay", OverlayToShow.Value());
    return BT::TaskStatus::Success;
}

BT::TaskStatus HideUIOverlay::OnUpdate() {
    Fire("hideoverlay", OverlayToShow.Value());
    return BT::TaskStatus::Success;
}

BT::TaskStatus HideAllUIOverlays::OnUpdate() {
    Fire("hidealloverlays", std::string());
    return BT::TaskStatus::Success;
}

void RegisterOverlayTasks(BT::TaskRegistry& registry) {
    const std::string ns = "RugbyBase.MatchBehavior.";
    // A pointer to the base class's member, so one constant serves all three derived tasks.
    constexpr auto kDirector = &OverlayTask::PresentationDirectorInstance;
    registry.Register<ShowUIOverlay>(ns + "ShowUIOverlay")
        .Field("PresentationDirectorInstance", kDirector)
        .Field("OverlayToShow", &ShowUIOverlay::OverlayToShow);
    registry.Register<HideUIOverlay>(ns + "HideUIOverlay")
        .Field("PresentationDirectorInstance", kDirector)
        .Field("OverlayToShow", &HideUIOverlay::OverlayToShow);
    registry.Register<HideAllUIOverlays>(ns + "HideAllUIOverlays").Field("PresentationDirectorInstance", kDirector);
}

}  // namespace RugbyBase::MatchBehavior
