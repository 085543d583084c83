#pragma once
// Test support of the presentation tests (included by *_test.cpp files only): a fresh engine
// around each test, and vectors compared to a tolerance.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Vector3.h"

namespace RugbyBase::Testing {

inline void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b, const float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class FreshEngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

}  // namespace RugbyBase::Testing
