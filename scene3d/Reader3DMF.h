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
        std::size_t Work = 0; // the elements made or walked (kMaxWork), as far as the read went
        // The elements read from the text (objects, numbers, words, references), on a budget
        // of their own of the same size, as far as the reading went.
        std::size_t ParseWork = 0;
    };

    static Result Read(const QByteArray& text);
    // The same with a smaller (or larger) budget of work in place of kMaxWork (for reading the
    // text and for drawing it alike).
    static Result Read(const QByteArray& text, std::size_t maxWork);

    static constexpr qsizetype kMaxInputBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;                     // nesting of objects and groups
    static constexpr std::size_t kMaxObjectVisits = 1'000'000; // objects reached, all told
    static constexpr std::size_t kMaxTriangles = 1'000'000;  // all meshes of one text
    static constexpr std::size_t kMaxPoints = 3'000'000;     // points read or made, all told
    static constexpr std::size_t kMaxCount = 4'000'000;      // any count field in the text
    static constexpr double kMaxMagnitude = 1.0e7;           // largest coordinate accepted
    // Every element a read makes or walks (object visits, points, contours, faces, triangles,
    // entries of lists and attribute arrays, meshes), each time its object is drawn.
    static constexpr std::size_t kMaxWork = 16'000'000;
    // What one mesh made costs of kMaxWork: every mesh is drawn on its own in every frame, so a
    // text of thousands of colours (a mesh each) is bounded like thousands of triangles each.
    static constexpr std::size_t kMeshWork = 1'024;

    static QString TooLargeMessage();
};

} // namespace scene3d
