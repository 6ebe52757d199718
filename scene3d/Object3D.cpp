/*
 * Manages the ordered shapes of an object and reaches their meshes, colours and bounds. Model text
 * goes through the shared ShapeCache, and the object receives its own Shape3D made from the cached
 * prototype. Meshes are numbered straight through all shapes, so adding or removing a shape can
 * shift the numbers.
 */
#include "scene3d/Object3D.h"

#include "scene3d/ShapeCache.h"

namespace scene3d {

namespace {

void insertAt(std::vector<std::shared_ptr<Shape3D>>& v, std::shared_ptr<Shape3D> s, int at)
{
    // A negative position or one past the end appends.
    if (at < 0 || at >= static_cast<int>(v.size()))
        v.push_back(std::move(s));
    else
        v.insert(v.begin() + at, std::move(s));
}

} // namespace

bool Object3D::AddShapeFromString(const QString& text, int at)
{
    const ShapeCache::EntryPtr entry = ShapeCache::Instance().Get(text);
    // The shape is added whether or not the entry is Ok; the result and mLastError only report how
    // the text was read.
    insertAt(mShapes, std::make_shared<Shape3D>(entry->Prototype), at);
    mLastError = entry->Error;
    return entry->Ok;
}

bool Object3D::AddShapeFromString(const QByteArray& text, int at)
{
    const ShapeCache::EntryPtr entry = ShapeCache::Instance().Get(text);
    insertAt(mShapes, std::make_shared<Shape3D>(entry->Prototype), at);
    mLastError = entry->Error;
    return entry->Ok;
}

void Object3D::AddShape(std::shared_ptr<Shape3D> shape, int at)
{
    if (shape)
        insertAt(mShapes, std::move(shape), at);
}

std::shared_ptr<Shape3D> Object3D::Shape(int i) const
{
    if (i < 0 || i >= ShapeCount())
        return nullptr;
    return mShapes[static_cast<std::size_t>(i)];
}

bool Object3D::RemoveShape(int i)
{
    if (i < 0 || i >= ShapeCount())
        return false;
    mShapes.erase(mShapes.begin() + i);
    return true;
}

int Object3D::MeshCount() const
{
    std::size_t n = 0;
    for (const auto& s : mShapes)
        n += s->Meshes.size();
    return static_cast<int>(n);
}

// The pointer refers into the shape's own Meshes vector, so it must not be kept across changes to
// the shapes or meshes.
Mesh* Object3D::MeshAt(int i)
{
    if (i < 0)
        return nullptr;
    for (const auto& s : mShapes) {
        if (i < static_cast<int>(s->Meshes.size()))
            return &s->Meshes[static_cast<std::size_t>(i)];
        // Skips this shape's meshes: with shapes of 2 and 3 meshes, i = 3 becomes 1, the second
        // mesh of the second shape.
        i -= static_cast<int>(s->Meshes.size());
    }
    return nullptr;
}

const Mesh* Object3D::MeshAt(int i) const
{
    return const_cast<Object3D*>(this)->MeshAt(i);
}

// Colours only the first mesh, and its per-triangle colours no longer show; false means there is
// no mesh.
bool Object3D::SetDiffuseColor(const QColor& c)
{
    Mesh* m = MeshAt(0);
    if (!m)
        return false;
    m->material.HasDiffuseColor = true;
    m->material.DiffuseColor = c;
    return true;
}

std::size_t Object3D::TriangleCount() const
{
    std::size_t n = 0;
    for (const auto& s : mShapes)
        n += s->TriangleCount();
    return n;
}

Bounds3D Object3D::GeometryBounds() const
{
    Bounds3D b;
    for (const auto& s : mShapes)
        for (const Mesh& m : s->Meshes)
            if (m.Geometry)
                b.Include(m.Geometry->LocalBounds);
    return b;
}

void Object3D::AddBounds(const Matrix4& toFrame, Bounds3D& out, int) const
{
    // Every point is transformed, not just the corners of LocalBounds, which keeps the box tight
    // under rotation. The depth is unused since an object has no items.
    for (const auto& s : mShapes)
        for (const Mesh& m : s->Meshes)
            if (m.Geometry)
                for (const Vector3D& p : m.Geometry->Points)
                    out.Include(toFrame.TransformPoint(p));
}

} // namespace scene3d
