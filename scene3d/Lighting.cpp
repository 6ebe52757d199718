/*
 * Works out how strongly ambient and flood light colour a surface. LightLevelsOf turns colours and
 * percentages into per-channel factors, and ShadeColor multiplies a material by them.
 */
#include "scene3d/Lighting.h"

#include "scene3d/SceneView.h"

#include <algorithm>
#include <cmath>

namespace scene3d {

namespace {

Vector3D Channels(const QColor& c, int level)
{
    const double l = std::clamp(level, 0, 100) / 100.0;
    return Vector3D(c.redF() * l, c.greenF() * l, c.blueF() * l);
}

} // namespace

LightLevels LightLevelsOf(const QColor& ambient, int ambientLevel, const QColor& flood, int floodLevel)
{
    LightLevels levels{Channels(ambient, ambientLevel), Channels(flood, floodLevel)};
    const Vector3D full = levels.Ambient + levels.Flood;
    const double peak = std::max({full.X, full.Y, full.Z});
    // Both lights are divided by the same peak, which keeps their ratio: white at 100 and white at
    // 100 sum to 2, so each becomes 0.5. Dimmer scenes are left as they are.
    if (peak > 1) {
        levels.Ambient = levels.Ambient / peak;
        levels.Flood = levels.Flood / peak;
    }
    return levels;
}

LightLevels LightLevelsOf(const SceneView& scene)
{
    return LightLevelsOf(scene.AmbientColor(), scene.AmbientLight(), scene.FloodColor(), scene.FloodLight());
}

QColor ShadeColor(const QColor& material, const LightLevels& levels, double lambert)
{
    // The absolute value lights a face the same from either side. A NaN or infinite cosine leaves
    // ambient light only.
    const double k = std::isfinite(lambert) ? std::clamp(std::abs(lambert), 0.0, 1.0) : 0.0;
    auto channel = [&](double base, double ambient, double flood) {
        return std::clamp(base * (ambient + flood * k), 0.0, 1.0);
    };
    return QColor::fromRgbF(float(channel(material.redF(), levels.Ambient.X, levels.Flood.X)),
                            float(channel(material.greenF(), levels.Ambient.Y, levels.Flood.Y)),
                            float(channel(material.blueF(), levels.Ambient.Z, levels.Flood.Z)));
}

} // namespace scene3d
