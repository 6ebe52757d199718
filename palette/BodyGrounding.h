#pragma once
// Setting a robot's body down on the floor, free of widgets: the gap between the robot's lowest
// point and the top of the floor of the window's first robot, both as scene bounds.

#include <cstdint>
#include <optional>

class roboMODEL;

namespace BodyGrounding {

// The lowest Y of the whole robot (the part group of joint 24) minus the highest Y of the floor
// of robot0: positive when the robot stands above the floor. None when robot0 carries no floor
// or either box is empty.
std::optional<double> Gap(const roboMODEL& robot, const roboMODEL& robot0);

// The "Body Pos.Y" slider value after the body has been lowered by the gap (ten slider steps a
// unit, rounded to the nearest step).
int32_t SliderAfterGap(int32_t sliderValue, double gap);

} // namespace BodyGrounding
