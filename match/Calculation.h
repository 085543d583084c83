#pragma once
// Calculation<T>: a result recomputed lazily, at most once per rendered frame, on the
// first read of that frame, and frozen while locked. Concrete calculations call
// LazyRecalculate() at the top of every accessor of their results.
#include "engine/Time.h"

namespace RugbyBase {

template <class T>
class Calculation {
public:
    virtual ~Calculation() = default;

    bool Lock() const { return _lock; }
    // Unlocking recalculates at once, even when a calculation already ran this frame.
    void SetLock(const bool locked) {
        _lock = locked;
        if (!locked) Recalculate();
    }
    // The last calculation ran in another rendered frame than the current one.
    bool IsOutOfDate() const { return _lastCalculationFrame != Engine::Time::FrameCount(); }
    void LazyRecalculate() {
        if (IsOutOfDate() && !_lock) Recalculate();
    }
    void Recalculate() {
        _lastCalculationFrame = Engine::Time::FrameCount();
        ResetResults();
        Calculate();
    }

protected:
    virtual void ResetResults() = 0;
    virtual void Calculate() = 0;

    bool _lock = false;
    int _lastCalculationFrame = -1;
    T _results{};
};

}  // namespace RugbyBase
