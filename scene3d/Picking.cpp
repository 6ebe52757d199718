/*
 * Finds the nearest triangle that a ray meets in an element tree. PickRay sets the best T to the
 * far limit and starts a depth-first walk, which multiplies transforms on the way down. At an
 * object the ray is taken into local coordinates, and a mesh's box is tested before its triangles.
 * Since t means the same in both spaces, hits on differently placed objects compare directly.
 */
#include "scene3d/Picking.h"

#include <algorithm>
#include <cmath>

namespace scene3d {

double IntersectTriangle(const Ray3D& ray, const Vector3D& a, const Vector3D& b,
                         const Vector3D& c)
{
    // Moeller–Trumbore.
    const Vector3D e1 = b - a;
    const Vector3D e2 = c - a;
    const Vector3D p = ray.Direction.Cross(e2);
    const double det = e1.Dot(p);
    const double scale = e1.Length() * e2.Length() * ray.Direction.Length();
    // The limit scales with the edges and the direction, so the model's size doesn't matter. The
    // negated form also rejects NaN and zero-length edges.
    if (!(std::fabs(det) > 1e-12 * scale))
        return -1.0;
    const double inv = 1.0 / det;
    const Vector3D s = ray.Origin - a;
    // u and v weigh b and c in the hit point. For a (0,0,0), b (1,0,0), c (0,1,0) and a ray from
    // (0.25,0.25,1) along (0,0,-1), u and v are 0.25 and t is 1.
    const double u = s.Dot(p) * inv;
    if (u < 0.0 || u > 1.0)
        return -1.0;
    const Vector3D q = s.Cross(e1);
    const double v = ray.Direction.Dot(q) * inv;
    if (v < 0.0 || u + v > 1.0)
        return -1.0;
    return e2.Dot(q) * inv;
}

bool IntersectBox(const Ray3D& ray, const Bounds3D& box, double& tEnter, double& tExit)
{
    if (box.IsEmpty)
        return false;
    double t0 = -std::numeric_limits<double>::infinity();
    double t1 = std::numeric_limits<double>::infinity();
    const double o[3] = {ray.Origin.X, ray.Origin.Y, ray.Origin.Z};
    const double d[3] = {ray.Direction.X, ray.Direction.Y, ray.Direction.Z};
    const double lo[3] = {box.Min.X, box.Min.Y, box.Min.Z};
    const double hi[3] = {box.Max.X, box.Max.Y, box.Max.Z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to the slab must not be divided: an origin on its face would give 0/0.
        if (d[i] == 0.0) {
            if (o[i] < lo[i] || o[i] > hi[i])
                return false;
            continue;
        }
        double a = (lo[i] - o[i]) / d[i];
        double b = (hi[i] - o[i]) / d[i];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        // Slabs 1..3 and 2..5 leave 2..3. Equality passes, so a flat box can still be hit.
        if (t0 > t1)
            return false;
    }
    // The entry is negative when the origin lies inside the box.
    tEnter = t0;
    tExit = t1;
    return true;
}

namespace {

struct Picker {
    Ray3D worldRay;
    double tMin;
    PickResult best;

    void visit(const ElementPtr& e, const Matrix4& world, int depth)
    {
        if (!e->Visible() || depth >= Element3D::kMaxDepth)
            return;
        if (e->IsGroup()) {
            const auto* g = static_cast<const Group3D*>(e.get());
            for (const ElementPtr& item : g->Items())
                visit(item, world * item->LocalTransform(), depth + 1);
            return;
        }
        // The cast is unchecked: an element that is not a group must be an Object3D.
        auto obj = std::static_pointer_cast<Object3D>(e);
        Matrix4 inv;
        if (!world.Invert(inv))
            return; // flattened by a zero scale: nothing to hit
        // The ray in the object's own coordinates; t keeps its meaning under an affine map.
        const Ray3D local{inv.TransformPoint(worldRay.Origin),
                          inv.TransformVector(worldRay.Direction)};
        for (int si = 0; si < obj->ShapeCount(); ++si) {
            for (const Mesh& m : obj->Shape(si)->Meshes) {
                const MeshGeometry* g = m.Geometry.get();
                if (!g)
                    continue;
                double te = 0, tx = 0;
                // As best.T shrinks, boxes that start beyond the nearest hit are skipped without
                // testing their triangles.
                if (!IntersectBox(local, g->LocalBounds, te, tx) || tx < tMin || te > best.T)
                    continue;
                for (const auto& tri : g->Triangles) {
                    const double t = IntersectTriangle(local, g->Points[tri[0]],
                                                       g->Points[tri[1]], g->Points[tri[2]]);
                    if (t >= tMin && t < best.T) {
                        best.T = t;
                        best.Object = obj;
                    }
                }
            }
        }
    }
};

} // namespace

PickResult PickRay(const ElementPtr& root, const Ray3D& ray, double tMin, double tMax)
{
    Picker p{ray, tMin, {}};
    p.best.T = tMax;
    if (root)
        p.visit(root, root->LocalTransform(), 0);
    // Without a hit, T still holds tMax and must go back to infinity.
    if (p.best.Object)
        p.best.Point = ray.At(p.best.T);
    else
        p.best.T = std::numeric_limits<double>::infinity();
    return p.best;
}

} // namespace scene3d
