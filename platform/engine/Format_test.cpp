/*
 * Pins the text that the Engine formatting functions give for numbered items of the form
 * {index,alignment:format}, case by case with GoogleTest. Most tests compare finished strings,
 * through either direct expectations or tables of Case rows passed to ExpectCases. The failure
 * tests also open a LogCapture around the call, because a bad format string must log one error and
 * still give a fallback text. Small local types with a ToString show how non-numeric arguments are
 * turned into text. The tests share no state and can run in any order.
 */
#include "engine/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Log.h"

namespace Pitch {
enum class Side { Home, Away };
// A free function beside the enum, in the same namespace, where argument-dependent lookup can find
// it from template code. The other form tested is a member function, as in Named.
inline std::string_view ToString(const Side side) { return side == Side::Home ? "Home" : "Away"; }
}  // namespace Pitch

namespace {

using Engine::Format;

// Covers the member form of ToString. Its text holds a colon and brackets, which must come through
// unchanged as argument text and not be read as format syntax.
struct Named {
    std::string ToString() const { return "Player [7: Lock]"; }
};

// The game's own texts, with the arguments they are given.
TEST(Format, GameTexts) {
    EXPECT_EQ(Format("{0:00}:{1:00}", 4, 7), "04:07");
    EXPECT_EQ(Format("{0:00}:{1:00}", 80, 0), "80:00");
    // The zeros count digits and the minus sign comes on top of them, so -1 with 00 is three
    // characters long.
    EXPECT_EQ(Format("{0:00}:{1:00}", -1, -5), "-01:-05");
    EXPECT_EQ(Format("{0:00}'", 45), "45'");
    EXPECT_EQ(Format("{0}:{1:00}:{2:00}", 1, 2, 3), "1:02:03");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}:{3:00}", 1, 2, 3, 40), "01:02:03:40");
    // A tie rounds away from zero: 1.25 becomes 1.3, while -3.04 is nearer to -3.0.
    EXPECT_EQ(Format("{0:0.0}, {1:0.0}", 1.25f, -3.04f), "1.3, -3.0");
    EXPECT_EQ(Format("[{0}] = {1:0.00}", "Speed", 2.5f), "[Speed] = 2.50");
    // X16 already yields sixteen digits, so the alignment of 16 has nothing left to pad.
    EXPECT_EQ(Format("{0}<0x{1,16:X16}>[{2}]", "Ball", int64_t{0x1234ABCD}, 3), "Ball<0x000000001234ABCD>[3]");
    EXPECT_EQ(Format("{0}<{1:x16}>", "Ball", int64_t{255}), "Ball<00000000000000ff>");
    EXPECT_EQ(Format("{0}%", 50), "50%");
    // The float must be printed with float precision. Widened to double first, 59.94f would show
    // the extra digits of its stored value.
    EXPECT_EQ(Format("{0} FPS", 59.94f), "59.94 FPS");
    EXPECT_EQ(Format("{0}_night", "Stadium"), "Stadium_night");
    EXPECT_EQ(Format("{0}/{0}_{1}", "kits", "home"), "kits/kits_home");
    EXPECT_EQ(Format("'{0}'<float>={1}, ", "Drag", 0.1f), "'Drag'<float>=0.1, ");
    EXPECT_EQ(Format("{0}: {1} ({2}) = {3}", "Home", 3, "Lock", Named{}), "Home: 3 (Lock) = Player [7: Lock]");
    EXPECT_EQ(Format("Value should be in the range {0} - {1} inclusive.", 0, 100),
              "Value should be in the range 0 - 100 inclusive.");
    EXPECT_EQ(Format("<color=#8888ff>Kick started</color>: <b>{0}</b> begins conversion kick - ActionInt: {1}.",
                     "A Player", 2),
              "<color=#8888ff>Kick started</color>: <b>A Player</b> begins conversion kick - ActionInt: 2.");
    // The value is above the signed 32-bit maximum, so passing it through an int on the way would
    // print -294967296.
    EXPECT_EQ(Format("Object with ID {0} was not found.", uint32_t{4000000000u}),
              "Object with ID 4000000000 was not found.");
}

struct Case {
    std::string text;
    std::string expected;
};

// The rows are already formatted when they arrive, since building the list runs the Format calls.
// A mismatch does not stop the loop, and its report shows both strings but not which row they came
// from.
void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Exponent form depends on the significant digits as well as the size. 1e7f has eight integer
// digits but one significant digit and prints 1E+07, while 16777216.0f needs all eight and stays
// plain. At the small end 0.0001 is plain and 0.00001 is 1E-05.
TEST(Format, DefaultForms) {
    ExpectCases({
        {Format("{0}", true), "True"},
        {Format("{0}", false), "False"},
        {Format("{0}", -42), "-42"},
        {Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {Format("{0}", 'x'), "x"},
        // Floats: the shortest text that reads back to the same value.
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.0f / 3.0f), "0.33333334"},
        {Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
        {Format("{0}", 2.0f), "2"},
        {Format("{0}", -0.0f), "-0"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", 0.00001), "1E-05"},
        {Format("{0}", 1e15), "1E+15"},
        {Format("{0}", 123456789012345.0), "123456789012345"},
        {Format("{0}", 1e7f), "1E+07"},
        {Format("{0}", 16777216.0f), "16777216"},
        {Format("{0}", std::numeric_limits<double>::infinity()), "Infinity"},
        {Format("{0}", -std::numeric_limits<float>::infinity()), "-Infinity"},
        {Format("{0}", std::nan("")), "NaN"},
        {Format("{0:F2}", std::nan("")), "NaN"},
    });
}

// F and N round the exact stored value, unlike the custom pictures in the next test: 1.005 gives
// 1.00 here and 1.01 there. Hex of a negative number takes its width from the argument type, so -1
// gives eight digits as int and sixteen as int64_t. G3 turns to an exponent once the number has
// more integer digits than the precision, so 12345 becomes 1.23E+04.
TEST(Format, StandardNumericFormats) {
    ExpectCases({
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N0}", 1234.5), "1,235"},
        {Format("{0:N}", 1234), "1,234.00"},
        {Format("{0:N2}", -1234.567), "-1,234.57"},
        {Format("{0:N0}", -0.4), "-0"},
        {Format("{0:F1}", 2.25), "2.3"},    // an exact tie goes away from zero
        {Format("{0:F1}", -2.25), "-2.3"},
        {Format("{0:F0}", 0.5), "1"},
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F2}", 1.005), "1.00"},  // stored just below 1.005
        {Format("{0:F2}", 0.125), "0.13"},
        {Format("{0:F1}", 0.05f), "0.1"},
        {Format("{0:F}", 3), "3.00"},
        {Format("{0:F3}", 0.0004), "0.000"},
        {Format("{0:F2}", 0.006), "0.01"},
        {Format("{0:F1}", 99.96), "100.0"},
        {Format("{0:D3}", 7), "007"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:D}", 1234), "1234"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:x}", int64_t{-1}), "ffffffffffffffff"},
        {Format("{0:X}", uint32_t{0xDEADBEEF}), "DEADBEEF"},
        {Format("{0:P}", 0.125), "12.50 %"},
        {Format("{0:P0}", 0.5f), "50 %"},
        {Format("{0:P1}", -12.3456), "-1,234.6 %"},
        {Format("{0:E}", 1234.5678), "1.234568E+003"},
        {Format("{0:e2}", 0.000123), "1.23e-004"},
        {Format("{0:E0}", 0), "0E+000"},
        {Format("{0:G3}", 12345), "1.23E+04"},
        {Format("{0:G3}", 3.14159), "3.14"},
        {Format("{0:G2}", 0.000012345), "1.2E-05"},
        {Format("{0:G}", 0.5f), "0.5"},
        {Format("{0:R}", 0.1), "0.1"},
        {Format("{0:F1}", std::numeric_limits<int32_t>::min()), "-2147483648.0"},
    });
}

TEST(Format, CustomFormats) {
    ExpectCases({
        {Format("{0:00}", 5), "05"},
        {Format("{0:00}", 123), "123"},
        {Format("{0:00}", 5.5f), "06"},
        {Format("{0:0.0}", 5), "5.0"},
        {Format("{0:0.0}", 0.25), "0.3"},
        // Custom formats round the value's first 15 (double) or 7 (float) digits:
        // 0.35 is stored as 0.34999999999999997..., which reads as 0.350000000000000.
        {Format("{0:0.0}", 0.35), "0.4"},
        {Format("{0:F1}", 0.35), "0.3"},
        {Format("{0:0.00}", 2.675f), "2.68"},
        {Format("{0:0.00}", 1.005), "1.01"},
        {Format("{0:0.0}", -0.04), "-0.0"},
        {Format("{0:00.0}", -0.04f), "-00.0"},
        {Format("{0:0.0}", -0.0), "-0.0"},
        {Format("{0:0.0}", -0), "0.0"},
        {Format("{0:0.##}", 1.5), "1.5"},
        {Format("{0:0.##}", 2.0), "2"},
        {Format("{0:#.#}", 0.04), ""},
        {Format("{0:#}", -0.4), ""},
        {Format("{0:#}", 0), ""},
        {Format("{0:#,##0.00}", 1234567.891), "1,234,567.89"},
        {Format("{0:#,#}", 1234567), "1,234,567"},
        {Format("{0:0,000}", 5), "0,005"},
        {Format("{0:0,}", 12345), "12"},
        {Format("{0:0,,.0}", 1234567890), "1234.6"},
        {Format("{0:0.0,}", 1234), "1234.0"},
        {Format("{0:0%}", 0.25), "25%"},
        {Format("{0:0.0%}", 0.1234f), "12.3%"},
        {Format("{0:0.00;(0.00);zero}", -1.5), "(1.50)"},
        {Format("{0:0.00;(0.00);zero}", 0), "zero"},
        {Format("{0:0.00;(0.00);zero}", 0.001), "zero"},
        {Format("{0:0.00;(0.00)}", 2), "2.00"},
        {Format("{0:0;;zero}", -3), "-3"},
        {Format("{0:'#'0}", 5), "#5"},
        {Format("{0:\"pts \"0}", 12), "pts 12"},
        {Format("{0:\\#0}", 5), "#5"},
        {Format("{0:0 m}", 12.4f), "12 m"},
        {Format("{0:0.0E+00}", 12345.0), "1.2E+04"},
        {Format("{0:0.00e0}", 0.000123), "1.23e-4"},
        {Format("{0:0E+0}", 0), "0E+0"},
        {Format("{0:#0.0#}", -1234.5678), "-1234.57"},
    });
}

// A positive width pads on the left and a negative one on the right, and text longer than the
// width is kept whole. The accented word is five bytes but three characters, so a width of 4 adds
// one space. Three opening braces read as one literal brace followed by an item.
TEST(Format, AlignmentAndBraces) {
    ExpectCases({
        {Format("{0,5}", 42), "   42"},
        {Format("{0,-5}|", 42), "42   |"},
        {Format("{0,8:F2}", 3.14159), "    3.14"},
        {Format("[{0,-6}]", "ab"), "[ab    ]"},
        {Format("[{0,4}]", "\xC3\xA9t\xC3\xA9"), "[ \xC3\xA9t\xC3\xA9]"},  // counts characters, not bytes
        {Format("[{0,2}]", "long"), "[long]"},
        {Format("{0 , 3}", 1), "  1"},
        {Format("{{{0}}}", 1), "{1}"},
        {Format("{{0}}"), "{0}"},
        {Format("no items"), "no items"},
        {Format(""), ""},
        {Format("{0:}", 1.5), "1.5"},
        {Format("{0:00}", "text"), "text"},  // strings ignore format strings
    });
}

TEST(Format, BadFormatStringsAreReportedAndFallBack) {
    // Pairs a bad format string with a fragment of the error it must produce. All are run with the
    // single double 1.5, which is why {1} is past the arguments and D2 fails for want of an
    // integer.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{0", "not closed"},
        {"{0:00", "not closed"},
        {"{1}", "past the arguments"},
        {"{a}", "argument index"},
        {"{}", "argument index"},
        {"{0,x}", "alignment"},
        {"a } b", "'}' outside"},
        {"{0}}", "'}' outside"},
        {"{0:0{0}", "'{' inside"},
        {"{0:D2}", "needs an integer"},
        {"{0:C}", "currency"},
        {"{0:Z}", "unknown"},
        {"{0:F1000}", "at most 999"},
    };
    for (const auto& [format, reason] : cases) {
        const Engine::FormatResult result = Engine::TryFormat(format, 1.5);
        EXPECT_FALSE(result.Ok()) << format;
        EXPECT_NE(result.error.find(reason), std::string::npos) << format << " -> " << result.error;
        // The error must quote the format string, so that a log line leads back to the text that
        // caused it.
        EXPECT_NE(result.error.find(format), std::string::npos) << result.error;

        // Opened after TryFormat has run, and anew for each row, so the count below covers just
        // the one Format call.
        Engine::LogCapture log;
        // On failure Format hands back the format string itself, unexpanded.
        EXPECT_EQ(Format(format, 1.5), format);
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u) << format;
    }
    EXPECT_TRUE(Engine::TryFormat("{0:F1}", 1.5).Ok());
    EXPECT_EQ(Engine::TryFormat("{0:F1}", 1.5).text, "1.5");
}

TEST(Format, FormatToWritesIntoTheBufferAndTruncates) {
    char buffer[16];
    // The result is the number of bytes written, without the terminating null.
    EXPECT_EQ(Engine::FormatTo(buffer, "{0:00}:{1:00}", 3, 9), 5u);
    EXPECT_STREQ(buffer, "03:09");

    // Six bytes hold five characters and the terminator, so the text is cut to abcde and the
    // return value is the cut length, not the full one.
    char small[6];
    EXPECT_EQ(Engine::FormatTo(small, "{0}", "abcdefgh"), 5u);
    EXPECT_STREQ(small, "abcde");

    // A character is never cut in half: "aaaa" then a two-byte character.
    char cut[6];
    // Five bytes are free for text. After aaaa one is left, too few for the two-byte character, so
    // both of its bytes are dropped.
    EXPECT_EQ(Engine::FormatTo(cut, "aaaa\xC3\xA9"), 4u);
    EXPECT_STREQ(cut, "aaaa");

    Engine::LogCapture log;
    // A bad format falls back to its own text here too, written into the buffer under the same
    // size limit.
    EXPECT_EQ(Engine::FormatTo(buffer, "{3}", 1), 3u);
    EXPECT_STREQ(buffer, "{3}");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);

    std::string reused;
    reused.reserve(64);
    const char* const storage = reused.data();
    // FormatInto replaces the old contents and does not append, as the second call shows. Both
    // texts fit in the reserved 64 bytes, so a changed data pointer would mean that the string had
    // been swapped for a new one.
    Engine::FormatInto(reused, "{0:F1} m/s", 7.25f);
    EXPECT_EQ(reused, "7.3 m/s");
    Engine::FormatInto(reused, "{0}", 1);
    EXPECT_EQ(reused, "1");
    EXPECT_EQ(reused.data(), storage);  // the capacity is reused, not reallocated
}

TEST(Format, TypesWithTheirOwnText) {
    EXPECT_EQ(Format("{0} ({1})", Named{}, Pitch::Side::Away), "Player [7: Lock] (Away)");
    // Padding is applied to the converted text: Home has four characters and gets two spaces.
    EXPECT_EQ(Format("[{0,-6}]", Pitch::Side::Home), "[Home  ]");
    EXPECT_EQ(Format("{0}", Engine::LogLevel::Warning), "Warning");
    EXPECT_EQ(Format("{0,6}", true), "  True");
}

TEST(Format, SingleValue) {
    // FormatSingle takes the bare format, without braces or index.
    EXPECT_EQ(Engine::FormatSingle(42, "0000"), "0042");
    EXPECT_EQ(Engine::FormatSingle(0.5f, "F1"), "0.5");
    EXPECT_EQ(Engine::FormatSingle(3), "3");
    Engine::LogCapture log;
    // X does not apply to a double. The fallback here is the value's default text, where Format
    // would return the format string.
    EXPECT_EQ(Engine::FormatSingle(2.5, "X"), "2.5");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

// The sizes are worked out by hand. 1e308 has 309 integer digits; N0 adds 102 separators, (309 -
// 1) / 3 rounded down, and the minus sign. F999 of 1.0 is one digit, the point and 999 decimals.
// 1e300 has 301 digits plus two characters for .0, well past the width of 30. The long picture
// gives a minus sign, a zero and 3000 literal characters.
TEST(Format, ExtremeValuesStayInBounds) {
    EXPECT_EQ(Format("{0:F0}", 1e308).size(), 309u);
    EXPECT_EQ(Format("{0:N0}", -1e308).size(), 1u + 309u + 102u);
    EXPECT_EQ(Format("{0:E3}", std::numeric_limits<double>::denorm_min()), "4.941E-324");
    EXPECT_EQ(Format("{0}", std::numeric_limits<double>::denorm_min()), "5E-324");
    EXPECT_EQ(Format("{0:F999}", 1.0).size(), 1001u);
    EXPECT_EQ(Format("{0,30:0.0}", 1e300).size(), 303u);
    const std::string longPicture = "0" + std::string(3000, 'x');
    EXPECT_EQ(Format("{0:" + longPicture + "}", -0.4).size(), 1u + 1u + 3000u);
}

}  // namespace
