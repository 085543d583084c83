#pragma once
// The JSON form of PlayerData, as rosters are authored and as deep copies travel:
// one object whose members are the record's fields in their stored order, with
// enumerations written by name (a number is accepted on reading).
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "players/PlayerData.h"

namespace RugbyBase {

class PlayerDataJson {
public:
    enum class FieldType { Int32, String, Bool, Float, Byte, Enum32 };
    struct Field {
        std::string_view Name;
        FieldType Type;
    };
    // The stored layout: names, order and types of the record's members.
    static const std::array<Field, 24> kLayout;

    static nlohmann::ordered_json ToJson(const PlayerData& player);
    // Reads the fields present over the record's defaults; false with the error
    // (file and field named) on a field of the wrong type or out of range.
    static bool FromJson(const nlohmann::json& json, PlayerData& player, std::string& error);
    static PlayerData Read(const Engine::AssetReader& reader);
};

}  // namespace RugbyBase
