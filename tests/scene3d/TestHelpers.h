/*
 * Supplies the scene tests with fixture bytes, box texts written on the fly, objects built from
 * such texts and a comparison of vectors within a tolerance. Problems are recorded as non-fatal
 * failures, so each helper still returns and the calling test runs on, with an empty array if a
 * fixture can't be opened.
 */
#pragma once

#include "scene3d/Bounds3D.h"
#include "scene3d/Object3D.h"
#include "scene3d/Vector3D.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace scene3dtest {

inline QByteArray ReadFixture(const char* name)
{
    QFile f(QStringLiteral(ZYL_TEST_DATA_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    return f.readAll();
}

// The 3DMF text of an axis-aligned box from min to max, optionally coloured.
inline QByteArray BoxText(const scene3d::Vector3D& min, const scene3d::Vector3D& max,
                          const QColor& color = QColor())
{
    const scene3d::Vector3D s = max - min;
    QByteArray t = "3DMetafile ( 1 6 Normal toc> )\nContainer (\n";
    // Three edge vectors, then the corner they start from: min (1,2,3) and max (3,6,9) give edges
    // of 2, 4 and 6 at 1 2 3.
    t += QStringLiteral("Box ( %1 0 0  0 %2 0  0 0 %3  %4 %5 %6 )\n")
             .arg(s.X).arg(s.Y).arg(s.Z).arg(min.X).arg(min.Y).arg(min.Z).toUtf8();
    // A default QColor is invalid, which leaves the box without a colour of its own.
    if (color.isValid())
        t += QStringLiteral("AttributeSet ( ) DiffuseColor ( %1 %2 %3 )\n")
                 .arg(color.redF()).arg(color.greenF()).arg(color.blueF()).toUtf8();
    t += ")\n";
    return t;
}

inline std::shared_ptr<scene3d::Object3D> MakeBox(const scene3d::Vector3D& min,
                                                   const scene3d::Vector3D& max,
                                                   const QColor& color = QColor())
{
    auto o = std::make_shared<scene3d::Object3D>();
    EXPECT_TRUE(o->AddShapeFromString(BoxText(min, max, color)));
    return o;
}

inline void ExpectNear(const scene3d::Vector3D& a, const scene3d::Vector3D& b, double eps = 1e-9)
{
    EXPECT_NEAR(a.X, b.X, eps);
    EXPECT_NEAR(a.Y, b.Y, eps);
    EXPECT_NEAR(a.Z, b.Z, eps);
}

} // namespace scene3dtest
