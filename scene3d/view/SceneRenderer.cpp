/*
 * Draws a scene by walking its element tree and sending each mesh to OpenGL as flat-shaded
 * triangles. Initialize must succeed first, with the context current; until then Render returns
 * without drawing. Render sets the state, the view-projection matrix and the light, then
 * drawElement multiplies transforms down the tree, upload finds or builds a vertex buffer for each
 * geometry, and drawMesh draws it. Buffers are cached across frames by geometry address, with a
 * weak pointer to tell whether that geometry still lives.
 */
#include "scene3d/view/SceneRenderer.h"

#include "scene3d/Group3D.h"
#include "scene3d/Lighting.h"
#include "scene3d/Object3D.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <vector>

namespace scene3d {

namespace {

// Lighting is computed per vertex in world space. The absolute value lights a face the same from
// both sides, so triangle winding does not matter. With ambient 0.3, flood 0.7 and a lambert term
// of 0.5, the base colour is scaled by 0.65. uLightDir has to arrive at unit length, as it is not
// normalized here.
const char* kVertexShader = R"(
attribute vec3 aPos;
attribute vec3 aNormal;
attribute vec3 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMat;
uniform bool uUseUniform;
uniform vec3 uColor;
uniform vec3 uLightDir;
uniform vec3 uAmbient;
uniform vec3 uFlood;
varying vec3 vColor;
void main()
{
    vec3 n = normalize(uNormalMat * aNormal);
    float lambert = abs(dot(n, uLightDir));
    vec3 base = uUseUniform ? uColor : aColor;
    vColor = clamp(base * (uAmbient + uFlood * lambert), 0.0, 1.0);
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec3 vColor;
void main()
{
    gl_FragColor = vec4(vColor, 1.0);
}
)";

QVector3D rgb(const QColor& c)
{
    return {float(c.redF()), float(c.greenF()), float(c.blueF())};
}

// Bits 0, 1 and 2 of a corner's index choose the signs of x, y and z: corner 5 is (1, -1, 1). Each
// face lists its corners around the edge, so it splits along the diagonal q[0]-q[2]. The colour is
// pushed twice to keep TriangleColors in step with Triangles.
std::shared_ptr<MeshGeometry> makeDebugCube()
{
    auto g = std::make_shared<MeshGeometry>();
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    static const QColor colors[6] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    for (int i = 0; i < 8; ++i)
        g->Points.push_back({(i & 1) ? 1.0 : -1.0, (i & 2) ? 1.0 : -1.0, (i & 4) ? 1.0 : -1.0});
    for (int f = 0; f < 6; ++f) {
        const auto* q = faces[f];
        g->Triangles.push_back({std::uint32_t(q[0]), std::uint32_t(q[1]), std::uint32_t(q[2])});
        g->Triangles.push_back({std::uint32_t(q[0]), std::uint32_t(q[2]), std::uint32_t(q[3])});
        g->TriangleColors.push_back(colors[f]);
        g->TriangleColors.push_back(colors[f]);
    }
    g->UpdateLocalBounds();
    return g;
}

} // namespace

SceneRenderer::SceneRenderer() : mCube(makeDebugCube()) {}

SceneRenderer::~SceneRenderer()
{
    // The buffers go with their context; destroy them while it is current.
    if (QOpenGLContext::currentContext())
        for (auto& [key, gpu] : mBuffers)
            gpu->buffer.destroy();
}

bool SceneRenderer::Initialize(QString* error)
{
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!ctx) {
        if (error)
            *error = QStringLiteral("No OpenGL context is current.");
        return false;
    }
    // Borrowed from the context, which must therefore outlive this renderer's use of it.
    mGl = ctx->functions();
    mGl->initializeOpenGLFunctions();
    if (!mProgram.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader)
        || !mProgram.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader)
        || !mProgram.link()) {
        if (error)
            *error = QStringLiteral("The OpenGL shaders of the 3D view could not be built: %1")
                         .arg(mProgram.log());
        return false;
    }
    // Locations are known only after linking, so they are looked up here once and reused for every
    // draw.
    mLocPos = mProgram.attributeLocation("aPos");
    mLocNormal = mProgram.attributeLocation("aNormal");
    mLocColor = mProgram.attributeLocation("aColor");
    mLocMvp = mProgram.uniformLocation("uMvp");
    mLocNormalMat = mProgram.uniformLocation("uNormalMat");
    mLocUseUniform = mProgram.uniformLocation("uUseUniform");
    mLocUniformColor = mProgram.uniformLocation("uColor");
    mLocLightDir = mProgram.uniformLocation("uLightDir");
    mLocAmbient = mProgram.uniformLocation("uAmbient");
    mLocFlood = mProgram.uniformLocation("uFlood");
    mReady = true;
    return true;
}

// Returns the cached buffer of a geometry, or builds it on first use. A geometry changed in place
// after its upload keeps its old buffer, since only its identity is compared.
SceneRenderer::GpuMesh* SceneRenderer::upload(const std::shared_ptr<const MeshGeometry>& geo)
{
    auto it = mBuffers.find(geo.get());
    if (it != mBuffers.end()) {
        // A freed geometry leaves an expired pointer, whose lock() is null and so differs from geo
        // even at the same address.
        if (it->second->source.lock() == geo)
            return it->second.get();
        it->second->buffer.destroy(); // the address was reused by new geometry
        mBuffers.erase(it);
    }
    // Flat shading: three vertices per triangle, each with the face normal and colour.
    std::vector<float> data;
    // 27 floats are 3 vertices of 9: position, normal, colour. Two triangles take 54 floats, or
    // 216 bytes.
    data.reserve(geo->Triangles.size() * 27);
    for (std::size_t t = 0; t < geo->Triangles.size(); ++t) {
        const auto& tri = geo->Triangles[t];
        const Vector3D& a = geo->Points[tri[0]];
        const Vector3D& b = geo->Points[tri[1]];
        const Vector3D& c = geo->Points[tri[2]];
        // For a = (0,0,0), b = (1,0,0), c = (0,1,0) this is (0,0,1). A triangle without area gets
        // a zero normal.
        const Vector3D n = (b - a).Cross(c - a).Normalized();
        // The colour list may be shorter than the triangle list; the remaining triangles take the
        // default.
        const QColor col = t < geo->TriangleColors.size() ? geo->TriangleColors[t] : kDefaultDiffuse;
        // This order must match the attribute offsets and stride set in drawMesh.
        for (const Vector3D* p : {&a, &b, &c}) {
            data.insert(data.end(), {float(p->X), float(p->Y), float(p->Z), float(n.X),
                                     float(n.Y), float(n.Z), float(col.redF()),
                                     float(col.greenF()), float(col.blueF())});
        }
    }
    auto gpu = std::make_unique<GpuMesh>();
    gpu->source = geo;
    gpu->vertexCount = int(geo->Triangles.size() * 3);
    gpu->buffer.create();
    gpu->buffer.bind();
    gpu->buffer.allocate(data.data(), int(data.size() * sizeof(float)));
    gpu->buffer.release();
    GpuMesh* raw = gpu.get();
    // The map owns the GpuMesh through a pointer, so raw stays valid when the table rehashes,
    // until the entry is erased.
    mBuffers.emplace(geo.get(), std::move(gpu));
    return raw;
}

// Needs the context current, because it destroys GL buffers. The iterator is taken from erase, as
// the erased one is no longer usable.
void SceneRenderer::Prune()
{
    for (auto it = mBuffers.begin(); it != mBuffers.end();) {
        if (it->second->source.expired()) {
            it->second->buffer.destroy();
            it = mBuffers.erase(it);
        } else {
            ++it;
        }
    }
}

// Relies on Render having bound the program, enabled the attribute arrays and set mViewProjection
// for this frame.
void SceneRenderer::drawMesh(GpuMesh& gpu, const Mesh& mesh, const Matrix4& world)
{
    if (gpu.vertexCount == 0)
        return;
    const Matrix4 mvp = mViewProjection * world;
    const auto m = mvp.ToFloatColumnMajor();
    // QMatrix4x4 reads its array row by row while the values come column by column, hence the
    // transpose.
    mProgram.setUniformValue(mLocMvp, QMatrix4x4(m.data()).transposed());
    // Normals: the inverse transpose of the world transform's 3x3 part.
    Matrix4 inv;
    // Keeps normals perpendicular under uneven scaling: a world scale of 2 along x halves a
    // normal's x before the shader normalizes it.
    world.Invert(inv);
    float nm[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            nm[r * 3 + c] = float(inv.m[c][r]); // row r of the transpose of inv
    mProgram.setUniformValue(mLocNormalMat, QMatrix3x3(nm));
    // A material with a diffuse colour paints the whole mesh with it; otherwise the per-triangle
    // colours in the buffer are used.
    mProgram.setUniformValue(mLocUseUniform, GLint(mesh.material.HasDiffuseColor ? 1 : 0));
    mProgram.setUniformValue(mLocUniformColor, rgb(mesh.material.DiffuseColor));

    // setAttributeBuffer refers to the buffer bound at that moment, so binding comes first.
    gpu.buffer.bind();
    const int stride = 9 * sizeof(float);
    mProgram.setAttributeBuffer(mLocPos, GL_FLOAT, 0, 3, stride);
    mProgram.setAttributeBuffer(mLocNormal, GL_FLOAT, 3 * sizeof(float), 3, stride);
    mProgram.setAttributeBuffer(mLocColor, GL_FLOAT, 6 * sizeof(float), 3, stride);
    mGl->glDrawArrays(GL_TRIANGLES, 0, gpu.vertexCount);
    gpu.buffer.release();
}

// The world matrix already includes the element's own transform; the caller multiplies it in.
// Returning on a hidden group skips everything below it, and the depth limit ends the recursion in
// very deep trees.
void SceneRenderer::drawElement(const Element3D& e, const Matrix4& world, int depth)
{
    if (!e.Visible() || depth >= Element3D::kMaxDepth)
        return;
    if (e.IsGroup()) {
        for (const ElementPtr& item : static_cast<const Group3D&>(e).Items())
            drawElement(*item, world * item->LocalTransform(), depth + 1);
        return;
    }
    const auto& obj = static_cast<const Object3D&>(e);
    for (int s = 0; s < obj.ShapeCount(); ++s)
        for (const Mesh& mesh : obj.Shape(s)->Meshes)
            if (mesh.Geometry)
                if (GpuMesh* gpu = upload(mesh.Geometry))
                    drawMesh(*gpu, mesh, world);
}

// Draws into whatever framebuffer the caller has bound. State is set afresh on every call, so
// nothing depends on what earlier drawing in the context left behind for these settings.
void SceneRenderer::Render(const SceneView& scene, int width, int height)
{
    if (!mReady || width <= 0 || height <= 0)
        return;
    mGl->glViewport(0, 0, width, height);
    const QColor sky = scene.SkyColor();
    mGl->glClearColor(float(sky.redF()), float(sky.greenF()), float(sky.blueF()), 1.0f);
    mGl->glClearDepthf(1.0f);
    mGl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mGl->glEnable(GL_DEPTH_TEST);
    mGl->glDepthFunc(GL_LESS);
    // Back faces are kept because meshes may be seen from either side, and the shader lights both.
    mGl->glDisable(GL_CULL_FACE);
    mGl->glDisable(GL_BLEND);

    // Camera coordinates look along +Z with +Y up; OpenGL's eye looks along -Z with +X right:
    // turn half way round about Y.
    Matrix4 flip = Matrix4::Scaling({-1, 1, -1});
    double hx = 1, hy = 1;
    scene.ViewExtents(width, height, hx, hy);
    const double n = scene.Hither();
    // Keeps the far plane beyond a positive near plane, so f - n below is not zero: near 1 and far
    // 0.5 give f = 1.001.
    const double f = std::max(scene.Yon(), n * 1.001);
    Matrix4 proj;
    // A perspective projection where hx and hy are the half extents at distance 1. The depth terms
    // map the near plane to -1 and the far plane to 1: with n = 1 and f = 3 they are -2 and -3, so
    // z = -1 gives -1 / 1 and z = -3 gives 3 / 3.
    proj.m[0][0] = 1.0 / hx;
    proj.m[1][1] = 1.0 / hy;
    proj.m[2][2] = -(f + n) / (f - n);
    proj.m[2][3] = -2.0 * f * n / (f - n);
    proj.m[3][2] = -1.0;
    proj.m[3][3] = 0.0;
    // Applied right to left: world to camera, half turn, then projection.
    mViewProjection = proj * flip * scene.ViewMatrix();

    // The camera's viewing direction in world space, the same space as the transformed normals.
    const Vector3D forward = scene.CameraTransform().TransformVector({0, 0, 1}).Normalized();
    mProgram.bind();
    mProgram.enableAttributeArray(mLocPos);
    mProgram.enableAttributeArray(mLocNormal);
    mProgram.enableAttributeArray(mLocColor);
    mProgram.setUniformValue(mLocLightDir, QVector3D(float(forward.X), float(forward.Y),
                                                     float(forward.Z)));
    // Levels that together never pass 1: a face in full light shows its material colour.
    const LightLevels light = LightLevelsOf(scene);
    auto vec = [](const Vector3D& v) { return QVector3D(float(v.X), float(v.Y), float(v.Z)); };
    mProgram.setUniformValue(mLocAmbient, vec(light.Ambient));
    mProgram.setUniformValue(mLocFlood, vec(light.Flood));

    const GroupPtr& objects = scene.Objects();
    // The root's own transform is passed in here, as drawElement does not apply it.
    drawElement(*objects, objects->LocalTransform(), 0);
    if (scene.DebugCube()) {
        Mesh cube;
        cube.Geometry = mCube;
        if (GpuMesh* gpu = upload(mCube))
            drawMesh(*gpu, cube, Matrix4());
    }
    mProgram.disableAttributeArray(mLocPos);
    mProgram.disableAttributeArray(mLocNormal);
    mProgram.disableAttributeArray(mLocColor);
    mProgram.release();
    // Runs after drawing, when no GpuMesh pointer is in use any more. Buffers of living geometry
    // stay, so the count can remain above this threshold.
    if (mBuffers.size() > 4096)
        Prune();
}

} // namespace scene3d
