#pragma once

#include "scene3d/Mesh.h"
#include "scene3d/SceneView.h"

#include <QOpenGLBuffer>
#include <QOpenGLShaderProgram>

#include <memory>
#include <unordered_map>

class QOpenGLFunctions;

namespace scene3d {

// Draws a scene model with OpenGL into the framebuffer bound in the current context: the sky
// colour as background, every visible object lit by the ambient light and a flood light from
// the camera, meshes in their diffuse colours, hidden objects and groups skipped, and the debug
// cube when it is switched on. Plain OpenGL 2.1 / GLSL 1.10 so that it runs on Mesa's software
// renderer. One renderer belongs to one context; create it, render and destroy it with that
// context current.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders; false (with a message) when the context cannot run them.
    bool Initialize(QString* error);
    bool IsInitialized() const { return mReady; }
    // Renders the scene into a viewport of width x height pixels.
    void Render(const SceneView& scene, int width, int height);
    // Frees the buffers of geometry that no object uses any more.
    void Prune();
    std::size_t CachedGeometryCount() const { return mBuffers.size(); }

private:
    struct GpuMesh {
        std::weak_ptr<const MeshGeometry> source;
        QOpenGLBuffer buffer{QOpenGLBuffer::VertexBuffer};
        int vertexCount = 0;
    };

    GpuMesh* upload(const std::shared_ptr<const MeshGeometry>& geo);
    void drawElement(const Element3D& e, const Matrix4& world, int depth);
    void drawMesh(GpuMesh& gpu, const Mesh& mesh, const Matrix4& world);

    QOpenGLFunctions* mGl = nullptr;
    QOpenGLShaderProgram mProgram;
    bool mReady = false;
    std::unordered_map<const MeshGeometry*, std::unique_ptr<GpuMesh>> mBuffers;
    std::shared_ptr<MeshGeometry> mCube;
    Matrix4 mViewProjection;
    int mLocPos = -1, mLocNormal = -1, mLocColor = -1;
    int mLocMvp = -1, mLocNormalMat = -1, mLocUseUniform = -1, mLocUniformColor = -1;
    int mLocLightDir = -1, mLocAmbient = -1, mLocFlood = -1;
};

} // namespace scene3d
