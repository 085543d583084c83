/*
 * Raises the SDK's argument errors in two ways: a range check that throws at once, and an action
 * that holds its error back until someone runs it.
 */
#include "bridge/Exceptions.h"

#include "engine/Format.h"

namespace Lattice::Helpers {

bool Exceptions::CheckForValidRange(const std::string& parameterName, const int32_t value, const int32_t minimum,
                                    const int32_t maximum) {
    if (value >= minimum && value <= maximum) return true;
    throw ArgumentOutOfRangeException(parameterName, value,
                                      Engine::Format("Value should be in the range {0} - {1} inclusive.", minimum, maximum));
}

std::function<void()> Exceptions::CreateThrowBadIDExceptionAction(std::string parameterName, std::string value) {
    // Both strings are moved into the closure, so the action can still run after the caller's own
    // strings are gone.
    return [parameterName = std::move(parameterName), value = std::move(value)] {
        throw ArgumentException(Engine::Format("Object with ID {0} was not found.", value), parameterName);
    };
}

}  // namespace Lattice::Helpers
