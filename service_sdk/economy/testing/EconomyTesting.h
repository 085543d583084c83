/*
 * Puts a fixed JSON catalogue on disk as lattice/Economy.json. A test program gets it through
 * EconomyEnvironment, while the helper process of the restart tests calls WriteEconomy itself,
 * right after its folders are prepared. The figures are repeated as plain numbers in those tests,
 * so both sides must change together. For example, 450 s after VIPEnergy ran out, 450 / 300 gives
 * 1 whole unit and 3000 - 450 leaves 2550 s to the maximum; an award of 120 XP passes 100, so the
 * Regular bonuses bring Coins to 110 and XP to 125.
 */
#pragma once
// The economy the tests run against, written into the read-only folder before the library
// first reads it, and the environment that does so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"

namespace LatticeTesting {

// VIPEnergy refills one unit every 300 s up to 10; Coins buy kit; Gems are real money.
inline constexpr const char* kEconomyJson = R"({
  "currencies": [
    { "id": "VIPEnergy", "type": "Energy", "initial": 10, "maximum": 10, "regenerationAmount": 1, "regenerationInterval": 300 },
    { "id": "VIPEnergyTokens", "initial": 0,
      "exchanges": [ { "id": "CoinsToTokens", "givenAmount": 3, "takenCurrency": "Coins", "takenAmount": 10 } ] },
    { "id": "Coins", "initial": 100, "rushPricePerMinute": 2 },
    { "id": "Gems", "type": "RealCurrency", "initial": 0 }
  ],
  "items": [
    { "id": "UnlimitedEnergyItem", "group": "Energy", "consumable": true, "consumptionUnits": "_Minutes_", "consumableLife": 2,
      "price": { "currency": "Gems", "amount": 5 } },
    { "id": "Ball", "group": "Kit", "price": { "currency": "Coins", "amount": 25 }, "multipleOwnership": true,
      "currencyMultipliers": { "Coins": 2 }, "xpMultiplier": 1.5 },
    { "id": "Boots", "group": "Kit", "price": { "currency": "Coins", "amount": 40 }, "deliveryTime": 90, "rushCurrency": "Coins",
      "performance": [3, 1], "currencyBonuses": { "Coins": 4 } },
    { "id": "Badge", "group": "Trophies", "consumable": true, "consumptionUnits": "Seconds", "levelAvailableAt": 2 }
  ],
  "inventory": { "id": "Root", "slots": [ { "id": "EnergySlot", "group": "Energy" },
                                          { "id": "Feet", "group": "Kit", "defaultItem": "Boots" },
                                          { "id": "Hands", "group": "Kit" } ] },
  "inventories": [ { "id": "Locker", "slots": [ { "id": "Shelf", "group": "Kit" } ] } ],
  "levels": [
    { "id": "Rookie", "number": 1, "xp": [0, 100] },
    { "id": "Regular", "number": 2, "xp": [100, 250], "bonuses": [
        { "type": "Currency", "currency": "Coins", "amount": 10 }, { "type": "XP", "amount": 5 }, { "type": "Item", "item": "Badge" } ] },
    { "id": "Veteran", "number": 3, "xp": [250, 1000] }
  ],
  "rewards": [ { "id": "VideoTokens", "currency": "VIPEnergyTokens", "amount": 3 }, { "id": "FreeBall", "item": "Ball" } ],
  "flashSales": [ { "id": "BallSale", "group": "Daily", "item": "Ball", "price": 10, "discount": 60, "priority": "High" },
                  { "id": "BootsSale", "group": "Daily", "item": "Boots", "price": 30, "priority": "Low" } ],
  "keyValues": [ { "key": "EnergyPerMatch", "default": 3 }, { "key": "Bonus", "value": 7, "default": 5 } ]
})";

// Takes the folder from the caller, so it works with or without the environment below.
inline void WriteEconomy(const std::string& readOnlyFolder) {
    // An output stream does not create folders, so this has to come first; a folder that already
    // exists is accepted.
    std::filesystem::create_directories(readOnlyFolder + "/lattice");
    // The unnamed stream is flushed and closed at the end of the statement, so the text has been
    // handed over before the function returns. Opening truncates, so a second call replaces the
    // file.
    std::ofstream(readOnlyFolder + "/lattice/Economy.json") << kEconomyJson;
}

// Registered after the bridge's environment, whose fresh read-only folder it fills.
class EconomyEnvironment final : public testing::Environment {
public:
    // The path is asked for here and not at construction, because the folder is made by an
    // environment whose SetUp runs earlier.
    void SetUp() override { WriteEconomy(Engine::Application::DataPath()); }
};

}  // namespace LatticeTesting
