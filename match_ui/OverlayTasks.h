#pragma once
// The director's and presentation trees drive the interface's overlays by name: each task
// fires one director message through the presentation director's director in one tick.
#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "presentation/PresentationTasks.h"

namespace RugbyBase::MatchBehavior {

class OverlayTask : public BT::Action {
public:
    SharedPresentationDirector PresentationDirectorInstance;

protected:
    // Raises the message on the director's message event, handled by every listener before it returns.
    void Fire(const char* messageName, const std::string& context) const;
};

class ShowUIOverlay : public OverlayTask {
public:
    BT::SharedString OverlayToShow;
    BT::TaskStatus OnUpdate() override;
};

class HideUIOverlay : public OverlayTask {
public:
    BT::SharedString OverlayToShow;  // the overlay to hide
    BT::TaskStatus OnUpdate() override;
};

class HideAllUIOverlays : public OverlayTask {
public:
    BT::TaskStatus OnUpdate() override;
};

// Registers the three overlay tasks under RugbyBase.MatchBehavior.
void RegisterOverlayTasks(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::MatchBehavior
