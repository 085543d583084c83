#pragma once
// The game-state store of the native service library: the keyed data blob of each save
// name, borrowed from the library, which writes it to the device and synchronises it.
#include "saves/GameStateStore.h"

namespace Championship {

class CloudGameStateStore : public IGameStateStore {
public:
    // Sets the service up on first use.
    std::unique_ptr<IKeyedItems> AccessGameStateData(std::string_view name) override;
};

}  // namespace Championship
