// A helper process of the economy's tests, on a persistent folder of its own:
//   state [offset]            prints the balances, items and XP, the clock moved by offset s
//   deduct <currency> <n>     deducts and prints the result
//   kit                       gives and equips an unlimited-energy item, uses one unit of it
//                             and awards 120 XP
//   burst <seed>              awards, deducts and buys until killed, telling each step
// "burst" writes "S <state>" first, then for every change "N <kind> <amount>" before it and
// "D <result>" once the library has answered, each line written whole and unbuffered.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "economy/Currency.h"
#include "economy/Inventory.h"
#include "economy/Progress.h"
#include "economy/testing/EconomyTesting.h"
#include "engine/Application.h"

namespace {

using namespace Lattice::Economy;

void Say(const std::string& line) {
    const std::string whole = line + "\n";
    if (write(STDOUT_FILENO, whole.data(), whole.size()) < 0) std::_Exit(3);
}

std::string State() {
    const auto root = InventoryCollection::Root();
    return "Coins=" + std::to_string(CurrencyCollection::GetCurrency("Coins")->Balance()) +
           " VIPEnergy=" + std::to_string(CurrencyCollection::GetCurrency("VIPEnergy")->Balance()) +
           " Next=" + std::to_string(CurrencyCollection::GetCurrency("VIPEnergy")->NextRegenerateTime().count()) +
           " Balls=" + std::to_string(root->Items.GetVirtualItemCount("Ball")) + " XP=" + std::to_string(XPManager::CurrentXP()) +
           " Level=" + std::to_string(XPManager::CurrentLevel()) + " Badges=" + std::to_string(root->Items.GetVirtualItemCount("Badge")) +
           " Unlimited=" + std::to_string(root->HasItemEquipped("UnlimitedEnergyItem", false) ? 1 : 0) +
           " Life=" + std::to_string(root->Items.GetVirtualItem("UnlimitedEnergyItem") ? root->Items.GetVirtualItem("UnlimitedEnergyItem")->RemainingConsumableLife() : -1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string folder = argv[1];
    const std::string mode = argv[2];
    LatticeTesting::PrepareProcess(folder);
    LatticeTesting::WriteEconomy(Engine::Application::DataPath());
    if (mode == "state" && argc > 3) LATTICE_NATIVE(kqEconomyDiagnostics_setClockOffset)(std::atoll(argv[3]));
    int code = 0;
    if (mode == "state") {
        Say(State());
    } else if (mode == "deduct" && argc == 5) {
        Say(std::to_string(CurrencyCollection::GetCurrency(argv[3])->DeductCurrency(std::atoll(argv[4]))));
    } else if (mode == "kit") {
        const auto root = InventoryCollection::Root();
        const bool given = VirtualItemInfoCollection::GetVirtualItemInfo("UnlimitedEnergyItem")->Gift(root, false, true, false);
        const bool used = root->ConsumeEquipped("_Minutes_");
        Say(std::to_string(given && used ? 1 : 0) + " " + std::to_string(XPManager::AwardXP(120, false)));
    } else if (mode == "burst" && argc == 4) {
        std::mt19937 random(static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
        const auto coins = CurrencyCollection::GetCurrency("Coins");
        const auto ball = VirtualItemInfoCollection::GetVirtualItemInfo("Ball");
        const auto root = InventoryCollection::Root();
        Say("S " + State());
        for (;;) {
            const int kind = static_cast<int>(random() % 3);
            const int amount = 1 + static_cast<int>(random() % 60);
            Say("N " + std::to_string(kind) + " " + std::to_string(amount));
            int64_t result = 0;
            if (kind == 0) result = coins->AwardCurrency(amount, false);
            else if (kind == 1) result = coins->DeductCurrency(amount);
            else result = ball->Buy(root, false, false) ? 1 : -1;
            Say("D " + std::to_string(result));
        }
    } else {
        code = 2;
    }
    Lattice::PluginInterface::EnsureDestroy();
    return code;
}
