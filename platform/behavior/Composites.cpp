// The runtime's composites.
#include "behavior/Composites.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "engine/Random.h"

namespace BT {

// ---- [Sequence and Selector (the rest of the two, and the parallels, are in the header)]

void Sequence::OnConditionalAbort(const int childIndex) {
    // Rewinds to the aborting child: if child 2 was running and child 0 aborts, the run goes on
    // from child 0. The old result is cleared so that it cannot count as the outcome.
    index_ = childIndex;
    status_ = TaskStatus::Inactive;
}

void Selector::OnConditionalAbort(const int childIndex) {
    index_ = childIndex;
    status_ = TaskStatus::Inactive;
}

// ---- [Ordered composites]

void OrderedComposite::OnAwake() { order_.resize(static_cast<std::size_t>(ChildCount())); }

void OrderedComposite::OnStart() {
    // The last run's order is still in the vector; PrioritySelector needs 0..n-1 again for its
    // ties to fall in child order.
    std::iota(order_.begin(), order_.end(), 0);
    Order();
    position_ = 0;
    status_ = TaskStatus::Inactive;
}

// Valid only while CanExecute holds, since position_ equals the child count after the last child.
int OrderedComposite::CurrentChildIndex() { return order_[static_cast<std::size_t>(position_)]; }

bool OrderedComposite::CanExecute() { return position_ < ChildCount() && status_ != stopStatus_; }

void OrderedComposite::OnChildExecuted(const int childIndex, const TaskStatus childStatus) {
    (void)childIndex;
    ++position_;
    status_ = childStatus;
}

void OrderedComposite::OnConditionalAbort(const int childIndex) {
    for (std::size_t i = 0; i < order_.size(); ++i) {
        // childIndex names a child, not a place in the order. With order 2, 0, 1 and child 0
        // aborting, position_ becomes 1, so children 0 and 1 follow and the order is not drawn
        // again.
        if (order_[i] == childIndex) position_ = static_cast<int>(i);
    }
    status_ = TaskStatus::Inactive;
}

TaskStatus OrderedComposite::OverrideStatus(const TaskStatus lastChildStatus) {
    // Inactive means that no child ran; the result is then the opposite of the stop status, so an
    // empty selector fails and an empty sequence succeeds.
    if (lastChildStatus != TaskStatus::Inactive) return lastChildStatus;
    return stopStatus_ == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
}

namespace {
void Shuffle(std::vector<int>& order) {
    for (std::size_t i = order.size(); i > 1; --i) {
        // j must lie in 0..i-1, the part not yet settled, for each order to be equally likely.
        const auto j = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(i)));
        std::swap(order[i - 1], order[j]);
    }
}
}  // namespace

void RandomSelector::Order() { Shuffle(order_); }

void RandomSequence::Order() { Shuffle(order_); }

void PrioritySelector::Order() {
    priorities_.resize(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) priorities_[i] = Children()[i]->GetPriority();
    // Insertion sort: stable, and no allocation.
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const int child = order_[i];
        std::size_t j = i;
        // The strict comparison stops at equals: priorities 1, 3, 3 give the order 1, 2, 0.
        for (; j > 0 && priorities_[static_cast<std::size_t>(order_[j - 1])] < priorities_[static_cast<std::size_t>(child)]; --j) {
            order_[j] = order_[j - 1];
        }
        order_[j] = child;
    }
}

// ---- [UtilitySelector]

void UtilitySelector::OnAwake() {
    utilities_.resize(static_cast<std::size_t>(ChildCount()));
    tried_.resize(static_cast<std::size_t>(ChildCount()));
}

void UtilitySelector::OnStart() { Score(); }

void UtilitySelector::Score() {
    for (std::size_t i = 0; i < utilities_.size(); ++i) {
        utilities_[i] = Children()[i]->GetUtility();
        tried_[i] = 0;
    }
    status_ = TaskStatus::Inactive;
    current_ = BestRemaining();
}

int UtilitySelector::BestRemaining() const {
    int best = -1;
    for (std::size_t i = 0; i < utilities_.size(); ++i) {
        const float utility = utilities_[i];
        // NaN fails both tests, so it never applies either.
        if (tried_[i] || !(utility > -INFINITY)) continue;
        if (best < 0 || utility > utilities_[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
    }
    return best;
}

void UtilitySelector::OnChildExecuted(const int childIndex, const TaskStatus childStatus) {
    status_ = childStatus;
    tried_[static_cast<std::size_t>(childIndex)] = 1;
    // After a success current_ may stay, because CanExecute already stops on the status.
    if (childStatus != TaskStatus::Success) current_ = BestRemaining();
}

void UtilitySelector::OnConditionalAbort(const int childIndex) {
    (void)childIndex;
    // Scores afresh and forgets which children were tried, so another child than the aborting one
    // may run next.
    Score();
}

TaskStatus UtilitySelector::OverrideStatus(const TaskStatus lastChildStatus) {
    // Inactive, when no child applied, also becomes Failure.
    return lastChildStatus == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace BT
