#pragma once

#include "scene3d/Group3D.h"
#include "scene3d/Object3D.h"
#include "scene3d/Vector3D.h"

#include <limits>
#include <memory>

namespace scene3d {

// A ray origin + t · direction (direction need not be unit length).
struct Ray3D {
    Vector3D Origin;
    Vector3D Direction;
    Vector3D At(double t) const { return Origin + Direction * t; }
};

struct PickResult {
    ObjectPtr Object;  // the deepest object hit (the object that owns the triangle), or null
    Vector3D Point;    // the hit point in scene coordinates
    double T = std::numeric_limits<double>::infinity(); // ray parameter of the hit
    bool Hit() const { return Object != nullptr; }
};

// Casts the ray (scene coordinates) through the visible elements under root (root's own
// transform included) and returns the nearest triangle hit with tMin <= t <= tMax. Hidden
// elements and everything under a hidden group are skipped. Works on the CPU only.
PickResult PickRay(const ElementPtr& root, const Ray3D& ray, double tMin, double tMax);

// Ray–triangle test (both sides); t of the hit or a negative number when there is none.
double IntersectTriangle(const Ray3D& ray, const Vector3D& a, const Vector3D& b,
                         const Vector3D& c);
// Ray–box slab test; true with the entry/exit parameters when the ray meets the box.
bool IntersectBox(const Ray3D& ray, const Bounds3D& box, double& tEnter, double& tExit);

} // namespace scene3d
