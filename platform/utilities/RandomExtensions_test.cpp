/*
 * Checks random picks from vectors, spans, arrays, argument lists and enumerations. Comparing or
 * restoring the generator's state around a pick shows how much it draws, and repeated picks from a
 * fixed seed show which elements can come out.
 */
#include "utilities/RandomExtensions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace RugbyBase {
namespace {

// The gap before 5 matters: a pick over the numeric range 0 to 5 could return values that are not
// declared.
enum class Length { Short = 0, Middle = 1, Long = 5 };

}  // namespace

// A specialisation must be declared in a namespace enclosing its template, so the unnamed
// namespace is closed before it and reopened after.
template <>
struct EnumValues<Length> {
    static constexpr std::array values{Length::Short, Length::Middle, Length::Long};
};

namespace {

TEST(RandomExtensions, AnEmptyCollectionGivesNoneAndDrawsNothing) {
    Engine::Random::InitState(1);
    const Engine::Random::State before = Engine::Random::state();
    EXPECT_FALSE(RandomExtensions::RandomPick(std::vector<int>{}).has_value());
    EXPECT_FALSE(RandomExtensions::RandomPick(std::span<const int>()).has_value());
    // An unchanged state proves that neither empty pick used up a random number.
    EXPECT_EQ(Engine::Random::state(), before);
}

TEST(RandomExtensions, PicksEveryElementAndDrawsOnce) {
    Engine::Random::InitState(2);
    const std::vector<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(*RandomExtensions::RandomPick(names));
    EXPECT_EQ(seen.size(), 3u);
    // The pick is element Random::Range(0, count).
    const Engine::Random::State start = Engine::Random::state();
    // Draws the index by hand and then rewinds, so the pick below must make the same draw and
    // return the element at that index.
    const int index = Engine::Random::Range(0, 3);
    Engine::Random::SetState(start);
    EXPECT_EQ(*RandomExtensions::RandomPick(names), names[static_cast<std::size_t>(index)]);
    const std::array<int, 2> pair{7, 8};
    const int fromArray = *RandomExtensions::RandomPick(pair);
    EXPECT_TRUE(fromArray == 7 || fromArray == 8);
    const int fromParams = *RandomExtensions::RandomPickParams(4, 5, 6);
    EXPECT_TRUE(fromParams >= 4 && fromParams <= 6);
}

TEST(RandomExtensions, EnumValuesAreTheDeclaredOnes) {
    Engine::Random::InitState(3);
    std::set<Length> seen;
    for (int i = 0; i < 100; ++i) seen.insert(RandomExtensions::RandomPickEnumValue<Length>());
    // A set drops repeats, so equality means that each declared value came up and nothing else
    // did.
    EXPECT_EQ(seen, (std::set<Length>{Length::Short, Length::Middle, Length::Long}));
}

}  // namespace
}  // namespace RugbyBase
