#pragma once
// Pitch: the stadium component that knows where the lines of the field are. Its offsets
// come from authored marker transforms (their local positions), once, when it is created.
// Positions here are 2D pitch positions (x across, y along) in metres; see PitchExtensions
// for the frames.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"

namespace RugbyBase {

class Pitch : public Engine::Component {
public:
    enum class LineType : int32_t {
        TouchLine = 0,
        TryLine = 1,
        FiveMeterTouchLine = 2,
        FiveMeterTryLine = 3,
        FifteenMeterLine = 4,
        TwentyTwoMeterLine = 5,
        TenMeterLine = 6,
        DeadLine = 7,
        CentreLine = 8,
    };

    static constexpr float kGoalAreaTouchdownMargin = 1.0f;

    std::vector<Engine::Ref<Engine::Transform>> TouchLineTransforms;
    std::vector<Engine::Ref<Engine::Transform>> TryLineTransforms;
    std::vector<Engine::Ref<Engine::Transform>> DeadLineTransforms;
    std::vector<Engine::Ref<Engine::Transform>> GoalPostTransforms;
    Engine::Ref<Engine::Transform> SubstitutionTransform;

    float TouchLineOffset() const { return _touchLineOffset; }
    void SetTouchLineOffset(const float value) { _touchLineOffset = value; }
    float TryLineOffset() const { return _tryLineOffset; }
    void SetTryLineOffset(const float value) { _tryLineOffset = value; }
    float DeadLineOffset() const { return _deadLineOffset; }
    void SetDeadLineOffset(const float value) { _deadLineOffset = value; }
    float GoalPostOffset() const { return _goalPostOffset; }
    void SetGoalPostOffset(const float value) { _goalPostOffset = value; }

    float FiveMeterTouchLineOffset() const { return _touchLineOffset - 5.0f; }
    float FiveMeterTryLineOffset() const { return _tryLineOffset - 5.0f; }
    float FifteenMeterLineOffset() const { return _touchLineOffset - 15.0f; }
    float TwentyTwoMeterLineOffset() const { return _tryLineOffset - 22.0f; }
    float TenMeterLineOffset() const { return 10.0f; }
    float CentreLineOffset() const { return 0.0f; }

    // The offset of a line (the property named by it); false for a value outside 0..8.
    bool TryGetLineOffset(LineType line, float& offset) const;
    // TouchLine, FiveMeterTouchLine and FifteenMeterLine run along the pitch (measured on x).
    static bool IsMeasuredOnX(LineType line);

    Engine::Vector2 SubstitutionPoint() const;
    Engine::Vector2 GetNormalisedPosition(const Engine::Vector2& position) const;
    bool IsInGoalArea(const Engine::Vector2& relativePosition) const;
    bool IsInOpponentGoalArea(const Engine::Vector2& relativePosition) const;
    bool IsInOwnGoalArea(const Engine::Vector2& relativePosition) const;
    bool IsInOpponentGoalAreaIncludingTouchdownMargin(const Engine::Vector2& relativePosition) const;
    bool IsInOwnGoalAreaIncludingTouchdownMargin(const Engine::Vector2& relativePosition) const;
    bool IsBetweenGoalPosts(const Engine::Vector2& position) const;

    // Derives the four offsets from the markers; runs when the pitch is created.
    void CalculateOffsets();
    void Awake() override { CalculateOffsets(); }

private:
    float _touchLineOffset = 0.0f;
    float _tryLineOffset = 0.0f;
    float _deadLineOffset = 0.0f;
    float _goalPostOffset = 0.0f;
};

}  // namespace RugbyBase
