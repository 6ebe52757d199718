/*
 * Divides a vector by its length: (3, 0, 4) becomes (0.6, 0, 0.8).
 */
#include "scene3d/Vector3D.h"

namespace scene3d {

void Vector3D::Normalize()
{
    const double len = Length();
    // Finite components can still overflow the squared length, as X = 1e200 does, and then give
    // zero too.
    if (!(len > 0.0) || !std::isfinite(len)) {
        SetValues(0.0, 0.0, 0.0);
        return;
    }
    X /= len;
    Y /= len;
    Z /= len;
}

} // namespace scene3d
