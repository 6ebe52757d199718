#pragma once

#include "scene3d/Element3D.h"
#include "scene3d/Shape3D.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <memory>
#include <vector>

namespace scene3d {

// One object of the scene: shapes made from 3DMF model text, placed by its element transform.
class Object3D : public Element3D {
public:
    Object3D() = default;

    // Reads the 3DMF text (through the shared cache, so the same text is parsed once) and adds
    // the shape before position insertAt (-1 or out of range: at the end). A text that cannot
    // be read adds an empty shape and returns false; LastShapeError() then tells why.
    bool AddShapeFromString(const QString& text, int insertAt = -1);
    bool AddShapeFromString(const QByteArray& text, int insertAt = -1);
    void AddShape(std::shared_ptr<Shape3D> shape, int insertAt = -1);
    int ShapeCount() const { return static_cast<int>(mShapes.size()); }
    std::shared_ptr<Shape3D> Shape(int i) const;
    bool RemoveShape(int i);
    const QString& LastShapeError() const { return mLastError; }

    // The meshes of all shapes, counted from 0 across the shapes in order.
    int MeshCount() const;
    Mesh* MeshAt(int i);
    const Mesh* MeshAt(int i) const;
    // Colours the first mesh (mesh 0): its material gets the diffuse colour. False (and no
    // change) when the object has no mesh.
    bool SetDiffuseColor(const QColor& c);

    std::size_t TriangleCount() const;
    // The box around the untransformed geometry of all shapes.
    Bounds3D GeometryBounds() const;

    void AddBounds(const Matrix4& toFrame, Bounds3D& out, int depth) const override;

private:
    std::vector<std::shared_ptr<Shape3D>> mShapes;
    QString mLastError;
};

using ObjectPtr = std::shared_ptr<Object3D>;

} // namespace scene3d
