#pragma once
// A stand-in for the robot model in the benchmarks: 38 part-model texts shaped like servo cases
// and brackets, and a 32-part robot of 26 joint groups built from them through the shape cache.

#include "scene3d/Group3D.h"
#include "scene3d/Object3D.h"
#include "scene3d/SceneView.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

namespace scene3dbench {

// One part model: a case (Box), a bracket plate (Polygon) and a round horn (TriMesh, 48
// segments), about 200 triangles and 12 KB of text, like the authored part models.
inline QString PartModelText(int i)
{
    const double w = 0.8 + 0.05 * (i % 7), h = 1.2 + 0.1 * (i % 5), d = 0.9;
    QString t = QStringLiteral("3DMetafile ( 1 6 Normal toc> )\n# part model %1\n").arg(i);
    t += QStringLiteral("BeginGroup ( DisplayGroup ( ) )\nTranslate ( 0 %1 0 )\n").arg(-h * i * 0.02);
    t += QStringLiteral("Container (\n  Box ( %1 0 0  0 %2 0  0 0 %3  %4 %5 %6 )\n"
                        "  AttributeSet ( ) DiffuseColor ( 0.2 0.2 0.2 )\n)\n")
             .arg(w).arg(h).arg(d).arg(-w / 2).arg(-h / 2).arg(-d / 2);
    t += QStringLiteral("Container (\n  Polygon ( 6 %1 %2 %3  %4 %2 %3  %4 %5 %3  %6 %7 %3  %8 %7 %3  %1 %5 %3 )\n"
                        "  AttributeSet ( ) DiffuseColor ( 0.8 0.8 0.85 )\n)\n")
             .arg(-w).arg(-h).arg(d / 2 + 0.05).arg(w).arg(0.0).arg(w * 0.5).arg(h * 0.7).arg(-w * 0.5);
    const int seg = 48;
    QString pts, tris;
    pts += QStringLiteral("0 %1 0  0 %2 0\n").arg(h / 2).arg(h / 2 + 0.1);
    for (int s = 0; s < seg; ++s) {
        const double a = 2 * 3.14159265358979 * s / seg;
        const double x = 0.3 * std::cos(a), z = 0.3 * std::sin(a);
        pts += QStringLiteral("%1 %2 %3  %1 %4 %3\n").arg(x, 0, 'f', 6).arg(h / 2).arg(z, 0, 'f', 6).arg(h / 2 + 0.1);
        const int b = 2 + 2 * s, n = 2 + 2 * ((s + 1) % seg);
        tris += QStringLiteral("0 %1 %2  1 %3 %4  %1 %2 %4  %1 %4 %3\n").arg(b).arg(n).arg(b + 1).arg(n + 1);
    }
    t += QStringLiteral("Container (\n  TriMesh ( %1 0 0 0 %2 0\n%3%4  -0.3 0 -0.3 0.3 1 0.3 False )\n"
                        "  AttributeSet ( ) DiffuseColor ( 0.9 0.9 0.9 )\n)\n")
             .arg(seg * 4).arg(2 + 2 * seg).arg(tris, pts);
    t += QStringLiteral("EndGroup ( )\n");
    return t;
}

inline const QStringList& PartModels()
{
    static const QStringList texts = [] {
        QStringList l;
        for (int i = 0; i < 38; ++i)
            l << PartModelText(i);
        return l;
    }();
    return texts;
}

// Builds a robot of 26 joint groups and 32 parts under a root group, each joint turned about
// its pivot, and returns the root.
inline scene3d::GroupPtr BuildRobot(double angle)
{
    using namespace scene3d;
    const QStringList& parts = PartModels();
    std::vector<GroupPtr> joints(26);
    for (auto& j : joints)
        j = std::make_shared<Group3D>();
    int part = 0;
    auto addPart = [&](int joint, double dy) {
        auto o = std::make_shared<Object3D>();
        o->AddShapeFromString(parts[part % parts.size()]);
        o->SetPosition(0, dy, 0);
        if (part % 3 == 0)
            o->SetDiffuseColor(QColor(0, 80, 255));
        joints[std::size_t(joint)]->Append(o);
        ++part;
    };
    // Chains from the body (24): arms 6>7>8, 12>13>14, legs 4>3>2>1>0, 22>21>20>19>18, head 10.
    const std::vector<std::vector<int>> chains = {{6, 7, 8}, {12, 13, 14}, {4, 3, 2, 1, 0},
                                                  {22, 21, 20, 19, 18}, {10}};
    addPart(24, 0.0);
    addPart(24, 1.0);
    for (const auto& chain : chains) {
        int parent = 24;
        double y = 0;
        for (int j : chain) {
            joints[std::size_t(parent)]->Append(joints[std::size_t(j)]);
            y -= 1.5;
            const Vector3D pivot(j < 12 ? 1.5 : -1.5, y, 0);
            joints[std::size_t(j)]->Orientation()->SetRotateAboutAxis(1, 0, 0, angle);
            joints[std::size_t(j)]->SetPosition(pivot - joints[std::size_t(j)]->Orientation()->Transform(pivot));
            addPart(j, y);
            addPart(j, y - 0.7);
            parent = j;
        }
    }
    // Fill up to 32 parts on the remaining joints.
    for (int j : {9, 11, 15, 16, 17, 5, 23, 25})
        if (part < 32)
            joints[24]->Append(joints[std::size_t(j)]);
    while (part < 32)
        addPart(24, 2.0 + part * 0.1);
    joints[24]->Yaw(3.14);
    return joints[24];
}

} // namespace scene3dbench
