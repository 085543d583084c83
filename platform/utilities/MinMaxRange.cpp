/*
 * Holds the range functions that need more than the header: the mirrored inverse lerp, passed on
 * to MathfExtensions, and the two Read functions. Each Read opens the named field as an object and
 * takes both bounds from it as stored, without reordering them.
 */
#include "utilities/MinMaxRange.h"

#include "utilities/MathfExtensions.h"

namespace RugbyBase {

float MinMaxRangeFloat::InverseLerpMirroredCenter(const float v) const {
    return MathfExtensions::InverseLerpMirroredCentre(MinimumValue, MaximumValue, v);
}

MinMaxRangeFloat MinMaxRangeFloat::Read(const Engine::AssetReader& reader, const std::string_view field) {
    const Engine::AssetReader range = reader.Object(field);
    return {range.Float("MinimumValue"), range.Float("MaximumValue")};
}

MinMaxRangeInt MinMaxRangeInt::Read(const Engine::AssetReader& reader, const std::string_view field) {
    const Engine::AssetReader range = reader.Object(field);
    return {range.Int("MinimumValue"), range.Int("MaximumValue")};
}

}  // namespace RugbyBase
