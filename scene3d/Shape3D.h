#pragma once

#include "scene3d/Mesh.h"

#include <vector>

namespace scene3d {

// One shape of an object: the meshes read from one model text (possibly none, when the text
// could not be read). Each object owns its shapes; the geometry inside is shared.
class Shape3D {
public:
    std::vector<Mesh> Meshes;

    bool IsEmpty() const { return Meshes.empty(); }
    std::size_t TriangleCount() const;
};

} // namespace scene3d
