/*
 * Keeps the store and the scores service for the whole program in one state object, built on first
 * use.
 */
#include "shell/ShellServices.h"

#include "saves/CloudGameStateStore.h"

namespace Halyard {
namespace {

struct State {
    Championship::CloudGameStateStore cloud;
    // Both pointers are borrowed: nothing here deletes them, so what they point to must outlive
    // its use.
    Championship::IGameStateStore* store = nullptr;
    IPrimaryScoresService* scores = nullptr;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

Championship::IGameStateStore& ShellServices::Store() {
    State& state = Shared();
    return state.store ? *state.store : state.cloud;
}

void ShellServices::SetStore(Championship::IGameStateStore* const store) { Shared().store = store; }

IPrimaryScoresService* ShellServices::PrimaryScoresService() { return Shared().scores; }

void ShellServices::SetPrimaryScoresService(IPrimaryScoresService* const service) { Shared().scores = service; }

}  // namespace Halyard
