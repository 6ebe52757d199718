/*
 * Sums triangle counts over a shape's meshes, skipping those without geometry.
 */
#include "scene3d/Shape3D.h"

namespace scene3d {

std::size_t Shape3D::TriangleCount() const
{
    std::size_t n = 0;
    for (const Mesh& m : Meshes)
        if (m.Geometry)
            n += m.Geometry->TriangleCount();
    return n;
}

} // namespace scene3d
