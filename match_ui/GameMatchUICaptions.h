#pragma once
// The pre-match captions: the card of the two teams, and the anthem and haka captions of one
// side. Each is laid out at once when shown but drawn only after a short pre-wait of game
// time, so a caption hidden again within the wait never appears.
#include <memory>
#include <string_view>

#include "engine/Routine.h"
#include "match_ui/GameMatchUI.h"

namespace Engine::UI {
class Canvas;
class Image;
class Text;
struct Sprite;
}  // namespace Engine::UI

namespace RugbyBase {

class CaptionOverlay : public GameMatchUIOverlay {
public:
    static constexpr float kPreWaitSeconds = 0.5f;

    bool IsVisible() const override;
    // Showing waits kPreWaitSeconds before the caption is drawn; hiding is at once.
    void SetVisibility(bool visible) override;
    // Lays the caption out now and draws it `preDelay` seconds of game time later; a second
    // show restarts the wait.
    void ShowWithPreWait(float preDelay);
    // The caption is laid out and waiting to be drawn.
    bool IsWaiting() const { return _visibilityRoutine.IsRunning(); }

protected:
    virtual Engine::UI::Canvas* CaptionCanvas() const = 0;

private:
    Engine::Routine ShowUIRoutine(float preDelay);
    Engine::RoutineHandle _visibilityRoutine;
};

class GameMatchUITeamVersus : public CaptionOverlay {
public:
    Engine::UI::Canvas* VersusCanvas = nullptr;
    Engine::UI::Text* HomeTeamName = nullptr;
    Engine::UI::Image* HomeTeamBadge = nullptr;
    Engine::UI::Text* AwayTeamName = nullptr;
    Engine::UI::Image* AwayTeamBadge = nullptr;
    Engine::UI::Text* TournamentName = nullptr;

    // The tournament's name, then " - " and the match's name; either may be missing.
    void PopulateTournamentName(std::string_view tournamentName, std::string_view matchName);
    void PopulateTeamNames(std::string_view home, std::string_view away);
    // A missing badge keeps the sprite shown before.
    void PopulateTeamBadges(std::shared_ptr<const Engine::UI::Sprite> home, std::shared_ptr<const Engine::UI::Sprite> away);
    void Populate(std::string_view name, const Match& match) override;

protected:
    Engine::UI::Canvas* CaptionCanvas() const override { return VersusCanvas; }
};

// The caption of the side named by the overlay's name ("...home" or "...away").
class SideCaptionOverlay : public CaptionOverlay {
public:
    Engine::UI::Text* TeamName = nullptr;
    Engine::UI::Image* TeamBadge = nullptr;

    // The badge is set even when missing, clearing the one before.
    virtual void PopulateTeamNameAndLogo(std::string_view teamName, std::shared_ptr<const Engine::UI::Sprite> teamBadge);
    void Populate(std::string_view name, const Match& match) override;
};

class GameMatchUIAnthem : public SideCaptionOverlay {
public:
    Engine::UI::Canvas* AnthemCanvas = nullptr;

protected:
    Engine::UI::Canvas* CaptionCanvas() const override { return AnthemCanvas; }
};

class GameMatchUIHaka : public SideCaptionOverlay {
public:
    Engine::UI::Canvas* HakaCanvas = nullptr;

    // The side's name directly followed by " - HAKA".
    void PopulateTeamNameAndLogo(std::string_view teamName, std::shared_ptr<const Engine::UI::Sprite> teamBadge) override;

protected:
    Engine::UI::Canvas* CaptionCanvas() const override { return HakaCanvas; }
};

}  // namespace RugbyBase
