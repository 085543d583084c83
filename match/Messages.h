#pragma once
// Match messages: the named facts of play that players, sides and tree tasks post through the
// messenger. A message's name is its whole meaning: statistics file it under the enumeration
// value of the same name, the rules tree branches on it.
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "match/MatchParticipants.h"

namespace RugbyBase::MatchBehavior {

class BaseMessage {
public:
    std::string MessageName;
    TeamRef ReferenceTeam;      // filled from the player when missing
    PlayerRef ReferencePlayer;
    Engine::Ref<RugbyBase::Ball> ReferenceBall;
    std::optional<float> MatchTime;       // clamped official time; filled when missing

    BaseMessage() = default;
    explicit BaseMessage(std::string messageName) : MessageName(std::move(messageName)) {}
    BaseMessage(const BaseMessage&) = default;
    BaseMessage& operator=(const BaseMessage&) = default;
    virtual ~BaseMessage() = default;

    // A new message of the same type with every field copied.
    virtual std::shared_ptr<BaseMessage> Clone() const { return std::make_shared<BaseMessage>(*this); }
};

class InfringementMessage : public BaseMessage {
public:
    std::string InfringementType;  // the reason; empty stands for none
    TeamRef AwardedTeam;

    InfringementMessage() = default;
    InfringementMessage(const InfringementMessage&) = default;
    InfringementMessage& operator=(const InfringementMessage&) = default;
    std::shared_ptr<BaseMessage> Clone() const override { return std::make_shared<InfringementMessage>(*this); }
};

class KnockOnMessage : public BaseMessage {
public:
    Engine::Vector2 KnockOnPosition;
    float KnockOnRealTime = 0.0f;  // engine game time of the knock-on

    KnockOnMessage() = default;
    KnockOnMessage(const KnockOnMessage&) = default;
    KnockOnMessage& operator=(const KnockOnMessage&) = default;
    std::shared_ptr<BaseMessage> Clone() const override { return std::make_shared<KnockOnMessage>(*this); }
};

}  // namespace RugbyBase::MatchBehavior

namespace RugbyBase {

// The messenger's addressed channels.
using TeamMatchMessageEvent = Engine::Event<const TeamRef&, const MessagePtr&>;
using PlayerMatchMessageEvent = Engine::Event<const PlayerRef&, const MessagePtr&>;

}  // namespace RugbyBase
