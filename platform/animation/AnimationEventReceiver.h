#pragma once
// Animation events reach the components of the animator's object: every component
// that implements IAnimationEventReceiver is offered each event, in component order,
// and answers whether it has a receiver of that name. A component usually keeps one
// static AnimationEventReceivers table of its named receiver methods:
//
//   class PlayerMotion : public Engine::Component, public Engine::Animation::IAnimationEventReceiver {
//       bool OnAnimationEvent(const Engine::Animation::AnimationEvent& e) override {
//           static const Engine::Animation::AnimationEventReceivers<PlayerMotion> kReceivers{
//               {"EnableTurn", &PlayerMotion::EnableTurn}, {"DisableTurn", &PlayerMotion::DisableTurn}};
//           return kReceivers.Dispatch(*this, e);
//       }
//   };
//
// Names are compared by their hash, computed once when the table is built.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "animation/AnimatorController.h"

namespace Engine::Animation {

class IAnimationEventReceiver {
public:
    // True when this component has a receiver named event.functionName (and ran it).
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

template <class T>
class AnimationEventReceivers {
public:
    using Plain = void (T::*)();
    using WithInt = void (T::*)(int32_t);

    struct Entry {
        Entry(const std::string_view name, const Plain method) : hash(StringToHash(name)), plain(method) {}
        Entry(const std::string_view name, const WithInt method) : hash(StringToHash(name)), withInt(method) {}
        int32_t hash = 0;
        Plain plain = nullptr;
        WithInt withInt = nullptr;
    };

    AnimationEventReceivers(const std::initializer_list<Entry> entries) : entries_(entries) {}

    // Runs the receiver of that name; an int receiver gets the event's int (0 when none).
    bool Dispatch(T& target, const AnimationEvent& event) const {
        for (const Entry& entry : entries_) {
            if (entry.hash != event.functionHash) continue;
            if (entry.plain != nullptr) {
                (target.*entry.plain)();
            } else {
                (target.*entry.withInt)(event.intParameter.value_or(0));
            }
            return true;
        }
        return false;
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace Engine::Animation
