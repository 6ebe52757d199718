// Shading under the scene's lights: a lit colour keeps its material's hue and never goes past
// the material colour, so nothing is washed out to white.
#include "scene3d/Lighting.h"
#include "scene3d/SceneView.h"

#include <gtest/gtest.h>

#include <algorithm>

using scene3d::LightLevelsOf;
using scene3d::ShadeColor;

namespace {

const QColor kWhite(255, 255, 255);

TEST(LightingTest, FullLightShowsTheMaterialColourAndNoMore)
{
    // The scene's own lights: ambient 50 and flood 90, both white, as a new scene has them.
    scene3d::SceneView scene;
    ASSERT_EQ(scene.AmbientLight(), 50);
    ASSERT_EQ(scene.FloodLight(), 90);
    const scene3d::LightLevels light = LightLevelsOf(scene);
    const QColor materials[] = {
        QColor(232, 83, 102),   // the bracket tint
        QColor::fromRgbF(0.78f, 0.8f, 0.84f),  // an untinted bracket
        QColor::fromRgbF(0.92f, 0.92f, 0.94f), // the body cover
        QColor(0, 84, 255), QColor(10, 10, 10), QColor(0, 0, 0),
    };
    for (const QColor& m : materials) {
        EXPECT_EQ(ShadeColor(m, light, 1.0), m) << m.name().toStdString();
        EXPECT_NE(ShadeColor(m, light, 1.0), kWhite);
        for (double lambert : {0.0, 0.2, 0.5, 0.9, 1.0, -1.0}) {
            const QColor c = ShadeColor(m, light, lambert);
            EXPECT_LE(c.red(), m.red());
            EXPECT_LE(c.green(), m.green());
            EXPECT_LE(c.blue(), m.blue());
            // Same hue: every channel is the material's scaled by one factor.
            const double k = m.red() ? double(c.red()) / m.red() : double(c.blue()) / std::max(1, m.blue());
            EXPECT_NEAR(c.red(), m.red() * k, 1.0) << m.name().toStdString() << " " << lambert;
            EXPECT_NEAR(c.green(), m.green() * k, 1.0) << m.name().toStdString() << " " << lambert;
            EXPECT_NEAR(c.blue(), m.blue() * k, 1.0) << m.name().toStdString() << " " << lambert;
        }
    }
    // A face turned away from the flood light keeps the ambient share: 0.5 of 1.4.
    EXPECT_EQ(ShadeColor(QColor(232, 83, 102), light, 0.0),
              QColor::fromRgbF(float(232 / 255.0 * 0.5 / 1.4), float(83 / 255.0 * 0.5 / 1.4),
                               float(102 / 255.0 * 0.5 / 1.4)));
}

TEST(LightingTest, LevelsBelowFullAreKeptAsTheyAre)
{
    struct Row { int ambient, flood; double full; };
    const Row rows[] = {{20, 30, 0.5}, {0, 100, 1.0}, {100, 0, 1.0}, {0, 0, 0.0}, {100, 100, 1.0}, {60, 90, 1.0}};
    for (const Row& r : rows) {
        const scene3d::LightLevels l = LightLevelsOf(kWhite, r.ambient, kWhite, r.flood);
        EXPECT_NEAR(l.Ambient.X + l.Flood.X, r.full, 1e-12) << r.ambient << "/" << r.flood;
        EXPECT_NEAR(ShadeColor(QColor(200, 100, 50), l, 1.0).red(), 200 * r.full, 1.0);
    }
    // Coloured lights: the brightest channel of the sum is the one held to 1.
    const scene3d::LightLevels l = LightLevelsOf(QColor(255, 0, 0), 80, QColor(255, 255, 0), 80);
    EXPECT_NEAR(l.Ambient.X + l.Flood.X, 1.0, 1e-12);
    EXPECT_NEAR(l.Ambient.Y + l.Flood.Y, 0.5, 1e-12);
    EXPECT_EQ(l.Ambient.Z + l.Flood.Z, 0.0);
}

} // namespace
