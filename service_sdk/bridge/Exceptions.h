#pragma once
// Lattice::Helpers::Exceptions: the SDK's argument errors and their fixed texts.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace Lattice {

// A missing wrapper, array or text where one is required.
class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An argument the SDK refuses; ParamName names it.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(std::string paramName, const int32_t actualValue, const std::string& message)
        : ArgumentException(message, std::move(paramName)), actualValue_(actualValue) {}
    int32_t ActualValue() const { return actualValue_; }

private:
    int32_t actualValue_;
};

namespace Helpers {

class Exceptions {
public:
    // True when minimum <= value <= maximum; otherwise ArgumentOutOfRangeException with
    // "Value should be in the range {0} - {1} inclusive.".
    static bool CheckForValidRange(const std::string& parameterName, int32_t value, int32_t minimum, int32_t maximum);
    // An action raising ArgumentException "Object with ID {0} was not found." when run.
    static std::function<void()> CreateThrowBadIDExceptionAction(std::string parameterName, std::string value);
};

}  // namespace Helpers
}  // namespace Lattice
