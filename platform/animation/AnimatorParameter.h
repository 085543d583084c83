#pragma once
// Engine::Animation::AnimatorParameter: a parameter name hashed once and looked up once.
// The Animator keeps in it the parameter's slot for the controller binding it was found
// in, so a per-frame write through it skips the name look-up; after any controller change
// the next use looks it up again. Unknown names and writes of the wrong type behave as the
// name-based calls do.
#include <cstdint>
#include <string_view>

#include "animation/NameHash.h"

namespace Engine::Animation {

enum class AnimatorControllerParameterType;

class AnimatorParameter {
public:
    constexpr explicit AnimatorParameter(const int32_t id) : id_(id) {}
    constexpr explicit AnimatorParameter(const std::string_view name) : id_(StringToHash(name)) {}

    int32_t Id() const { return id_; }

private:
    friend class Animator;
    int32_t id_;
    int32_t index_ = -1;
    AnimatorControllerParameterType type_{};
    uint64_t binding_ = 0;  // the animator binding index_ belongs to; 0 before the first use
    // The binding and the type together (Animator::KeyOf) once found there, else 0: one
    // compare tells a use that index_ holds.
    uint64_t key_ = 0;
};

}  // namespace Engine::Animation
