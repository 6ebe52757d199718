#pragma once
// Shared by the files of roboMODEL only.

#include <cstdint>

namespace robo3D::detail {

/// The joints that can turn the head: a head motor on any other number carries nothing.
inline bool IsHeadJoint(int32_t j)
{
    return j == 9 || j == 10 || j == 11 || j == 15 || j == 16 || j == 17;
}

/// Raised inside the model when a step cannot be done (a joint or position that is not there,
/// a missing root or scene); each operation catches it and ends silently.
struct PoseStop {};

} // namespace robo3D::detail
