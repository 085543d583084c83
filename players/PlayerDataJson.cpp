/*
 * Converts a PlayerData record to JSON and back. ToJson writes most enumerations by name, and Read
 * accepts either the name or the number, keeping the record's default for an absent field.
 * Problems met while reading gather in the reader's error list, so a record from Read can be
 * relied on only once that list has been checked, as FromJson does. The name tables, the layout,
 * ToJson and Read describe the same fields and have to change together.
 */
#include "players/PlayerDataJson.h"

#include <vector>

namespace RugbyBase {
namespace {

using FieldType = PlayerDataJson::FieldType;

// A name's place in the list is its enumeration value, in this table and the three below.
// Inserting or reordering names would change the meaning of stored numbers and write wrong names;
// a new one belongs at the end, together with its enumerator.
const std::vector<std::string_view> kPositionNames = {"Prop",      "Hooker",   "Lock",      "Flanker",
                                                      "Number8",   "ScrumHalf", "FlyHalf",  "Wing",
                                                      "Centre",    "FullBack", "SecondRow", "LooseForward",
                                                      "StandOff"};
const std::vector<std::string_view> kSideNames = {"Left", "Middle", "Right"};
const std::vector<std::string_view> kBuildNames = {"Back", "Forward"};
const std::vector<std::string_view> kModelGroupNames = {"WhiteOrAsian", "BlackOrPacific"};
const std::vector<std::string_view> kFacialHairNames = {"None", "ShortBeard", "LongBeard"};

// An enumeration field given by name or by value; absent keeps the fallback.
int32_t ReadEnum(const Engine::AssetReader& reader, const std::string_view field,
                 const std::vector<std::string_view>& names, const int32_t fallback) {
    if (!reader.Has(field)) return fallback;
    if (reader.Json().at(std::string(field)).is_number()) {
        // The table's size sets the limit: the 13 position names allow 0 to 12.
        return reader.IntInRange(field, 0, static_cast<int32_t>(names.size()) - 1);
    }
    return static_cast<int32_t>(reader.OneOf(field, names));
}

uint8_t ReadByte(const Engine::AssetReader& reader, const std::string_view field, const uint8_t fallback) {
    if (!reader.Has(field)) return fallback;
    // The range check comes before the narrowing cast; without it 300 would wrap to 44. The bound
    // is that of the byte, so values above 100 are let through.
    return static_cast<uint8_t>(reader.IntInRange(field, 0, 255));
}

template <class E>
std::string_view NameOf(const E value, const std::vector<std::string_view>& names) {
    // A negative value becomes a huge index and fails the size test below, so a value outside the
    // table yields empty text instead of a read out of bounds.
    const auto index = static_cast<size_t>(static_cast<int32_t>(value));
    return index < names.size() ? names[index] : std::string_view("");
}

}  // namespace

// Follows the order of the members of PlayerData and of the keys in ToJson. Types are those of the
// record, so an enumeration is Enum32 here even though ToJson writes its name. The array size must
// grow with a new field, or the extra entry does not compile.
const std::array<PlayerDataJson::Field, 24> PlayerDataJson::kLayout = {{
    {"PlayerId", FieldType::Int32},       {"FirstName", FieldType::String},     {"LastName", FieldType::String},
    {"ShirtNumber", FieldType::Int32},    {"LeftHanded", FieldType::Bool},      {"PreferredPosition", FieldType::Enum32},
    {"PreferredSide", FieldType::Enum32}, {"Weight", FieldType::Float},         {"Height", FieldType::Byte},
    {"TackleSkill", FieldType::Byte},     {"Speed", FieldType::Byte},           {"Stamina", FieldType::Byte},
    {"Technique", FieldType::Byte},       {"Kicking", FieldType::Byte},         {"Power", FieldType::Byte},
    {"Mental", FieldType::Byte},          {"BodyType", FieldType::Enum32},      {"FaceType", FieldType::Enum32},
    {"Head", FieldType::Int32},           {"HairStyle", FieldType::Int32},      {"HairColour", FieldType::Int32},
    {"FacialHair", FieldType::Enum32},    {"SkinToneOverlay", FieldType::Int32}, {"Accessories", FieldType::Enum32},
}};

nlohmann::ordered_json PlayerDataJson::ToJson(const PlayerData& p) {
    // The ordered form keeps keys in the order they are added, so the output follows the record's
    // layout rather than the alphabet.
    nlohmann::ordered_json json;
    json["PlayerId"] = p.PlayerId;
    json["FirstName"] = p.FirstName;
    json["LastName"] = p.LastName;
    json["ShirtNumber"] = p.ShirtNumber;
    json["LeftHanded"] = p.LeftHanded;
    json["PreferredPosition"] = NameOf(p.PreferredPosition, kPositionNames);
    json["PreferredSide"] = NameOf(p.PreferredSide, kSideNames);
    json["Weight"] = p.Weight;
    json["Height"] = p.Height;
    json["TackleSkill"] = p.TackleSkill;
    json["Speed"] = p.Speed;
    json["Stamina"] = p.Stamina;
    json["Technique"] = p.Technique;
    json["Kicking"] = p.Kicking;
    json["Power"] = p.Power;
    json["Mental"] = p.Mental;
    json["BodyType"] = NameOf(p.BodyType, kBuildNames);
    json["FaceType"] = NameOf(p.FaceType, kModelGroupNames);
    json["Head"] = p.Head;
    json["HairStyle"] = p.HairStyle;
    json["HairColour"] = p.HairColour;
    json["FacialHair"] = NameOf(p.FacialHair, kFacialHairNames);
    json["SkinToneOverlay"] = p.SkinToneOverlay;
    // Written as a number because flags combine and a combination has no single name: ScrumCap
    // with WristStrapLeft is 1 + 4 = 5.
    json["Accessories"] = static_cast<int32_t>(p.Accessories);
    return json;
}

PlayerData PlayerDataJson::Read(const Engine::AssetReader& r) {
    // Starts from the defaults of PlayerData and passes each as the fallback, so they are defined
    // in one place.
    PlayerData p;
    p.PlayerId = r.Int("PlayerId", p.PlayerId);
    p.FirstName = r.String("FirstName", p.FirstName);
    p.LastName = r.String("LastName", p.LastName);
    p.ShirtNumber = r.Int("ShirtNumber", p.ShirtNumber);
    p.LeftHanded = r.Bool("LeftHanded", p.LeftHanded);
    p.PreferredPosition = static_cast<PlayerPosition::Position>(
        ReadEnum(r, "PreferredPosition", kPositionNames, static_cast<int32_t>(p.PreferredPosition)));
    p.PreferredSide = static_cast<PlayerPosition::Side>(
        ReadEnum(r, "PreferredSide", kSideNames, static_cast<int32_t>(p.PreferredSide)));
    p.Weight = r.Float("Weight", p.Weight);
    p.Height = ReadByte(r, "Height", p.Height);
    p.TackleSkill = ReadByte(r, "TackleSkill", p.TackleSkill);
    p.Speed = ReadByte(r, "Speed", p.Speed);
    p.Stamina = ReadByte(r, "Stamina", p.Stamina);
    p.Technique = ReadByte(r, "Technique", p.Technique);
    p.Kicking = ReadByte(r, "Kicking", p.Kicking);
    p.Power = ReadByte(r, "Power", p.Power);
    p.Mental = ReadByte(r, "Mental", p.Mental);
    // An unknown body type is read as a back: the roster then has no hole for it.
    if (r.Has("BodyType") && r.Json().at("BodyType").is_string()) {
        // ReadEnum is not used here because it holds the value to the known names; this comparison
        // takes any text other than "Forward" as Back.
        const std::string build = r.String("BodyType");
        p.BodyType = build == "Forward" ? PlayerData::PlayerBuild::Forward : PlayerData::PlayerBuild::Back;
    } else if (r.Has("BodyType")) {
        // The same rule for numbers: 1 is a forward, and 0, 2 or -1 are all backs.
        p.BodyType = r.Int("BodyType") == 1 ? PlayerData::PlayerBuild::Forward : PlayerData::PlayerBuild::Back;
    }
    p.FaceType = static_cast<PlayerData::ModelGroup>(
        ReadEnum(r, "FaceType", kModelGroupNames, static_cast<int32_t>(p.FaceType)));
    p.Head = r.Int("Head", p.Head);
    p.HairStyle = r.Int("HairStyle", p.HairStyle);
    p.HairColour = r.Int("HairColour", p.HairColour);
    p.FacialHair = static_cast<PlayerData::FacialHairType>(
        ReadEnum(r, "FacialHair", kFacialHairNames, static_cast<int32_t>(p.FacialHair)));
    p.SkinToneOverlay = r.Int("SkinToneOverlay", p.SkinToneOverlay);
    // 63 is the six flags together, 1 + 2 + 4 + 8 + 16 + 32, so each combination passes and a bit
    // beyond them is an error.
    if (r.Has("Accessories")) p.Accessories = static_cast<PlayerData::Accessory>(r.IntInRange("Accessories", 0, 63));
    return p;
}

bool PlayerDataJson::FromJson(const nlohmann::json& json, PlayerData& player, std::string& error) {
    Engine::AssetErrors errors("PlayerData");
    const Engine::AssetReader reader(json, errors);
    // Read into a local first, so that a failure leaves the caller's player as it was.
    PlayerData read = Read(reader);
    if (!errors.Ok()) {
        // Just the first problem is reported, even if several fields were bad. On success error is
        // not touched, so callers should go by the returned flag.
        error = errors.First();
        return false;
    }
    player = std::move(read);
    return true;
}

}  // namespace RugbyBase
