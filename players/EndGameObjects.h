#pragma once
// What the players subsystem asks of the application shell: objects made for one match
// (the in-match badge sprites) that go when the game returns to the front end. The
// shell's scene loader implements it and installs itself as the instance.
#include "engine/Ref.h"

namespace RugbyBase {

class IEndGameObjectDestroyer {
public:
    virtual ~IEndGameObjectDestroyer() = default;
    // Appends an engine object to the list destroyed, at once, on returning to the menus.
    virtual void AddObjectToDestroyOnEndGame(Engine::Object* object) = 0;

    // None until the shell installs its loader.
    static IEndGameObjectDestroyer* Instance() { return instance_; }
    static void SetInstance(IEndGameObjectDestroyer* instance) { instance_ = instance; }

private:
    static inline IEndGameObjectDestroyer* instance_ = nullptr;
};

}  // namespace RugbyBase
