/*
 * Rebuilds LocalBounds from an empty box, so without points it stays empty.
 */
#include "scene3d/Mesh.h"

namespace scene3d {

void MeshGeometry::UpdateLocalBounds()
{
    LocalBounds = Bounds3D();
    for (const Vector3D& p : Points)
        LocalBounds.Include(p);
}

} // namespace scene3d
