// Composite formatting. Sections:
//   [output]     FormatOutput, the string or fixed-buffer sink
//   [digits]     Number: a value as decimal digits and a scale, and its rounding
//   [standard]   the one-letter formats (D, X, F, N, P, E, G, R)
//   [custom]     picture formats ("00", "#,##0.0", "0.00E+00", sections with ';')
//   [composite]  the "{index,alignment:format}" items of a format string
// Numbers are written from stack buffers: formatting numbers allocates nothing.
#include "engine/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Log.h"

namespace Engine {

// ---------------------------------------------------------------------------------
// [output]

void FormatOutput::Append(const std::string_view s) {
    // In string mode size_ counts what went through this sink, not the length of the string, which
    // may have held text before.
    if (string_) {
        string_->append(s);
        size_ += s.size();
        return;
    }
    std::size_t n = s.size();
    // size_ never passes capacity_, so the unsigned subtraction cannot wrap. Text that does not
    // fit is cut at a byte, possibly inside a UTF-8 character; FormatToOrFallback repairs that at
    // the end.
    if (n > capacity_ - size_) {
        n = capacity_ - size_;
        truncated_ = true;
    }
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (n > 0) std::memcpy(buffer_ + size_, s.data(), n);
    size_ += n;
}

void FormatOutput::Append(const std::size_t count, const char c) {
    if (string_) {
        string_->append(count, c);
        size_ += count;
        return;
    }
    std::size_t n = count;
    if (n > capacity_ - size_) {
        n = capacity_ - size_;
        truncated_ = true;
    }
    if (n > 0) std::memset(buffer_ + size_, c, n);
    size_ += n;
}

namespace {

// Specifier keeps these as bare pointers, so they have to be literals that outlive the call.
const char* const kErrorUnclosedItem = "format item is not closed with '}'";
const char* const kErrorLoneClosingBrace = "'}' outside a format item (write \"}}\" for a brace)";
const char* const kErrorBadIndex = "format item must start with an argument index";
const char* const kErrorIndexRange = "argument index is past the arguments given";
const char* const kErrorBadAlignment = "alignment must be a whole number";
const char* const kErrorBraceInItem = "'{' inside a format item";
const char* const kErrorUnknownSpecifier = "unknown standard format specifier";
const char* const kErrorNeedsInteger = "format specifier D or X needs an integer argument";
const char* const kErrorPrecision = "precision must be at most 999";
const char* const kErrorCurrency = "currency format C is not supported";

// The parsing loops stop taking digits once the value reaches this limit, so the largest result is
// 999999 * 10 + 9 = 9999999, which fits an int. A digit still waiting after that is reported as an
// error.
constexpr int kMaxIndexOrWidth = 1000000;

// ---------------------------------------------------------------------------------
// [digits]

// A finite value as value = 0.d1 d2 ... dn x 10^scale; no trailing zeros; zero has
// no digits. A double has at most 767 significant digits.
constexpr int kMaxDigits = 800;

// 123.45 is held as digits "12345" with scale 3, and 0.00123 as "123" with scale -2. Only the
// first count characters of digits are meaningful, and the array is not terminated. floating
// records that the value came from a float or double, which may keep a minus sign on zero.
struct Number {
    char digits[kMaxDigits];
    int count = 0;
    int scale = 0;
    bool negative = false;
    bool floating = false;

    char At(const int i) const { return i >= 0 && i < count ? digits[i] : '\0'; }
    bool IsZero() const { return count == 0; }
    void StripTrailingZeros() {
        while (count > 0 && digits[count - 1] == '0') --count;
        // Zero has one form, no digits and scale 0, and the writers rely on it.
        if (count == 0) scale = 0;
    }
};

// Trailing zeros are dropped but the scale stays, so 1200 arrives as "1200" with scale 4 and is
// kept as "12" with scale 4. The writers put the zeros back when they run out of digits.
void SetDigits(Number& n, const char* digits, const int length, const int scale) {
    const int len = length < kMaxDigits ? length : kMaxDigits;
    std::memcpy(n.digits, digits, static_cast<std::size_t>(len));
    n.count = len;
    n.scale = scale;
    n.StripTrailingZeros();
}

// For a whole number the scale equals the count of its decimal digits, which FormatInteger later
// compares with the precision. A uint64_t has at most 20 digits, so the buffer is large enough.
void FromUnsigned(Number& n, const uint64_t value, const bool negative) {
    char buf[24] = {};
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    n.negative = negative && value != 0;
    n.floating = false;
    if (value == 0) {
        n.count = 0;
        n.scale = 0;
        return;
    }
    const int len = static_cast<int>(r.ptr - buf);
    SetDigits(n, buf, len, len);
}

void FromSigned(Number& n, const int64_t value) {
    // Negating in unsigned arithmetic keeps the lowest int64_t defined: its magnitude,
    // 9223372036854775808, does not fit a signed 64-bit value.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    FromUnsigned(n, magnitude, value < 0);
}

// Parses to_chars' scientific form "d[.ddd]e[+-]xx" into n.
void FromScientificText(Number& n, const char* text, const char* end) {
    char digits[kMaxDigits];
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        // Skips the decimal point and gathers the digits on both sides of it.
        if (*p >= '0' && *p <= '9' && count < kMaxDigits) digits[count++] = *p;
    }
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus sign, so a '+' has to be stepped over.
    if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // The text has one digit before the point while Number has none, hence the added one:
    // "1.25e+02" becomes digits "125" with scale 3.
    SetDigits(n, digits, count, exponent + 1);
}

void RoundNumber(Number& n, int pos);

// The decimal digits of a finite double rounded half away from zero to at most
// maxSignificant digits (kMaxDigits: all of them; every double is a finite decimal).
void FromDouble(Number& n, const double value, const int maxSignificant) {
    n.floating = true;
    // signbit also sees the sign of -0.0, which a comparison with zero would miss.
    n.negative = std::signbit(value);
    const double a = std::fabs(value);
    n.count = 0;
    n.scale = 0;
    if (a == 0.0) return;
    char buf[kMaxDigits + 64];
    int exp2 = 0;
    const double fraction = std::frexp(a, &exp2);
    // frexp gives a fraction in [0.5, 1) and a double has 53 significant bits, so this product is
    // a whole number and nothing is lost in the cast. Zero has already returned, so the loop below
    // meets a set bit and ends. For 0.375 it leaves mantissa 3 and e = -3.
    uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int e = exp2 - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e;
    }
    if (e >= 0) {  // a whole number: fixed notation with no decimals is exact
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 0);
        const int len = static_cast<int>(r.ptr - buf);
        SetDigits(n, buf, len, len);
        RoundNumber(n, maxSignificant);
        return;
    }
    // m x 2^e with m odd and e < 0 has exactly -e decimals, so its significant digits
    // run from the leading one down to 10^e. The estimate of the leading exponent is
    // within one of the truth, hence the margins.
    const int leadingEstimate = static_cast<int>(std::floor(std::log10(a)));
    // With leading exponent L the exact value has L - e + 1 digits, and one more covers an
    // estimate that is too low. For 0.375, L is -1 and e is -3: three digits, bound 4. The extra
    // digit prints as a zero, which SetDigits strips.
    const int exactUpperBound = leadingEstimate - e + 2;
    // When the exact digits are few enough, all of them are printed and RoundNumber does the
    // rounding. This matters for ties, which to_chars would round to even: 0.125 kept to two
    // digits must give 0.13, not 0.12.
    if (exactUpperBound <= maxSignificant + 3) {
        const int wanted = std::clamp(exactUpperBound, 1, kMaxDigits - 2);
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, wanted - 1);
        FromScientificText(n, buf, r.ptr);
        RoundNumber(n, maxSignificant);
        return;
    }
    // At least two digits more than kept: the cut cannot be an exact tie, so the
    // library's round-to-nearest is the same as rounding half away from zero.
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, maxSignificant - 1);
    FromScientificText(n, buf, r.ptr);
}

// Without a precision, to_chars gives the fewest digits that read back as the same T. The value
// must stay a T here: 0.1f gives "1" with scale 0, while the same value widened to double would
// need many more digits to tell it apart from 0.1.
template <class T>
void FromShortest(Number& n, const T value) {
    n.floating = true;
    n.negative = std::signbit(value);
    n.count = 0;
    n.scale = 0;
    const T a = std::fabs(value);
    if (a == T(0)) return;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    FromScientificText(n, buf, r.ptr);
}

// Keeps the first pos digits, rounding half away from zero on the digits kept
// (the digits are exact, so a 5 followed by nothing is a true tie).
void RoundNumber(Number& n, const int pos) {
    // pos counts from the first significant digit, not from the decimal point, and may be zero or
    // negative. At a negative pos the whole value lies below half a unit of the last place kept,
    // so the number becomes zero.
    int i = 0;
    while (i < pos && i < n.count) ++i;
    // A carry runs back over nines, which are dropped because they turn into trailing zeros: "196"
    // kept to two digits becomes "2" with the same scale.
    if (i == pos && i < n.count && n.digits[i] >= '5') {
        while (i > 0 && n.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            // Every kept digit was a nine, or none was kept, so the carry creates a new leading
            // digit. 999.5 rounded at 3 goes from scale 3 to "1" with scale 4, which is 1000; 0.5
            // rounded at 0 becomes 1.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[i - 1] == '0') --i;
    }
    if (i == 0) {
        // A floating value keeps its sign here, so -0.001 with F2 is written as "-0.00".
        if (!n.floating) n.negative = false;  // integers have no negative zero
        n.scale = 0;
    }
    n.count = i;
}

// ---------------------------------------------------------------------------------
// [standard]

struct Specifier {
    char letter = '\0';  // '\0': custom picture format
    int precision = -1;  // -1: none given
    const char* error = nullptr;
};

// Tells a one-letter format from a picture: "F2" gives letter F and precision 2, while "0.00",
// "F2x" and "abc" leave the letter at '\0'. Callers must check error before using the letter.
Specifier ParseSpecifier(const std::string_view format) {
    Specifier spec;
    if (format.empty()) {
        spec.letter = 'G';
        return spec;
    }
    const char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return spec;
    std::size_t i = 1;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    if (i != format.size()) return spec;  // not a letter and digits: a picture format
    spec.letter = first;
    if (format.size() > 1) {
        // One letter and at most three digits may pass, so the parsed precision cannot exceed 999.
        // The test is on length, so "F0002" is refused too.
        if (format.size() > 4) {
            spec.error = kErrorPrecision;
            return spec;
        }
        int precision = 0;
        std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        spec.precision = precision;
    }
    return spec;
}

void AppendChar(FormatOutput& out, const char c) { out.Append(std::string_view(&c, 1)); }

// positiveSign affects exponents of zero and above only; a negative one gets its minus either way.
// Shorter exponents are padded with zeros to minDigits, so 5 with a minimum of 3 is written as
// 005.
void AppendExponent(FormatOutput& out, const int exponent, const char letter, const int minDigits,
                    const bool positiveSign) {
    AppendChar(out, letter);
    if (exponent < 0) {
        AppendChar(out, '-');
    } else if (positiveSign) {
        AppendChar(out, '+');
    }
    char buf[16];
    const unsigned magnitude = exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    const int len = static_cast<int>(r.ptr - buf);
    if (len < minDigits) out.Append(static_cast<std::size_t>(minDigits - len), '0');
    out.Append(std::string_view(buf, static_cast<std::size_t>(len)));
}

// Fixed notation with precision decimals, optionally grouping the whole part by 3.
void WriteFixed(FormatOutput& out, const Number& n, int precision, const bool grouping) {
    int digPos = n.scale;
    int d = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) {
            // digPos is the number of whole digits left to write. Once the stored digits run out,
            // zeros restore those that were stripped: "12" with scale 4 is written as 1200.
            AppendChar(out, d < n.count ? n.digits[d++] : '0');
            // A comma follows when a multiple of three digits remains. For 1234567, digPos is 7 at
            // the first digit and six remain, so the text starts "1,".
            if (grouping && digPos > 1 && (digPos - 1) % 3 == 0) AppendChar(out, ',');
        }
    } else {
        AppendChar(out, '0');
    }
    if (precision <= 0) return;
    AppendChar(out, '.');
    // A negative scale means zeros between the point and the first digit. 0.0012 with four
    // decimals has scale -2: two zeros are written, precision drops to 2, and "12" follows. The
    // count is capped by the precision so that a tiny value does not write too many decimals.
    if (digPos < 0) {
        const int zeros = -digPos < precision ? -digPos : precision;
        out.Append(static_cast<std::size_t>(zeros), '0');
        precision -= zeros;
    }
    for (; precision > 0; --precision) AppendChar(out, d < n.count ? n.digits[d++] : '0');
}

void WriteScientific(FormatOutput& out, const Number& n, int precision, const char letter) {
    int d = 0;
    AppendChar(out, n.count > 0 ? n.digits[d++] : '0');
    if (precision > 0) {
        AppendChar(out, '.');
        for (; precision > 0; --precision) AppendChar(out, d < n.count ? n.digits[d++] : '0');
    }
    // The scale counts from a point before the first digit, so moving one digit in front lowers
    // the exponent by one: 1234.5 has scale 4 and ends in E+003.
    AppendExponent(out, n.count == 0 ? 0 : n.scale - 1, letter, 3, true);
}

// Fixed notation unless the exponent is past maxDigits or below -5 (0.0001 stays fixed).
void WriteGeneral(FormatOutput& out, const Number& n, const int maxDigits, const char letter) {
    int digPos = n.scale;
    bool scientific = false;
    // One digit goes before the point in scientific form, and the rest follow it. 0.00001 is "1"
    // with scale -4, so it is written as 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int d = 0;
    if (digPos > 0) {
        do {
            AppendChar(out, d < n.count ? n.digits[d++] : '0');
        } while (--digPos > 0);
    } else {
        AppendChar(out, '0');
    }
    // The point appears only if something follows it, so 1200 has none. 0.05 is "5" with scale -1
    // and gets one zero after the point before its digit.
    if (d < n.count || digPos < 0) {
        AppendChar(out, '.');
        for (; digPos < 0; ++digPos) AppendChar(out, '0');
        for (; d < n.count; ++d) AppendChar(out, n.digits[d]);
    }
    if (scientific) AppendExponent(out, n.scale - 1, letter, 2, true);
}

void WriteSign(FormatOutput& out, const Number& n) {
    if (n.negative) AppendChar(out, '-');
}

// F, N, P, E and G (with a precision) over exact digits.
FormatStatus WriteStandardNumber(FormatOutput& out, Number& n, const Specifier& spec) {
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case, so both cases share a
    // branch. The original letter still decides the case of the exponent mark.
    const char upper = static_cast<char>(spec.letter & ~0x20);
    switch (upper) {
        case 'F':
        case 'N': {
            const int precision = spec.precision < 0 ? 2 : spec.precision;
            // The scale is the number of whole digits, so adding the precision turns a count of
            // decimals into the count of significant digits that RoundNumber expects. Rounding
            // comes before the sign because it may turn an integer or a small value into zero.
            RoundNumber(n, n.scale + precision);
            WriteSign(out, n);
            WriteFixed(out, n, precision, upper == 'N');
            return {};
        }
        case 'P': {
            const int precision = spec.precision < 0 ? 2 : spec.precision;
            // Moving the point two places multiplies by 100 without touching the digits, and it
            // must come before rounding so that the decimals are those of the percentage: 0.1234
            // is written as "12.34 %".
            if (!n.IsZero()) n.scale += 2;
            RoundNumber(n, n.scale + precision);
            WriteSign(out, n);
            WriteFixed(out, n, precision, true);
            out.Append(" %");
            return {};
        }
        case 'E': {
            const int precision = spec.precision < 0 ? 6 : spec.precision;
            // One digit stands before the point, so a precision of 6 keeps seven significant
            // digits.
            RoundNumber(n, precision + 1);
            WriteSign(out, n);
            WriteScientific(out, n, precision, spec.letter == 'e' ? 'e' : 'E');
            return {};
        }
        case 'G': {
            // Reached with a positive precision only; callers handle G without one themselves.
            // 12345 with G2 is rounded to "12" with scale 5, which is past 2 digits, and becomes
            // 1.2E+04.
            RoundNumber(n, spec.precision);
            WriteSign(out, n);
            WriteGeneral(out, n, spec.precision, spec.letter == 'g' ? 'e' : 'E');
            return {};
        }
        case 'C': return {kErrorCurrency, 0};
        default: return {kErrorUnknownSpecifier, 0};
    }
}

void WriteHex(FormatOutput& out, const uint64_t bits, const int precision, const bool lower) {
    const char* const digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    char buf[16];
    int len = 0;
    uint64_t v = bits;
    do {
        // Fills the buffer from its end, as the lowest hex digit comes out first. 64 bits make at
        // most 16 digits, and the do loop still writes one digit for zero.
        buf[15 - len++] = digits[v & 0xF];
        v >>= 4;
    } while (v != 0);
    if (len < precision) out.Append(static_cast<std::size_t>(precision - len), '0');
    out.Append(std::string_view(buf + 16 - len, static_cast<std::size_t>(len)));
}

// ---------------------------------------------------------------------------------
// [custom]

// Start of section 1 (negative) or 2 (zero) of a picture, or 0 when it has none.
std::size_t FindSection(const std::string_view f, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (src < f.size() && f[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Positions count digit placeholders, not characters. "#,##0.0#" gives digitCount 6, decimalPos 4,
// firstDigit 3 (the index of the first '0') and lastDigit 5 (one past the last '0'). Without a
// '0', firstDigit stays INT_MAX and lastDigit 0, so no padding is forced on either side.
struct Picture {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    int scaleAdjust = 0;
};

Picture ScanPicture(const std::string_view f, std::size_t src) {
    Picture p;
    int thousandPos = -1;
    int thousandCount = 0;
    while (src < f.size() && f[src] != ';') {
        const char ch = f[src++];
        switch (ch) {
            case '#': ++p.digitCount; break;
            case '0':
                if (p.firstDigit == INT_MAX) p.firstDigit = p.digitCount;
                ++p.digitCount;
                p.lastDigit = p.digitCount;
                break;
            case '.':
                if (p.decimalPos < 0) p.decimalPos = p.digitCount;
                break;
            case ',':
                // The meaning of a comma depends on what comes after it. Its position is
                // remembered, and adjacent commas are counted together. If a digit placeholder
                // follows before the next comma, the earlier one was for grouping. A comma before
                // the first placeholder or after the point has no effect.
                if (p.digitCount > 0 && p.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == p.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        p.thousandSeps = true;
                    }
                    thousandPos = p.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': p.scaleAdjust += 2; break;
            case '\'':
            case '"':
                while (src < f.size() && f[src] != ch) ++src;
                if (src < f.size()) ++src;
                break;
            case '\\':
                if (src < f.size()) ++src;
                break;
            case 'E':
            case 'e':
                // E is an exponent only when a zero follows, with or without a sign; otherwise it
                // is plain text. The zeros are skipped here so that they do not count as digit
                // placeholders.
                if ((src < f.size() && f[src] == '0') ||
                    (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                    while (++src < f.size() && f[src] == '0') {
                    }
                    p.scientific = true;
                }
                break;
            default: break;
        }
    }
    // Without a point in the picture, the point is taken to lie after the last placeholder.
    if (p.decimalPos < 0) p.decimalPos = p.digitCount;
    if (thousandPos >= 0) {
        // Commas directly before the point scale the number: "0,," has two at position 1, so
        // scaleAdjust drops by 6 and 5000000 is written as 5.
        if (thousandPos == p.decimalPos) {
            p.scaleAdjust -= thousandCount * 3;  // "0," divides by a thousand
        } else {
            p.thousandSeps = true;
        }
    }
    return p;
}

struct PreparedPicture {
    Picture picture;
    std::size_t section = 0;
};

// Chooses the section (positive, negative, zero), scales and rounds n for it.
PreparedPicture PreparePicture(Number& n, const std::string_view f) {
    PreparedPicture prepared;
    // A zero looks for the third section, a negative number for the second, and the rest use the
    // first.
    prepared.section = FindSection(f, n.IsZero() ? 2 : (n.negative ? 1 : 0));
    for (;;) {
        prepared.picture = ScanPicture(f, prepared.section);
        const Picture& p = prepared.picture;
        if (!n.IsZero()) {
            n.scale += p.scaleAdjust;
            // Outside scientific form this is whole digits plus decimal placeholders: 1234.567
            // with "0.00" gives 4 + 3 - 1 = 6 digits, so 1234.57. The scale must be adjusted
            // first, so that 0.256 with "0%" rounds as 25.6 to 26.
            const int pos = p.scientific ? p.digitCount : n.scale + p.digitCount - p.decimalPos;
            RoundNumber(n, pos);
            if (n.IsZero()) {  // rounded away: the zero section takes over, when there is one
                const std::size_t zeroSection = FindSection(f, 2);
                if (zeroSection != prepared.section) {
                    prepared.section = zeroSection;
                    // The new section has to be scanned afresh. n is zero by now, so the next pass
                    // takes the other branch and returns; the loop cannot run on.
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        return prepared;
    }
}

// Writes the picture's text for n, without the sign.
void WritePictureBody(FormatOutput& out, const Number& n, const std::string_view f, const PreparedPicture& prepared) {
    const Picture& p = prepared.picture;
    // Here firstDigit is the highest whole position that must show a zero, and lastDigit is minus
    // the number of decimals that must be shown. "000" gives 3 and 0; "0.0#" gives 1 and -1.
    const int firstDigit = p.firstDigit < p.decimalPos ? p.decimalPos - p.firstDigit : 0;
    const int lastDigit = p.lastDigit > p.decimalPos ? p.decimalPos - p.lastDigit : 0;
    // digPos is the place being written: 1 for units, 0 and below for decimals. A positive adjust
    // counts whole digits with no placeholder of their own, a negative one counts leading
    // placeholders with no digit. 5 with "000" starts at digPos 3 and adjust -2, writes two zeros,
    // then 5.
    int digPos = p.scientific ? p.decimalPos : (n.scale > p.decimalPos ? n.scale : p.decimalPos);
    int adjust = p.scientific ? 0 : n.scale - p.decimalPos;
    bool scientific = p.scientific;

    int d = 0;
    bool decimalWritten = false;
    std::size_t src = prepared.section;
    const auto emitDigit = [&](const char ch) {
        AppendChar(out, ch);
        if (p.thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) AppendChar(out, ',');
    };
    while (src < f.size() && f[src] != ';') {
        char ch = f[src++];
        // Surplus whole digits go out at the first placeholder or point, after any literal prefix:
        // 1234 with "$0" writes $, then 123 here, and the placeholder itself takes the 4. Testing
        // '.' as well lets ".00" show the whole digits of 12.3.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {  // whole digits beyond the placeholders
                emitDigit(d < n.count ? n.digits[d++] : '0');
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                if (adjust < 0) {
                    ++adjust;
                    ch = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // When the digits are used up, a zero is written only as far as the last '0'
                    // of the picture. 1 with "0.0#" becomes 1.0, because the last place, at digPos
                    // -1, is not above lastDigit.
                    ch = d < n.count ? n.digits[d++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (ch != '\0') emitDigit(ch);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs a required decimal or a digit still to come, so 1 with "0.#" is
                // written without it. Later points in the picture are dropped.
                if (lastDigit < 0 || (p.decimalPos < p.digitCount && d < n.count)) {
                    AppendChar(out, '.');
                    decimalWritten = true;
                }
                break;
            case ',': break;
            case '\'':
            case '"': {
                const std::size_t start = src;
                while (src < f.size() && f[src] != ch) ++src;
                out.Append(f.substr(start, src - start));
                if (src < f.size()) ++src;
                break;
            }
            case '\\':
                if (src < f.size()) AppendChar(out, f[src++]);
                break;
            case 'E':
            case 'e': {
                // Reached for an E that is not an exponent and for one that comes after the
                // exponent was written. Its sign and zeros are copied as text, so they are not
                // taken for digit placeholders.
                if (!scientific) {
                    AppendChar(out, ch);
                    if (src < f.size() && (f[src] == '+' || f[src] == '-')) AppendChar(out, f[src++]);
                    while (src < f.size() && f[src] == '0') AppendChar(out, f[src++]);
                    break;
                }
                bool positiveSign = false;
                int zeros = 0;
                if (src < f.size() && f[src] == '0') {
                    ++zeros;
                } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
                    positiveSign = true;
                } else if (!(src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0')) {
                    // This E has no zero after it, so it is text; the real exponent comes later in
                    // the picture and scientific stays set for it.
                    AppendChar(out, ch);
                    break;
                }
                while (++src < f.size() && f[src] == '0') ++zeros;
                if (zeros > 10) zeros = 10;
                // decimalPos digits stand before the point, so they are taken off the scale:
                // 1234.5 with "0.00E+00" has scale 4 and one whole placeholder, giving 1.23E+03.
                // "E-0" shows a sign for negative exponents only.
                AppendExponent(out, n.IsZero() ? 0 : n.scale - p.decimalPos, ch, zeros, positiveSign);
                scientific = false;
                break;
            }
            default: AppendChar(out, ch); break;
        }
    }
}

// Only the first section carries a sign, and none when the picture writes nothing
// ("#" of -0.4 is "").
void WriteCustom(FormatOutput& out, Number& n, const std::string_view f) {
    const PreparedPicture prepared = PreparePicture(n, f);
    // A negative number with a section of its own gets no automatic minus; that section's text,
    // such as brackets, has to show it.
    const bool sign = n.negative && prepared.section == 0;
    if (!sign) {
        WritePictureBody(out, n, f, prepared);
        return;
    }
    // A number rounded to zero has scale 0 and goes the longer way below, where the body is
    // written aside first to learn whether it is empty. -0.04 with "#.#" leaves nothing, so no
    // lone minus appears.
    if (n.scale != 0) {
        AppendChar(out, '-');
        WritePictureBody(out, n, f, prepared);
        return;
    }
    char local[1024];
    FormatOutput body(local, sizeof local);
    WritePictureBody(body, n, f, prepared);
    if (!body.Truncated()) {
        if (body.Size() > 0) AppendChar(out, '-');
        out.Append(std::string_view(local, body.Size()));
        return;
    }
    std::string longBody;  // only for pictures with very long literal text
    FormatOutput longOut(longBody);
    // Writing the body changes neither n nor prepared, so it can be produced a second time in
    // full.
    WritePictureBody(longOut, n, f, prepared);
    AppendChar(out, '-');
    out.Append(longBody);
}

// ---------------------------------------------------------------------------------
// [values]

constexpr int kDoubleGeneralDigits = 15;
// The general limits decide when G turns to an exponent; the custom limits are the significant
// digits a picture sees. Seven digits hide the widening of a float: 0.1f with "0.0000000000" shows
// 0.1000000000.
constexpr int kFloatGeneralDigits = 7;
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;

// NaN and infinities have no decimal digits, so they must be caught before a Number is filled. The
// format's letter and precision are checked earlier, so a bad one is an error even for these
// values.
bool WriteNonFinite(FormatOutput& out, const double v) {
    if (std::isnan(v)) {
        out.Append("NaN");
        return true;
    }
    if (std::isinf(v)) {
        out.Append(v < 0 ? "-Infinity" : "Infinity");
        return true;
    }
    return false;
}

FormatStatus FormatInteger(FormatOutput& out, const FormatArg& arg, const std::string_view format) {
    const Specifier spec = ParseSpecifier(format);
    if (spec.error) return {spec.error, 0};
    Number n;
    if (arg.GetKind() == FormatArg::Kind::UInt64) {
        FromUnsigned(n, arg.AsUInt64(), false);
    } else {
        FromSigned(n, arg.AsInt64());
    }
    if (spec.letter == '\0') {
        WriteCustom(out, n, format);
        return {};
    }
    const char upper = static_cast<char>(spec.letter & ~0x20);
    switch (upper) {
        case 'G':
        case 'R':
            // A precision that covers all whole digits needs no rounding. INT_MAX as the limit
            // keeps the plain form, so 1000000 is not turned into an exponent, whereas G2 of 12345
            // goes on to be rounded.
            if (spec.precision <= 0 || upper == 'R' || spec.precision >= n.scale) {
                WriteSign(out, n);
                WriteGeneral(out, n, INT_MAX, 'E');
                return {};
            }
            return WriteStandardNumber(out, n, spec);
        case 'D':
            WriteSign(out, n);
            if (n.scale < spec.precision) out.Append(static_cast<std::size_t>(spec.precision - n.scale), '0');
            WriteGeneral(out, n, INT_MAX, 'E');
            return {};
        case 'X': {
            // A 32-bit argument is cut to its own width before widening, so -1 as an int gives
            // FFFFFFFF rather than sixteen F digits.
            const uint64_t bits = arg.GetKind() == FormatArg::Kind::UInt64 ? arg.AsUInt64()
                                  : arg.HexBits() == 32 ? static_cast<uint32_t>(arg.AsInt64())
                                                        : static_cast<uint64_t>(arg.AsInt64());
            WriteHex(out, bits, spec.precision, spec.letter == 'x');
            return {};
        }
        default: return WriteStandardNumber(out, n, spec);
    }
}

template <class T>
FormatStatus FormatFloating(FormatOutput& out, const T value, const std::string_view format) {
    const Specifier spec = ParseSpecifier(format);
    if (spec.error) return {spec.error, 0};
    const char upper = static_cast<char>(spec.letter & ~0x20);
    if (upper == 'D' || upper == 'X') return {kErrorNeedsInteger, 0};
    if (spec.letter != '\0' && upper != 'G' && upper != 'R' && upper != 'F' && upper != 'N' && upper != 'P' &&
        upper != 'E') {
        return {upper == 'C' ? kErrorCurrency : kErrorUnknownSpecifier, 0};
    }
    if (WriteNonFinite(out, static_cast<double>(value))) return {};
    constexpr bool isFloat = std::is_same_v<T, float>;
    Number n;
    if ((upper == 'G' && spec.precision <= 0) || upper == 'R') {
        FromShortest(n, value);
        const int maxDigits = isFloat ? kFloatGeneralDigits : kDoubleGeneralDigits;
        WriteSign(out, n);
        // The limit grows with the digits needed, so that a value is not forced into an exponent
        // while its digits fill the whole part. The float 16777216 has 8 digits and stays plain;
        // the float 10000000 has one digit and scale 8, past 7, and becomes 1E+07.
        WriteGeneral(out, n, n.count > maxDigits ? n.count : maxDigits, spec.letter == 'g' ? 'e' : 'E');
        return {};
    }
    const double v = static_cast<double>(value);
    if (spec.letter == '\0') {
        FromDouble(n, v, isFloat ? kFloatCustomDigits : kDoubleCustomDigits);
        WriteCustom(out, n, format);
        return {};
    }
    if (upper == 'E') {
        FromDouble(n, v, (spec.precision < 0 ? 6 : spec.precision) + 1);
    } else if (upper == 'G') {
        FromDouble(n, v, spec.precision);
    } else {
        FromDouble(n, v, kMaxDigits);  // F, N, P round at a decimal place: all digits
    }
    return WriteStandardNumber(out, n, spec);
}

// Counts UTF-8 characters, for alignment.
std::size_t CharacterCount(const std::string_view s) {
    std::size_t count = 0;
    for (const char c : s) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte
        // letter takes one column. Combining marks count as characters of their own.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// ---------------------------------------------------------------------------------
// [composite]

bool IsDigit(const char c) { return c >= '0' && c <= '9'; }

FormatStatus WriteAligned(FormatOutput& out, const FormatArg& arg, const std::string_view itemFormat,
                          const int width, const bool leftJustify) {
    // Without a width the value goes straight to the sink. Padding needs the finished length
    // first, so the other paths hold the text before writing it.
    if (width == 0) return FormatValue(out, arg, itemFormat);
    auto pad = [&](const std::string_view text) {
        const std::size_t chars = CharacterCount(text);
        // The comparison comes first because the subtraction is unsigned and would wrap for text
        // longer than the width. Such text is written whole, not cut.
        const std::size_t padding = chars < static_cast<std::size_t>(width) ? width - chars : 0;
        if (!leftJustify) out.Append(padding, ' ');
        out.Append(text);
        if (leftJustify) out.Append(padding, ' ');
    };
    if (arg.GetKind() == FormatArg::Kind::String || arg.GetKind() == FormatArg::Kind::Bool) {
        char tiny[8];
        FormatOutput text(tiny, sizeof tiny);
        if (arg.GetKind() == FormatArg::Kind::String) {
            // The string is already complete, so it is padded directly, whatever its length. Eight
            // bytes are enough for the other case, "True" or "False".
            pad(arg.AsString());
            return {};
        }
        const FormatStatus status = FormatValue(text, arg, itemFormat);
        pad(std::string_view(tiny, text.Size()));
        return status;
    }
    char local[1536];
    FormatOutput text(local, sizeof local);
    const FormatStatus status = FormatValue(text, arg, itemFormat);
    // Returning before pad keeps spaces and partial text of a failed item out of the result.
    if (!status.Ok()) return status;
    if (!text.Truncated()) {
        pad(std::string_view(local, text.Size()));
        return {};
    }
    std::string longText;  // only for items longer than the local buffer
    FormatOutput longOut(longText);
    FormatValue(longOut, arg, itemFormat);
    pad(longText);
    return {};
}

}  // namespace

FormatStatus FormatValue(FormatOutput& out, const FormatArg& value, const std::string_view formatString) {
    switch (value.GetKind()) {
        // Strings and booleans ignore the format string, so "{0:F2}" with a string writes it
        // unchanged and reports no error.
        case FormatArg::Kind::String: out.Append(value.AsString()); return {};
        case FormatArg::Kind::Bool: out.Append(value.AsBool() ? "True" : "False"); return {};
        case FormatArg::Kind::Float: return FormatFloating(out, value.AsFloat(), formatString);
        case FormatArg::Kind::Double: return FormatFloating(out, value.AsDouble(), formatString);
        case FormatArg::Kind::Int32:
        case FormatArg::Kind::Int64:
        case FormatArg::Kind::UInt64: return FormatInteger(out, value, formatString);
    }
    return {};
}

// Alternates between copying literal text and handling one item. For "a{{b{0,-5:F1}" it writes
// "a", one brace and "b", then argument 0 with one decimal, padded on the right to 5. Output is
// written as it goes, so after an error the sink holds the text before the failing item, and the
// callers have to discard it.
FormatStatus FormatArgs(FormatOutput& out, const std::string_view format, const std::span<const FormatArg> args) {
    const std::size_t len = format.size();
    std::size_t pos = 0;
    for (;;) {
        // Literal text up to the next item.
        std::size_t runStart = pos;
        while (pos < len) {
            const char ch = format[pos];
            if (ch == '{' || ch == '}') {
                out.Append(format.substr(runStart, pos - runStart));
                if (pos + 1 < len && format[pos + 1] == ch) {  // "{{" or "}}"
                    AppendChar(out, ch);
                    pos += 2;
                    // The next literal run starts after both braces, since one of them has just
                    // been written.
                    runStart = pos;
                    continue;
                }
                if (ch == '}') return {kErrorLoneClosingBrace, pos};
                break;
            }
            ++pos;
        }
        if (pos >= len) {
            out.Append(format.substr(runStart, len - runStart));
            return {};
        }
        const std::size_t itemStart = pos++;
        if (pos >= len) return {kErrorUnclosedItem, itemStart};
        if (!IsDigit(format[pos])) return {kErrorBadIndex, pos};
        int index = 0;
        while (pos < len && IsDigit(format[pos]) && index < kMaxIndexOrWidth) index = index * 10 + (format[pos++] - '0');
        if (pos < len && IsDigit(format[pos])) return {kErrorBadIndex, pos};
        while (pos < len && format[pos] == ' ') ++pos;
        int width = 0;
        bool leftJustify = false;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos < len && format[pos] == '-') {
                leftJustify = true;
                ++pos;
            }
            if (pos >= len || !IsDigit(format[pos])) return {kErrorBadAlignment, pos};
            while (pos < len && IsDigit(format[pos]) && width < kMaxIndexOrWidth) width = width * 10 + (format[pos++] - '0');
            if (pos < len && IsDigit(format[pos])) return {kErrorBadAlignment, pos};
            while (pos < len && format[pos] == ' ') ++pos;
        }
        std::string_view itemFormat;
        if (pos < len && format[pos] == ':') {
            const std::size_t formatStart = ++pos;
            // The item format ends at the first '}', even inside quotes, so a picture cannot
            // contain that brace.
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') return {kErrorBraceInItem, pos};
                ++pos;
            }
            itemFormat = format.substr(formatStart, pos - formatStart);
        }
        if (pos >= len || format[pos] != '}') return {pos >= len ? kErrorUnclosedItem : kErrorUnclosedItem, itemStart};
        ++pos;
        // Checked after the whole item has been parsed, so a malformed item is reported for its
        // syntax first.
        if (static_cast<std::size_t>(index) >= args.size()) return {kErrorIndexRange, itemStart};
        FormatStatus status = WriteAligned(out, args[static_cast<std::size_t>(index)], itemFormat, width, leftJustify);
        if (!status.Ok()) {
            // The value formatters know nothing of the surrounding string and report position 0,
            // so the offset of the item's opening brace replaces it.
            status.position = itemStart;
            return status;
        }
    }
}

namespace FormatDetail {
namespace {

std::string DescribeError(const std::string_view format, const FormatStatus& status) {
    std::string text = "Format error: ";
    text += status.error;
    text += " (at offset ";
    text += std::to_string(status.position);
    text += " of \"";
    text += format;
    text += "\")";
    return text;
}

// Cuts a truncated buffer back to whole UTF-8 characters.
std::size_t WholeCharacters(const char* text, const std::size_t size) {
    std::size_t start = size;
    int continuation = 0;
    while (start > 0 && continuation < 4 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuation;
    }
    if (start == 0) return size;
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    // The lead byte tells how many continuation bytes belong to it. If "€" (E2 82 AC) was cut
    // after 82, one was found and two are expected, so the lead is dropped as well. A complete
    // last character leaves the size as it is.
    const int expected = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    return expected > continuation ? start - 1 : size;
}

}  // namespace

// On a format error the half-built text is thrown away, the error is logged and the format string
// itself is returned, so the caller still has something to show.
std::string FormatOrFallback(const std::string_view format, const std::span<const FormatArg> args) {
    std::string text;
    FormatOutput out(text);
    const FormatStatus status = FormatArgs(out, format, args);
    if (status.Ok()) return text;
    Log::Error(DescribeError(format, status));
    return std::string(format);
}

std::size_t FormatToOrFallback(const std::span<char> buffer, const std::string_view format,
                               const std::span<const FormatArg> args) {
    if (buffer.empty()) return 0;
    // One byte is held back for the terminator, which is why an empty buffer had to return first.
    // The returned size does not count it.
    FormatOutput out(buffer.data(), buffer.size() - 1);
    const FormatStatus status = FormatArgs(out, format, args);
    std::size_t size = out.Size();
    bool truncated = out.Truncated();
    if (!status.Ok()) {
        Log::Error(DescribeError(format, status));
        // A new sink starts at the beginning of the buffer again, so the format string overwrites
        // the partial output, and its own truncation replaces the earlier flag.
        FormatOutput fallback(buffer.data(), buffer.size() - 1);
        fallback.Append(format);
        size = fallback.Size();
        truncated = fallback.Truncated();
    }
    if (truncated) size = WholeCharacters(buffer.data(), size);
    buffer[size] = '\0';
    return size;
}

void FormatIntoOrFallback(std::string& out, const std::string_view format, const std::span<const FormatArg> args) {
    // format must not view the text of out, because it is cleared before the format is read. A
    // string reused between calls can keep its capacity.
    out.clear();
    FormatOutput sink(out);
    const FormatStatus status = FormatArgs(sink, format, args);
    if (status.Ok()) return;
    Log::Error(DescribeError(format, status));
    out.assign(format);
}

FormatResult TryFormat(const std::string_view format, const std::span<const FormatArg> args) {
    FormatResult result;
    FormatOutput out(result.text);
    const FormatStatus status = FormatArgs(out, format, args);
    if (!status.Ok()) {
        // Errors come back in the result instead of the log, and text is emptied so that no
        // partial output passes for a result.
        result.text.clear();
        result.error = DescribeError(format, status);
    }
    return result;
}

}  // namespace FormatDetail

std::string FormatSingle(const FormatArg& value, const std::string_view formatString) {
    std::string text;
    FormatOutput out(text);
    const FormatStatus status = FormatValue(out, value, formatString);
    if (status.Ok()) return text;
    Log::Error(std::string("Format error: ") + status.error + " (format \"" + std::string(formatString) + "\")");
    text.clear();
    // An empty format means G, which does not fail for numbers, so the second attempt needs no
    // check. The sink appends to text, so it can go on after the clear.
    FormatValue(out, value, {});
    return text;
}

}  // namespace Engine
