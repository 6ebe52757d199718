#pragma once
// Shared by the files of roboMODEL only.

namespace robo3D::detail {

/// Raised inside the model when a step cannot be done (a joint or position that is not there,
/// a missing root or scene); each operation catches it and ends silently.
struct PoseStop {};

} // namespace robo3D::detail
