// The career world the tests play in, loaded once for the whole test program: engine resets
// between tests clear the asset caches.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "career/CareerAssets.h"
#include "career/CareerDefinition.h"

inline std::shared_ptr<const CareerDefinition> CareerTestWorld() {
    static const std::shared_ptr<const CareerDefinition> world = [] {
        const auto career = CareerAssets::LoadCareerDefinition("career/Career");
        EXPECT_TRUE(career) << career.Error();
        return career.Asset();
    }();
    return world;
}
