#pragma once
// PlayerKeyTransform: a marker on a child of a player model naming a bone the ball is
// carried in; when it starts it moves under that bone, keeping its authored local pose.
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace RugbyBase {

class PlayerKeyTransform : public Engine::Component {
public:
    enum class KeyTransformType : int32_t { LeftHandBall = 0, RightHandBall = 1 };
    static constexpr int32_t kKeyTransformCount = 2;

    KeyTransformType TransformType = KeyTransformType::LeftHandBall;
    std::string BindTransformPath;

    void Start() override;
};

}  // namespace RugbyBase
