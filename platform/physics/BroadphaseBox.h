#pragma once
// Internal to the physics layer: handing Bullet's tree broadphase a proxy's box again when
// the box has not changed. Game code never includes this.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace Engine::Physics::Detail {

// Whether the proxy's tree leaf holds its box. Bullet keeps it so for every proxy of the
// moving set with a proper box: a leaf is made from its box, and a leaf's volume only ever
// changes to a new box or a margin around it. A box with a NaN in it is held by none.
inline bool LeafHoldsBox(const btDbvtProxy& proxy) {
    const btDbvtVolume box = btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
    return proxy.stage != btDbvtBroadphase::STAGECOUNT && Intersect(proxy.leaf->volume, box) &&
           proxy.leaf->volume.Contain(box);
}

// The same as broadphase.setAabb(proxy, its own box): the box stays, the proxy counts as
// updated this step (so it stays in the moving set, where the pair order depends on it) and
// joins the front of the current stage's list. For a proxy whose leaf held its box when it
// was last handed one (LeafHoldsBox), with no box handed over for it since but by this call:
// then the leaf holds it still, unless the proxy has gone over to the fixed set, which takes
// Bullet's own call (and a fresh leaf of its box, which holds it again).
inline void RefreshUnchangedBox(btDbvtBroadphase& broadphase, btDbvtProxy& proxy, btDispatcher* const dispatcher) {
    if (proxy.stage == btDbvtBroadphase::STAGECOUNT) [[unlikely]] {
        const btVector3 low = proxy.m_aabbMin;
        const btVector3 high = proxy.m_aabbMax;
        broadphase.setAabb(&proxy, low, high, dispatcher);
        return;
    }
    ++broadphase.m_updates_call;
    // Out of its stage's list...
    btDbvtProxy*& from = broadphase.m_stageRoots[proxy.stage];
    if (proxy.links[0] != nullptr) {
        proxy.links[0]->links[1] = proxy.links[1];
    } else {
        from = proxy.links[1];
    }
    if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
    // ...and onto the front of the current one.
    proxy.stage = broadphase.m_stageCurrent;
    btDbvtProxy*& to = broadphase.m_stageRoots[broadphase.m_stageCurrent];
    proxy.links[0] = nullptr;
    proxy.links[1] = to;
    if (to != nullptr) to->links[0] = &proxy;
    to = &proxy;
}

}  // namespace Engine::Physics::Detail
