#pragma once
// The names of a robot's parts as the 3D view shows them in its help tag and status line (fixed
// English texts): part 0..23 the part moved by that servo's joint, 24 and 25 the body.
#include <QString>

#include <cstdint>

namespace mainwindowview {

// The name of part n; headMotor is the servo number of the head motor (-1: the type has none),
// whose part is "Head". A part outside 0..25 has no name.
QString PartName(int32_t n, int32_t headMotor);

} // namespace mainwindowview
