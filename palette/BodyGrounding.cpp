/*
 * Measures how far a robot hangs above a floor by comparing two scene-space boxes, and turns that
 * distance into a new slider position.
 */
#include "palette/BodyGrounding.h"

#include "model/roboMODEL.h"
#include "palette/BodyRowTable.h"

namespace BodyGrounding {

std::optional<double> Gap(const roboMODEL& robot, const roboMODEL& robot0)
{
    if (!robot0.mFloor)
        return std::nullopt;
    const scene3d::GroupPtr body = robot.ROBOT();
    if (!body)
        return std::nullopt;
    const scene3d::Bounds3D b = body->ComputeBounds(scene3d::kBoundsScene);
    const scene3d::Bounds3D f = robot0.mFloor->ComputeBounds(scene3d::kBoundsScene);
    if (b.IsEmpty || f.IsEmpty)
        return std::nullopt;
    return b.Min.Y - f.Max.Y;
}

int32_t SliderAfterGap(int32_t sliderValue, double gap)
{
    // With the slider at 25, a gap of 1.2 gives 13; a negative gap raises the slider.
    return BodyRowTable::RoundToInt32(static_cast<double>(sliderValue) - 10.0 * gap);
}

} // namespace BodyGrounding
