#pragma once
// BetterSceneLoader: the application shell's scene loader, as far as the match needs it
// now: the objects to destroy when the game returns from a match to the front end.
#include <vector>

#include "engine/Ref.h"

namespace Engine {
class Object;
}

namespace RugbyBase {

class BetterSceneLoader {
public:
    static BetterSceneLoader& Instance();

    void AddObjectToDestroyOnEndGame(Engine::Object* object);
    // Destroys every listed object that still lives, at once, and empties the list.
    void DestroyObjectsOnEndGame();
    int PendingCount() const { return static_cast<int>(_objectsToDestroyOnEndGame.size()); }

private:
    std::vector<Engine::Ref<Engine::Object>> _objectsToDestroyOnEndGame;
};

}  // namespace RugbyBase
