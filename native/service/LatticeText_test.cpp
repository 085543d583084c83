#include "LatticeText.h"

#include <gtest/gtest.h>

namespace {

TEST(LatticeTextTest, EachIllFormedSequenceBecomesOneReplacementAndTakesNothingAfterIt) {
    const struct {
        const char* name;
        std::string_view in;
        std::u16string out;
    } cases[] = {
        {"lead byte then a letter", "\xC3" "A", u"\uFFFD" "A"},
        {"cut three-byte form then a letter", "\xE2\x82" "x", u"\uFFFD" "x"},
        {"stray continuation", "\x80" "b", u"\uFFFD" "b"},
        {"overlong two-byte form", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut four-byte form at the end", "\xF0\x9F\x8F", u"\uFFFD"},
        {"euro sign", "\xE2\x82\xAC", u"\u20AC"},
        {"a character past the basic plane", "\xF0\x9F\x8F\x89", u"\U0001F3C9"},
        {"a real replacement character", "\xEF\xBF\xBD", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LatticeText::Utf8ToUtf16(c.in), c.out) << c.name;
    }
}

}  // namespace
