#pragma once
// How the scene's lights shade a surface: the ambient light everywhere plus the flood light,
// which shines from the camera, by the cosine between a face's normal and the viewing line.
// The two levels are scaled together so that a face in full light shows its material colour
// exactly: a lit colour keeps the material's hue (under white lights) and never goes past it,
// so no colour is washed out towards white.

#include "scene3d/Vector3D.h"

#include <QColor>

namespace scene3d {

class SceneView;

struct LightLevels {
    Vector3D Ambient;  // per channel, 0..1
    Vector3D Flood;    // per channel, 0..1; Ambient + Flood never passes 1 in any channel
};

/// The light levels of a scene: its ambient and flood colours at their levels (0..100).
LightLevels LightLevelsOf(const SceneView& scene);
/// The same from colours and levels.
LightLevels LightLevelsOf(const QColor& ambient, int ambientLevel, const QColor& flood, int floodLevel);

/// A material colour as a face shows it; lambert is the cosine towards the flood light (0..1).
QColor ShadeColor(const QColor& material, const LightLevels& levels, double lambert);

} // namespace scene3d
