// Handing the broadphase an unchanged box the short way leaves it exactly as Bullet's own
// call does: the same stages, the same list order, the same pairs, step after step.
#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include <limits>
#include <utility>
#include <vector>

#include "physics/BroadphaseBox.h"

namespace Engine::Physics::Detail {
namespace {

struct Broadphase {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    std::vector<btDbvtProxy*> proxies;

    ~Broadphase() {
        for (btDbvtProxy* const proxy : proxies) broadphase.destroyProxy(proxy, &dispatcher);
    }

    void Add(const btVector3& low, const btVector3& high) {
        proxies.push_back(static_cast<btDbvtProxy*>(
            broadphase.createProxy(low, high, 0, nullptr, 1, -1, &dispatcher)));
    }
    void Move(const int index, const btVector3& by) {
        btDbvtProxy* const proxy = proxies[static_cast<std::size_t>(index)];
        broadphase.setAabb(proxy, proxy->m_aabbMin + by, proxy->m_aabbMax + by, &dispatcher);
    }

    // Every stage's list (by proxy number), the leaf counts, the update count and the pairs.
    std::vector<std::vector<int>> State() {
        std::vector<std::vector<int>> state;
        for (const btDbvtProxy* root : broadphase.m_stageRoots) {
            std::vector<int> list;
            for (const btDbvtProxy* p = root; p != nullptr; p = p->links[1]) list.push_back(p->m_uniqueId);
            state.push_back(std::move(list));
        }
        state.push_back({broadphase.m_sets[0].m_leaves, broadphase.m_sets[1].m_leaves,
                         static_cast<int>(broadphase.m_updates_call), static_cast<int>(broadphase.m_updates_done)});
        std::vector<int> pairs;
        const btBroadphasePairArray& array = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i) {
            pairs.push_back(array[i].m_pProxy0->m_uniqueId);
            pairs.push_back(array[i].m_pProxy1->m_uniqueId);
        }
        state.push_back(std::move(pairs));
        return state;
    }
};

TEST(BroadphaseBoxTest, AnUnchangedBoxHandedOverTheShortWayLeavesTheBroadphaseAsBulletsCallDoes) {
    Broadphase bullet;
    Broadphase shortcut;
    for (Broadphase* b : {&bullet, &shortcut}) {
        b->Add({-10, -1, -10}, {10, 0, 10});  // the ground
        b->Add({4, 0, -1}, {5, 3, 1});        // a post
        b->Add({-6, 0, -1}, {-5, 3, 1});      // another
        b->Add({0, 0, 0}, {0.2f, 0.2f, 0.2f});  // a ball that moves
    }
    for (int step = 0; step < 24; ++step) {
        // From step 8 to 11 the posts are left alone, so they go over to the fixed set and
        // come back from it.
        const bool refreshPosts = step < 8 || step >= 12;
        for (Broadphase* b : {&bullet, &shortcut}) {
            for (int i = 0; i < 3; ++i) {
                if (i > 0 && !refreshPosts) continue;
                btDbvtProxy* const proxy = b->proxies[static_cast<std::size_t>(i)];
                if (b == &bullet) {
                    b->broadphase.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &b->dispatcher);
                } else {
                    RefreshUnchangedBox(b->broadphase, *proxy, &b->dispatcher);
                }
            }
            b->Move(3, {step < 12 ? 0.5f : -0.5f, 0.0f, 0.0f});
            b->broadphase.calculateOverlappingPairs(&b->dispatcher);
        }
        ASSERT_EQ(shortcut.State(), bullet.State()) << "after step " << step;
        // What the short way takes for granted, step after step (back from the fixed set too).
        for (int i = 0; i < 3 && refreshPosts; ++i) {
            ASSERT_TRUE(LeafHoldsBox(*shortcut.proxies[static_cast<std::size_t>(i)])) << "after step " << step;
        }
    }
    EXPECT_GT(bullet.broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), 0);
}

// Only a box its leaf holds may be handed over the short way: a moved box (whose leaf grew by
// a margin) is held, a box with a NaN in it or one of the fixed set is not.
TEST(BroadphaseBoxTest, ALeafHoldsAProperBoxOfTheMovingSetOnly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        btVector3 low, high, moveBy;
        int idleSteps;  // further steps without a box handed over (one takes it to the fixed set)
        bool held;
    };
    const Case cases[] = {
        {"as made", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0, true},
        {"moved a little", {0, 0, 0}, {1, 1, 1}, {0.01f, 0, 0}, 0, true},
        {"moved far", {0, 0, 0}, {1, 1, 1}, {50, 0, 0}, 0, true},
        {"in the fixed set", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 1, false},
        {"with a NaN", {0, 0, 0}, {1, nan, 1}, {0, 0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        Broadphase b;
        b.Add(c.low, c.high);
        b.Add({-10, -1, -10}, {10, 0, 10});
        b.Move(0, c.moveBy);
        b.broadphase.calculateOverlappingPairs(&b.dispatcher);
        for (int step = 0; step < c.idleSteps; ++step) b.broadphase.calculateOverlappingPairs(&b.dispatcher);
        EXPECT_EQ(LeafHoldsBox(*b.proxies[0]), c.held) << c.what;
    }
}

}  // namespace
}  // namespace Engine::Physics::Detail
