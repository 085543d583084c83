#pragma once
// Engine::ReadFields: reads a data asset's object into a record through the record's
// declared fields (engine/Fields.h). Rules:
// - The value must be an object; `[]`, `null` or a number is an error, never the defaults.
// - A field that is absent keeps the record's default (a required one is an error).
// - A key the record does not declare is an error (only "comment", an authoring note, is
//   passed over), so a misspelt field never plays silently as its default.
// - A value outside its field's declared bounds is an error; so is a number no float holds.
// - A field whose type is itself a record with declared fields is read as a nested object.
// Value types of a module's own get a specialisation of Engine::AssetValue<V>.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Fields.h"
#include "engine/Resources.h"

namespace Engine {

// Reads field `field` of r into value (present fields only); errors go to r.
template <class V>
struct AssetValue;

template <class V>
concept HasAssetValue = requires(const AssetReader& r, std::string_view field, V& value, const FieldRule& rule) {
    AssetValue<V>::Read(r, field, value, rule);
};

namespace AssetFieldDetail {

// A bound as an author writes it: 12, not 12.0.
inline std::string BoundText(const double bound) {
    if (bound == std::floor(bound) && std::fabs(bound) < 1e15) return std::to_string(static_cast<int64_t>(bound));
    return nlohmann::json(bound).dump();
}

inline bool CheckBounds(const AssetReader& r, const std::string_view field, const double value, const FieldRule& rule) {
    if (rule.Admits(value)) return true;
    std::string text = "must be ";
    if (rule.Maximum == std::numeric_limits<double>::infinity()) {
        text += rule.MinimumExclusive ? "above " : "at least ";
        text += BoundText(rule.Minimum);
    } else {
        text += rule.MinimumExclusive ? "above " : "from ";
        text += BoundText(rule.Minimum);
        text += rule.MinimumExclusive ? " and at most " : " to ";
        text += BoundText(rule.Maximum);
    }
    r.Fail(field, text);
    return false;
}

}  // namespace AssetFieldDetail

template <>
struct AssetValue<float> {
    static void Read(const AssetReader& r, const std::string_view field, float& value, const FieldRule& rule) {
        const double read = r.Double(field);
        if (!r.Ok()) return;
        if (!(std::fabs(read) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            r.Fail(field, "is too large for a float");
            return;
        }
        if (AssetFieldDetail::CheckBounds(r, field, read, rule)) value = static_cast<float>(read);
    }
};

template <>
struct AssetValue<int32_t> {
    static void Read(const AssetReader& r, const std::string_view field, int32_t& value, const FieldRule& rule) {
        const int32_t read = r.Int(field);
        if (r.Ok() && AssetFieldDetail::CheckBounds(r, field, read, rule)) value = read;
    }
};

template <>
struct AssetValue<uint8_t> {
    static void Read(const AssetReader& r, const std::string_view field, uint8_t& value, const FieldRule& rule) {
        const int32_t read = r.IntInRange(field, 0, 255);
        if (r.Ok() && AssetFieldDetail::CheckBounds(r, field, read, rule)) value = static_cast<uint8_t>(read);
    }
};

template <>
struct AssetValue<bool> {
    static void Read(const AssetReader& r, const std::string_view field, bool& value, const FieldRule&) {
        value = r.Bool(field, value);
    }
};

template <>
struct AssetValue<std::string> {
    static void Read(const AssetReader& r, const std::string_view field, std::string& value, const FieldRule&) {
        value = r.String(field, value);
    }
};

template <HasFields R>
void ReadFields(const AssetReader& r, R& record);

// A record with declared fields, nested as an object.
template <HasFields R>
struct AssetValue<R> {
    static void Read(const AssetReader& r, const std::string_view field, R& value, const FieldRule&) {
        ReadFields(r.Object(field), value);
    }
};

template <HasFields R>
void ReadFields(const AssetReader& r, R& record) {
    static_assert(DeclaresOwnFields<R>(), "the record inherits its base's field list: declare its own");
    static_assert(DeclaresEveryMember<R>(), "a member of the record is missing from its field list");
    constexpr auto fields = R::Fields();
    if (!r.IsObject()) {
        r.Fail("", "must be an object of named fields");
        return;
    }
    for (const auto& item : r.Json().items()) {
        const std::string& key = item.key();
        if (key == "comment") continue;
        bool declared = false;
        ForEachField(fields, [&](const auto& decl) { declared = declared || decl.Name == key; });
        if (!declared) {
            r.Fail(key, "is not a field of this record");
            return;
        }
    }
    ForEachField(fields, [&](const auto& decl) {
        using M = typename std::remove_cvref_t<decltype(decl)>::Member;
        static_assert(HasAssetValue<M>, "no asset reader for this field's type: give it an Engine::AssetValue");
        if (!r.Ok()) return;
        if (!r.Has(decl.Name)) {
            if (decl.Rule.Required) r.Fail(decl.Name, "is missing");
            return;
        }
        AssetValue<M>::Read(r, decl.Name, record.*(decl.Pointer), decl.Rule);
    });
}

}  // namespace Engine
