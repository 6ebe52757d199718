#pragma once
// Triangles of a planar polygon given by one or more contours: a contour that lies inside an odd
// number of the others is a hole (even-odd rule), so a face with holes comes out with the holes
// left open; concave contours are cut into ears. Indices refer to the points of all contours
// taken in order. Used by the 3DMF reader for GeneralPolygon and Mesh faces.

#include "scene3d/Vector3D.h"

#include <array>
#include <cstdint>
#include <vector>

namespace scene3d {

class PolygonTriangulator {
public:
    using Triangle = std::array<std::uint32_t, 3>;

    /// The triangles of the contours. Contours of fewer than three points are left out; a
    /// polygon with no area gives none. Above kMaxEarPoints points in all, each outer contour
    /// is cut as a fan and holes are not left open (the work stays bounded).
    static std::vector<Triangle> Triangulate(const std::vector<std::vector<Vector3D>>& contours);
    /// The same within maxSteps steps of work (each point looked at is one; cutting ears looks at
    /// a ring's points again and again): true, with maxSteps left with what remains, or false
    /// with no triangles (and maxSteps 0) when more steps would be needed.
    static bool Triangulate(const std::vector<std::vector<Vector3D>>& contours, std::vector<Triangle>& out,
                            std::size_t& maxSteps);

    static constexpr std::size_t kMaxEarPoints = 1024;
};

} // namespace scene3d
