/*
 * The vector overloads do the arithmetic, and most transform overloads read the local position and
 * forward to them. Converting to or from the team frame is the same multiplication by the heading
 * sign, since +1 and -1 are their own inverses. The side queries need only the sign of x, so they
 * work in either 2D frame as long as all their inputs share it.
 */
#include "match/PitchExtensions.h"

#include "engine/Mathf.h"

namespace RugbyBase {

using Engine::Mathf::Sign;
using Engine::Vector2;
using Engine::Vector3;

Vector2 PitchExtensions::GetAbsolutePitchPosition(const Vector3& localPosition) {
    // Height is dropped and local z becomes the 2D y, so a round trip has to supply the height
    // again.
    return {localPosition.x, localPosition.z};
}
Vector2 PitchExtensions::GetAbsolutePitchPosition(const Transform& transform) {
    return GetAbsolutePitchPosition(transform.LocalPosition());
}
Vector2 PitchExtensions::GetRelativePitchPosition(const Vector3& localPosition, const float teamHeading) {
    // Both axes change sign together, which is a half turn about the vertical and not a mirror
    // image: (10, 3, 20) with heading -1 gives (-10, -20).
    return {localPosition.x * teamHeading, localPosition.z * teamHeading};
}
Vector2 PitchExtensions::GetRelativePitchPosition(const Transform& transform, const float teamHeading) {
    return GetRelativePitchPosition(transform.LocalPosition(), teamHeading);
}
Vector2 PitchExtensions::GetRelativePitchPosition(const Transform& transform, const Vector2& teamHeading) {
    // Only the y component of the heading vector counts, and it is used without normalising, so it
    // must be +1 or -1.
    return GetRelativePitchPosition(transform.LocalPosition(), teamHeading.y);
}
Vector3 PitchExtensions::GetLocalPosition(const Vector2& absolutePosition, const float y) {
    // With two arguments the float is a height. The overload that takes a heading needs all three,
    // so leaving out y there would silently select this one.
    return {absolutePosition.x, y, absolutePosition.y};
}
Vector3 PitchExtensions::GetLocalPosition(const Vector2& relativePosition, const float teamHeading, const float y) {
    // Undoes GetRelativePitchPosition only for a heading of +1 or -1; any other size would scale
    // the position twice.
    return {relativePosition.x * teamHeading, y, relativePosition.y * teamHeading};
}
void PitchExtensions::SetAbsolutePitchPosition(Transform& transform, const Vector2& absolutePitchPosition,
                                               const float y) {
    // All three components are written, so calling without y puts the object at local height 0.
    transform.SetLocalPosition(GetLocalPosition(absolutePitchPosition, y));
}
void PitchExtensions::SetRelativePitchPosition(Transform& transform, const Vector2& relativePitchPosition,
                                               const float teamHeading, const float y) {
    transform.SetLocalPosition(GetLocalPosition(relativePitchPosition, teamHeading, y));
}

// The open side is the opposite of the blind side: x = -3 gives blind side -1 and open side +1.
float PitchExtensions::GetOpensideX(const Vector2& position) { return -Sign(position.x); }
float PitchExtensions::GetOpensideX(const Vector3& position) { return -Sign(position.x); }
float PitchExtensions::GetBlindsideX(const Vector2& position) { return Sign(position.x); }
float PitchExtensions::GetBlindsideX(const Vector3& position) { return Sign(position.x); }
Vector2 PitchExtensions::GetOpensideDirection(const Vector2& position) { return {-Sign(position.x), 0.0f}; }
Vector3 PitchExtensions::GetOpensideDirection(const Vector3& position) { return {-Sign(position.x), 0.0f, 0.0f}; }
Vector3 PitchExtensions::GetOpensideDirection(const Transform& transform) {
    return GetOpensideDirection(transform.LocalPosition());
}
Vector2 PitchExtensions::GetBlindsideDirection(const Vector2& position) { return {Sign(position.x), 0.0f}; }
Vector3 PitchExtensions::GetBlindsideDirection(const Vector3& position) { return {Sign(position.x), 0.0f, 0.0f}; }
Vector3 PitchExtensions::GetBlindsideDirection(const Transform& transform) {
    return GetBlindsideDirection(transform.LocalPosition());
}
Vector2 PitchExtensions::GetAbsolutePitchOpensideDirection(const Transform& transform) {
    return {-Sign(transform.LocalPosition().x), 0.0f};
}
Vector2 PitchExtensions::GetAbsolutePitchBlindsideDirection(const Transform& transform) {
    return {Sign(transform.LocalPosition().x), 0.0f};
}
Vector2 PitchExtensions::GetRelativePitchOpensideDirection(const Transform& transform, const float teamHeading) {
    // The heading is applied before taking the sign, so the direction is in the team's frame.
    // Local x = -5 with heading -1 becomes 5 and gives -1, where the absolute form gives +1.
    return {-Sign(transform.LocalPosition().x * teamHeading), 0.0f};
}
Vector2 PitchExtensions::GetRelativePitchBlindsideDirection(const Transform& transform, const float teamHeading) {
    return {Sign(transform.LocalPosition().x * teamHeading), 0.0f};
}
bool PitchExtensions::IsOpenside(const Vector2& queryPosition, const Vector2& rootPosition) {
    // Compares the direction from query to root with the root's own side. For a root at x = 10, a
    // query at 5 gives Sign(5) = +1 and is open side; a query at 15 gives Sign(-5) = -1 and is
    // not.
    return Sign(rootPosition.x - queryPosition.x) == Sign(rootPosition.x);
}
bool PitchExtensions::IsOpenside(const Vector3& queryPosition, const Vector3& rootPosition) {
    return Sign(rootPosition.x - queryPosition.x) == Sign(rootPosition.x);
}
bool PitchExtensions::IsBlindside(const Vector2& queryPosition, const Vector2& rootPosition) {
    // Defined as the negation, so a query is on exactly one of the two sides.
    return !IsOpenside(queryPosition, rootPosition);
}
bool PitchExtensions::IsBlindside(const Vector3& queryPosition, const Vector3& rootPosition) {
    return !IsOpenside(queryPosition, rootPosition);
}

}  // namespace RugbyBase
