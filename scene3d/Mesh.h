#pragma once

#include "scene3d/Bounds3D.h"
#include "scene3d/Vector3D.h"

#include <QColor>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace scene3d {

// Triangle geometry as read from a model text. Immutable once made and shared (shared_ptr)
// by every object built from the same text; colours that code changes live in Mesh::material.
struct MeshGeometry {
    std::vector<Vector3D> Points;
    std::vector<std::array<std::uint32_t, 3>> Triangles; // indices into Points
    std::vector<QColor> TriangleColors;                  // empty, or one colour per triangle
    Bounds3D LocalBounds;                                 // box around Points

    std::size_t TriangleCount() const { return Triangles.size(); }
    // Recomputes LocalBounds from Points.
    void UpdateLocalBounds();
};

// The surface of one mesh. When HasDiffuseColor is true, DiffuseColor colours the whole mesh;
// otherwise the per-triangle colours of the geometry are used, or kDefaultDiffuse without them.
struct Material {
    bool HasDiffuseColor = false;
    QColor DiffuseColor = QColor(255, 255, 255);
};

inline const QColor kDefaultDiffuse = QColor(255, 255, 255);

// One triangle mesh of an object: shared geometry plus the object's own material.
struct Mesh {
    std::shared_ptr<const MeshGeometry> Geometry;
    Material material;

    // The colour of triangle i as drawn.
    QColor TriangleColor(std::size_t i) const
    {
        if (material.HasDiffuseColor)
            return material.DiffuseColor;
        if (Geometry && i < Geometry->TriangleColors.size())
            return Geometry->TriangleColors[i];
        return kDefaultDiffuse;
    }
};

} // namespace scene3d
