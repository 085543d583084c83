#pragma once
// Engine::Format: composite format strings, as the game's texts are written.
//
//   Engine::Format("{0:00}:{1:00}", 4, 7)          -> "04:07"
//   Engine::Format("[{0}] = {1:0.00}", "a", 1.5f)  -> "[a] = 1.50"
//
// Items: "{index[,alignment][:formatString]}"; "{{" and "}}" are literal braces.
// Alignment pads with spaces: positive right-aligns, negative left-aligns.
// Invariant culture throughout ('.' decimal point, ',' group separator, "-" sign).
//
// Format strings of an item:
//   (none)  integers in decimal; bool as "True"/"False"; strings as they are;
//           float/double as the shortest text that reads back to the same value
//           ("0.1", "59.94", "-0"), in exponent form when the leading digit's exponent
//           is below -4 or at least 15 for a double, 7 for a float (or the number
//           of digits, when more): "1E-05", "1E+15", "1E+07"; "NaN", "Infinity".
//   D[n]    integers: at least n digits.            X[n]/x[n] integers: hexadecimal,
//           negative values as two's complement of the argument's width.
//   F[n]    fixed, n decimals (default 2).           N[n] as F with group separators.
//   P[n]    value x 100, n decimals (default 2), then " %".
//   E[n]    d.ddddddE+ddd, n decimals (default 6).   G[n] n significant digits (shortest
//           when n is absent), exponent form (E+dd) when the exponent is below -4 or >= n.
//   R       as G without precision.
//   custom  any other text: '0' digit or zero, '#' digit if significant, '.' decimal
//           point, ',' group separator between digits or divide by 1000 before the
//           point, '%' x 100, 'E+0'/'e-00' exponent, 'x' literal text in quotes,
//           '\x' escaped character, up to three sections "positive;negative;zero".
//
// Rounding: F, N, P, E and G round the exact binary value half away from zero
// (0.125 -> "0.13" under F2, but 1.005 -> "1.00" since 1.005 is stored below it).
// Custom formats first take 15 significant digits of a double (7 of a float), then
// round those half away from zero, so 1.005 -> "1.01" under "0.00". A negative float
// or double that rounds to zero keeps its sign ("-0.0"), as negative zero does;
// integers never show "-0". C (currency) and the per-mille sign are not supported.
//
// A bad format string (unclosed brace, index past the arguments, a format that does
// not fit the argument) never throws or reads out of range: Format logs an error and
// returns the format string unchanged; TryFormat reports the error instead.
//
// FormatTo writes into a caller's buffer and FormatInto reuses a caller's string, so
// formatting numbers into per-frame display strings allocates nothing once warm.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

// One argument of a composite format, held by value (numbers, bool) or by view
// (strings). Types with a ToString() member, or a ToString(value) found beside the
// type, are converted to text once and held by the argument.
class FormatArg {
public:
    enum class Kind : uint8_t { Int32, Int64, UInt64, Float, Double, Bool, String };

    FormatArg(const bool v) : kind_(Kind::Bool) { value_.b = v; }
    FormatArg(const float v) : kind_(Kind::Float) { value_.f = v; }
    FormatArg(const double v) : kind_(Kind::Double) { value_.d = v; }
    FormatArg(const char* v) : kind_(Kind::String) { text_ = v ? std::string_view(v) : std::string_view(); }
    FormatArg(const std::string& v) : kind_(Kind::String), text_(v) {}
    FormatArg(const std::string_view v) : kind_(Kind::String), text_(v) {}
    FormatArg(const char c) : kind_(Kind::String) { owned_.assign(1, c); text_ = owned_; }

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(const T v) {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
            kind_ = Kind::Int32; value_.i = static_cast<int64_t>(v);
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int64; value_.i = static_cast<int64_t>(v);
        } else if constexpr (sizeof(T) < 4) {
            kind_ = Kind::Int32; value_.i = static_cast<int64_t>(v);
        } else if constexpr (sizeof(T) == 4) {
            kind_ = Kind::Int64; value_.i = static_cast<int64_t>(v);  // uint32 fits a 64-bit signed
            width32_ = true;
        } else {
            kind_ = Kind::UInt64; value_.u = static_cast<uint64_t>(v);
        }
    }

    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
                 requires(const T& t) { std::string(t.ToString()); })
    FormatArg(const T& v) : kind_(Kind::String), owned_(v.ToString()) { text_ = owned_; }

    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
                 !requires(const T& t) { t.ToString(); } && requires(const T& t) { std::string(ToString(t)); })
    FormatArg(const T& v) : kind_(Kind::String), owned_(ToString(v)) { text_ = owned_; }

    FormatArg(const FormatArg& o) { *this = o; }
    FormatArg& operator=(const FormatArg& o) {
        if (this == &o) return *this;
        kind_ = o.kind_; value_ = o.value_; width32_ = o.width32_; owned_ = o.owned_;
        text_ = o.text_.data() == o.owned_.data() ? std::string_view(owned_) : o.text_;
        return *this;
    }

    Kind GetKind() const { return kind_; }
    int64_t AsInt64() const { return value_.i; }
    uint64_t AsUInt64() const { return value_.u; }
    float AsFloat() const { return value_.f; }
    double AsDouble() const { return value_.d; }
    bool AsBool() const { return value_.b; }
    std::string_view AsString() const { return text_; }
    // Bits used for two's complement hexadecimal: 32 for 32-bit arguments, else 64.
    int HexBits() const { return kind_ == Kind::Int32 || width32_ ? 32 : 64; }

private:
    Kind kind_ = Kind::Int32;
    bool width32_ = false;
    union {
        int64_t i;
        uint64_t u;
        float f;
        double d;
        bool b;
    } value_{};
    std::string_view text_;
    std::string owned_;
};

// Outcome of formatting: ok, or the reason and the offset in the format string.
struct FormatStatus {
    const char* error = nullptr;  // static text; null when the format succeeded
    std::size_t position = 0;     // offset in the format string where the fault lies
    bool Ok() const { return error == nullptr; }
};

struct FormatResult {
    std::string text;   // the formatted text; empty on error
    std::string error;  // empty on success; otherwise names the fault and its place
    bool Ok() const { return error.empty(); }
};

// Where formatted text goes: a growing string, or a fixed buffer that truncates.
class FormatOutput {
public:
    explicit FormatOutput(std::string& s) : string_(&s) {}
    FormatOutput(char* buffer, const std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    void Append(std::string_view s);
    void Append(std::size_t count, char c);
    std::size_t Size() const { return size_; }
    bool Truncated() const { return truncated_; }

private:
    std::string* string_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    bool truncated_ = false;
};

// The core: formats into out; on error stops and reports (out then holds a prefix).
FormatStatus FormatArgs(FormatOutput& out, std::string_view format, std::span<const FormatArg> args);

// Formats a single value with a format string alone ("00", "F1", "X16"), as a value's
// ToString(format) does. Errors are reported as in FormatArgs.
FormatStatus FormatValue(FormatOutput& out, const FormatArg& value, std::string_view formatString);

namespace FormatDetail {
std::string FormatOrFallback(std::string_view format, std::span<const FormatArg> args);
std::size_t FormatToOrFallback(std::span<char> buffer, std::string_view format, std::span<const FormatArg> args);
void FormatIntoOrFallback(std::string& out, std::string_view format, std::span<const FormatArg> args);
FormatResult TryFormat(std::string_view format, std::span<const FormatArg> args);
}  // namespace FormatDetail

// Formats; on a bad format string logs an error and returns the format string.
template <class... Args>
std::string Format(const std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatDetail::FormatOrFallback(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatDetail::FormatOrFallback(format, list);
    }
}

// Formats into buffer, truncating to fit, always NUL-terminated when the buffer is
// not empty. Returns the length written (without the NUL). Allocates nothing for
// number, bool and string arguments. A bad format string writes the string itself.
template <class... Args>
std::size_t FormatTo(const std::span<char> buffer, const std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatDetail::FormatToOrFallback(buffer, format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatDetail::FormatToOrFallback(buffer, format, list);
    }
}

// Replaces out's content with the formatted text, reusing its capacity.
template <class... Args>
void FormatInto(std::string& out, const std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        FormatDetail::FormatIntoOrFallback(out, format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        FormatDetail::FormatIntoOrFallback(out, format, list);
    }
}

// Formats, reporting a bad format string in the result instead of the log.
template <class... Args>
FormatResult TryFormat(const std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatDetail::TryFormat(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatDetail::TryFormat(format, list);
    }
}

// A single value with a format string alone, as a value's ToString(format) does:
// FormatSingle(42, "0000") -> "0042", FormatSingle(0.5f, "F1") -> "0.5".
// A bad format string logs an error and gives the value in its default form.
std::string FormatSingle(const FormatArg& value, std::string_view formatString = {});

}  // namespace Engine
