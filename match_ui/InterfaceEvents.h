#pragma once
// What both match interfaces (the game's GameMatchUI and the plain MatchUI) do with the match's
// and the director's events: the same listeners, bound and removed together, and the same
// routing of the director's overlay messages by name.
#include "match/Director.h"
#include "match/Match.h"
#include "match/Messenger.h"

namespace RugbyBase::InterfaceEvents {

// Match state changes and the messenger's match and player messages.
template <class Interface>
void ListenToMatch(Interface* const ui, Match& match) {
    match.OnMatchStateChanged.AddListener(ui, &Interface::OnMatchStateChanged);
    if (match.Messenger) {
        match.Messenger->OnMatchMessage.AddListener(ui, &Interface::OnMatchMessage);
        match.Messenger->OnPlayerMessage.AddListener(ui, &Interface::OnPlayerMessage);
    }
}

// The director's state changes, messages and end.
template <class Interface>
void ListenToDirector(Interface* const ui, Director& director) {
    director.OnDirectorStateChanged.AddListener(ui, &Interface::OnDirectorStateChanged);
    director.OnDirectorMessage.AddListener(ui, &Interface::OnDirectorMessage);
    director.OnDirectorEnded.AddListener(ui, &Interface::OnDirectorEnded);
}

// Every listener bound above for `ui`; either source may be gone.
inline void StopListening(const void* const ui, Match* const match, Director* const director) {
    if (match != nullptr) {
        match->OnMatchStateChanged.RemoveListeners(ui);
        if (match->Messenger) {
            match->Messenger->OnMatchMessage.RemoveListeners(ui);
            match->Messenger->OnPlayerMessage.RemoveListeners(ui);
        }
    }
    if (director != nullptr) {
        director->OnDirectorStateChanged.RemoveListeners(ui);
        director->OnDirectorMessage.RemoveListeners(ui);
        director->OnDirectorEnded.RemoveListeners(ui);
    }
}

// "hidealloverlays", and "showoverlay" or "hideoverlay" of the overlay named by the context
// (names compare exactly); any other message, or one without a name, is ignored.
template <class Interface>
void RouteDirectorMessage(Interface& ui, const DirectorBaseMessage& message) {
    if (message.MessageName == "hidealloverlays") {
        ui.HideAllOverlays();
    } else if (message.MessageName == "showoverlay") {
        ui.ShowHideOverlay(message.ContextString, true);
    } else if (message.MessageName == "hideoverlay") {
        ui.ShowHideOverlay(message.ContextString, false);
    }
}

}  // namespace RugbyBase::InterfaceEvents
