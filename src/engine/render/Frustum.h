#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <array>

namespace Engine {

// What a camera can see, as six planes taken from its world-to-clip matrix. Used to leave
// out of a view the draws that would not touch a single pixel of it.
class Frustum {
public:
    // A box placed in the world as the test reads it: its centre and its three half-extents
    // (grown a little), worked out once for as long as the box stays where it is.
    struct WorldBox {
        float center[3] = {0, 0, 0};
        float axes[3][3] = {};
    };

    explicit Frustum(const Matrix4& worldToClip);

    static WorldBox Place(const Bounds& local, const Matrix4& localToWorld);

    // False only when the box `local`, placed by `localToWorld`, lies wholly outside; boxes
    // near a corner may be kept although they miss (the test is per plane), never the reverse.
    bool MayContain(const Bounds& local, const Matrix4& localToWorld) const {
        return MayContain(Place(local, localToWorld));
    }
    bool MayContain(const WorldBox& box) const;
    // False only when the box, grown by `margin` and moved anywhere from none to all of `sweep`,
    // lies wholly outside: where the shadow of a box can fall.
    bool MayContainSwept(const WorldBox& box, const Vector3& sweep, float margin) const;
    // MayContain's and MayContainSwept's answers, and how far the view may move (without
    // turning) before they could change: the world distance to the nearest plane whose side
    // decides them.
    bool MayContain(const WorldBox& box, float& clearance) const;
    bool MayContainSwept(const WorldBox& box, const Vector3& sweep, float margin, float& clearance) const;
    // The lowest height the box reaches.
    static float Bottom(const WorldBox& box);
    static float Bottom(const Bounds& local, const Matrix4& localToWorld);

private:
    // How far inside (positive) or outside a box lies of each plane, in the planes' own units:
    // the most of a box set towards a plane given how far its centre and its reach come.
    template <class Side> bool Decide(Side&& side, float& clearance) const;

    std::array<Vector4, 6> m_Planes;  // inside where dot(plane.xyz, p) + plane.w >= 0
    std::array<float, 6> m_UnitScale; // 1 / |plane.xyz|: plane units to world distances
};

} // namespace Engine
