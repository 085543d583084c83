/*
 * Marker distances become four stored offsets from the centre of the pitch, and the line lookups
 * and area tests are arithmetic on those offsets. CalculateOffsets or the setters must fill them
 * first: while they are zero, the strict area tests are all false. The lines are treated as
 * symmetric, so one positive offset serves both halves.
 */
#include "match/Pitch.h"

#include <cmath>

namespace RugbyBase {

using Engine::Vector2;

namespace {

// The largest |component| of the markers' local positions (0 without markers).
float LargestLocal(const std::vector<Engine::Ref<Engine::Transform>>& markers, const int axis) {
    // Starting at zero makes an empty list, or one holding only empty references, yield 0. Markers
    // at -35.2 and 35 yield 35.2.
    float largest = 0.0f;
    for (const auto& marker : markers) {
        if (marker) largest = std::fmax(largest, std::fabs(marker->LocalPosition()[axis]));
    }
    return largest;
}

}  // namespace

void Pitch::CalculateOffsets() {
    _touchLineOffset = LargestLocal(TouchLineTransforms, 0);
    _tryLineOffset = LargestLocal(TryLineTransforms, 2);
    // Dead-line markers are measured from the try line, so _tryLineOffset must already be set: 10
    // + 50 = 60.
    _deadLineOffset = LargestLocal(DeadLineTransforms, 2) + _tryLineOffset;
    _goalPostOffset = LargestLocal(GoalPostTransforms, 0);
}

bool Pitch::TryGetLineOffset(const LineType line, float& offset) const {
    switch (line) {
        case LineType::TouchLine: offset = TouchLineOffset(); return true;
        case LineType::TryLine: offset = TryLineOffset(); return true;
        case LineType::FiveMeterTouchLine: offset = FiveMeterTouchLineOffset(); return true;
        case LineType::FiveMeterTryLine: offset = FiveMeterTryLineOffset(); return true;
        case LineType::FifteenMeterLine: offset = FifteenMeterLineOffset(); return true;
        case LineType::TwentyTwoMeterLine: offset = TwentyTwoMeterLineOffset(); return true;
        case LineType::TenMeterLine: offset = TenMeterLineOffset(); return true;
        case LineType::DeadLine: offset = DeadLineOffset(); return true;
        case LineType::CentreLine: offset = CentreLineOffset(); return true;
    }
    // Reached by a value cast from outside the enum; offset is then left as it was.
    return false;
}

bool Pitch::IsMeasuredOnX(const LineType line) {
    return line == LineType::TouchLine || line == LineType::FiveMeterTouchLine || line == LineType::FifteenMeterLine;
}

Vector2 Pitch::SubstitutionPoint() const {
    // The fallback is 5 m outside the +x touch line, level with the centre: 35.2 gives (40.2, 0).
    if (!SubstitutionTransform) return {_touchLineOffset + 5.0f, 0.0f};
    const Engine::Vector3 position = SubstitutionTransform->Position();
    return {position.x, position.z};
}

Vector2 Pitch::GetNormalisedPosition(const Vector2& position) const {
    // Touch and try lines map to ±1, and in-goal positions go beyond: y = 60 with a try line at 50
    // gives 1.2. Both offsets must be non-zero.
    return {position.x / _touchLineOffset, position.y / _tryLineOffset};
}

bool Pitch::IsInGoalArea(const Vector2& p) const { return IsInOpponentGoalArea(p) || IsInOwnGoalArea(p); }

bool Pitch::IsInOpponentGoalArea(const Vector2& p) const {
    const float t = _touchLineOffset;
    return -t < p.x && p.x < t && _tryLineOffset < p.y && p.y < _deadLineOffset;
}

bool Pitch::IsInOwnGoalArea(const Vector2& p) const {
    const float t = _touchLineOffset;
    return -t < p.x && p.x < t && -_deadLineOffset < p.y && p.y < -_tryLineOffset;
}

bool Pitch::IsInOpponentGoalAreaIncludingTouchdownMargin(const Vector2& p) const {
    const float m = kGoalAreaTouchdownMargin;
    const float t = _touchLineOffset;
    // The margin moves all four edges inwards. With offsets 35.2, 50 and 60, x must lie within
    // ±34.2 and y between 51 and 59, edges excluded.
    return m - t < p.x && p.x < t - m && _tryLineOffset + m < p.y && p.y < _deadLineOffset - m;
}

bool Pitch::IsInOwnGoalAreaIncludingTouchdownMargin(const Vector2& p) const {
    const float m = kGoalAreaTouchdownMargin;
    const float t = _touchLineOffset;
    return m - t < p.x && p.x < t - m && m - _deadLineOffset < p.y && p.y < -m - _tryLineOffset;
}

bool Pitch::IsBetweenGoalPosts(const Vector2& position) const {
    // Only x is tested, so the answer is the same at any distance along the pitch.
    return -_goalPostOffset < position.x && position.x < _goalPostOffset;
}

}  // namespace RugbyBase
