#include "engine/Cast.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
struct Face {
    virtual ~Face() = default;
    int face = 2;
};
struct Both : Base, Face {
    int both = 3;
};
struct OnlyBase : Base {};
template <int N>
struct Many : Base, Face {
    int value = N;
};

// Every cast is asked twice: the second answer comes from the call site's memory.
TEST(CachedCastTest, GivesWhatDynamicCastGivesFromFirstCallToLater) {
    Both both;
    OnlyBase only;
    Base* const asBase = &both;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CachedCast<Face>(asBase), static_cast<Face*>(&both));  // across to the second base
        EXPECT_EQ(CachedCast<Both>(static_cast<Face*>(&both)), &both);   // down from the second base
        EXPECT_EQ(CachedCast<Face>(static_cast<Base*>(&only)), nullptr);  // a failure is remembered too
        EXPECT_EQ(CachedCast<const Face>(static_cast<const Base*>(&both)), static_cast<const Face*>(&both));
        EXPECT_EQ(CachedCast<Face>(static_cast<Base*>(nullptr)), nullptr);
    }
}

// More dynamic types than a call site remembers: the oldest are forgotten, never confused.
TEST(CachedCastTest, StaysRightWhenMoreTypesPassThanItRemembers) {
    Many<0> m0;
    Many<1> m1;
    Many<2> m2;
    Many<3> m3;
    Many<4> m4;
    Many<5> m5;
    Both both;
    OnlyBase only;
    Base* const objects[] = {&m0, &m1, &m2, &m3, &m4, &m5, &both, &only};
    Face* const expected[] = {&m0, &m1, &m2, &m3, &m4, &m5, &both, nullptr};
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(CachedCast<Face>(objects[i]), expected[i]) << "object " << i << ", round " << round;
        }
    }
}

}  // namespace
}  // namespace Engine
