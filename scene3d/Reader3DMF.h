#pragma once

#include "scene3d/Mesh.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

namespace scene3d {

// Reader of the text form of 3DMF model files (the subset described in README.md).
// Anything it cannot read (binary 3DMF, truncated or malformed text, non-finite or huge
// numbers, too large input, too deep nesting, too many triangles) gives Ok == false, no meshes
// and a message; it never throws, crashes or hangs.
class Reader3DMF {
public:
    struct Result {
        bool Ok = false;
        QString Error;
        std::vector<Mesh> Meshes;
    };

    static Result Read(const QByteArray& text);

    static constexpr qsizetype kMaxInputBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;                     // nesting of objects and groups
    static constexpr std::size_t kMaxTriangles = 1'000'000;  // all meshes of one text
    static constexpr std::size_t kMaxPoints = 3'000'000;     // points read or made, all told
    static constexpr std::size_t kMaxCount = 4'000'000;      // any count field in the text
    static constexpr double kMaxMagnitude = 1.0e7;           // largest coordinate accepted

    static QString TooLargeMessage();
};

} // namespace scene3d
