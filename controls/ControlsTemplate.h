#pragma once
// The controls template as data: "controls/GameControls" (assets/controls/GameControls.json)
// holds the fade settings, the trail material, the holds, the joypads and the button panels
// (their exclusivity groups, buttons, gestures, hardware buttons and tutorials). Panels and
// joypads are found by their "Name", which the trees and screens use; rectangles are
// fractions of the screen, [left, bottom, right, top], so the layout fits any screen.
//
//   { "NormalAlpha": 0.9, "FadedOutAlpha": 0.35, "FadeOutDelay": 3, "FadeOutDuration": 0.5,
//     "SwipeLineMaterial": "materials/SwipeTrail",
//     "ActionHolds": [ { "HeldActionIdentifier": "Sprinting", "BeginHoldAction": "Sprint", "EndHoldAction": "Walk" } ],
//     "Joypads": [ { "Name": "Movement", "Rect": [0, 0, 0.45, 0.6], "RingSize": 220, "NubSize": 90,
//                    "ControlsSprint": true, "PhysicalHorizAxis": "Horizontal", "PhysicalVertAxis": "Vertical",
//                    "PhysicalSprintButton": "Sprint", "SprintColor": [1, 0.6, 0.2, 1] } ],
//     "Panels": [ { "Name": "Attack", "ExclusivityGroup": "Play",
//                   "Buttons": [ { "Name": "PassLeft", "Label": "Controls/PassLeft", "Rect": [...],
//                                  "NormalColor": [...], "PressedColor": [...],
//                                  "Actions": [ { "ActionIdentifier": "PassLeft", "Trigger": "ButtonDown",
//                                                 "MinimumHoldTime": 0, "MaximumHoldTime": 0 } ] } ],
//                   "Gestures": [ { "ActionIdentifier": "KickSwipe", "Type": "WorldspaceSwipe", "MinimumLength": 60,
//                                   "MaximumLength": 0, "MinimumAngle": -80, "MaximumAngle": 80,
//                                   "MinimumSpeed": 0, "MaximumSpeed": 0, "WaitForTouchEnd": true } ],
//                   "PhysicalButtons": [ { "ActionIdentifier": "PassLeft", "InputName": "Pass Left", "Trigger": "ButtonDown" } ],
//                   "Tutorials": [ { "Name": "Intro", "MinUsesToTrigger": 1, "MaxUsesToTrigger": 1, "TriggerEvent": "",
//                                    "PauseWhenDisplayed": true, "DelayButtonsActive": 0.5, "ShouldDisplay": true,
//                                    "DisplayTime": 4, "MaxTimesToShow": 1, "Rect": [...], "Color": [...],
//                                    "Text": "Tutorials/Intro" } ] } ] }
// (a tutorial's "Text" is a localisation term, written over its box).
//
// A missing or malformed template fails its load naming the file and field; the controls
// are then made with no widgets (logged), so a match still plays.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/GameControls.h"
#include "engine/Color.h"
#include "engine/Resources.h"

namespace VarnelGameControls {

struct ControlsTemplateData {
    struct Area {
        float Left = 0.0f;
        float Bottom = 0.0f;
        float Right = 1.0f;
        float Top = 1.0f;
    };
    struct Button {
        std::string Name;
        // The term of the caption drawn on the button ("" for none).
        std::string Label;
        Area Rect;
        Engine::Color NormalColor{1.0f, 1.0f, 1.0f, 0.6f};
        Engine::Color PressedColor{1.0f, 1.0f, 1.0f, 1.0f};
        std::vector<VirtualButton::Action> Actions;
    };
    struct Tutorial {
        std::string Name;
        int32_t MinUsesToTrigger = 0;
        int32_t MaxUsesToTrigger = 0;
        std::string TriggerEvent;
        bool PauseWhenDisplayed = false;
        float DelayButtonsActive = 0.0f;
        bool ShouldDisplay = true;
        float DisplayTime = 6.0f;
        int32_t MaxTimesToShow = 1;
        Area Rect;
        Engine::Color Color{0.0f, 0.0f, 0.0f, 0.5f};
        std::string Text;  // a localisation term; none: an empty box
    };
    struct Panel {
        std::string Name;
        std::string ExclusivityGroup;
        std::vector<Button> Buttons;
        std::vector<VirtualGesture> Gestures;
        std::vector<PhysicalButton> PhysicalButtons;
        std::vector<Tutorial> Tutorials;
    };
    struct Joypad {
        std::string Name;
        Area Rect;
        float RingSize = 200.0f;
        float NubSize = 80.0f;
        bool ControlsSprint = false;
        std::string PhysicalHorizAxis;
        std::string PhysicalVertAxis;
        std::string PhysicalSprintButton;
        Engine::Color SprintColor = Engine::Color::white;
    };

    float NormalAlpha = 1.0f;
    float FadedOutAlpha = 0.3f;
    float FadeOutDelay = 2.0f;
    float FadeOutDuration = 0.5f;
    std::string SwipeLineMaterial;
    std::vector<ActionHeld> ActionHolds;
    std::vector<Joypad> Joypads;
    std::vector<Panel> Panels;

    static constexpr std::string_view kDefaultAsset = "controls/GameControls";
    static std::optional<ControlsTemplateData> Read(Engine::AssetReader& reader);
};

// The controls described by `data` under `root`: the root component last, so it finds every
// widget when it wakes.
GameControls* BuildGameControls(Engine::GameObject& root, const ControlsTemplateData& data);
// The same from a template asset; no widgets (logged) when it cannot load.
GameControls* BuildGameControls(Engine::GameObject& root, std::string_view assetName = ControlsTemplateData::kDefaultAsset);

}  // namespace VarnelGameControls
