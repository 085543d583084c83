#pragma once
// The bases of match assembly: Generator<T>, the component base of every generator (it
// builds copies of the object templates authored on it), and Responder<T>, the base of
// every object that serves a generated match (MatchResponder) or director
// (DirectorResponder).
#include <typeindex>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"

namespace RugbyBase {

class Match;
class Director;

template <class T>
class Responder : public Engine::Component {
public:
    // The match or director it serves, set before Initialize.
    Engine::Ref<T> Object;
    // Called once, right after the responder is created and bound.
    virtual void Initialize() {}
};

using MatchResponder = Responder<Match>;
using DirectorResponder = Responder<Director>;

template <class T>
class Generator : public Engine::Component {
protected:
    // A new copy of the object template (null, logged, for an empty template).
    static T* GenerateInstance(const Engine::ObjectTemplate<T>& objectTemplate, Engine::GameObject* parent = nullptr) {
        return objectTemplate.Instantiate(parent);
    }
    // A new copy of the responder template, bound to the target.
    Responder<T>* InstantiateResponder(const Engine::ObjectTemplate<Responder<T>>& responderTemplate, T* responderTarget,
                                       Engine::GameObject* parent = nullptr) const {
        Responder<T>* const responder = responderTemplate.Instantiate(parent);
        if (responder) responder->Object = responderTarget;
        return responder;
    }
};

// Marks a serialised field that names a loadable resource of the given type.
struct ResourceBackedFieldAttribute {
    explicit ResourceBackedFieldAttribute(const std::type_index resourceType) : ResourceType(resourceType) {}
    std::type_index ResourceType;
};

}  // namespace RugbyBase
