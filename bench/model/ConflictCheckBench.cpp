// The self-collision check may run on every playback frame: one check of a posed robot, free
// and with a grounded foot (whose parts sit deeper in the part tree).
#include "model/roboMODEL.h"
#include "platform/ResourcesFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

std::shared_ptr<roboMODEL> PosedRobot(scene3d::SceneView& view, int grounding)
{
    const char* env = std::getenv("ZYL_MODEL_RESOURCES");
    platform::ResourcesFolder::SetOverride(env && *env ? QString::fromLocal8Bit(env)
                                                       : QStringLiteral(ZYL_SOURCE_DIR_BENCH "/resources/Resources"));
    robo3D::Init();
    auto robot = robo3D::NewRoboMODEL(&view, 0, nullptr);
    std::array<double, robo3D::kServoCount> pose{};
    for (int s = 0; s < robo3D::kServoCount; ++s)
        pose[static_cast<size_t>(s)] = robo3D::gDefaultPose[0][static_cast<size_t>(s)];
    // A step with the left foot lifted onto the right shin: one entry of the report is hit.
    pose[1] = 120;
    pose[2] = 30;
    pose[3] = 160;
    pose[4] = 80;
    robot->ChangeGROUNDING(grounding, false);
    robot->Action(pose, grounding);
    return robot;
}

void BM_ConflictCheck(benchmark::State& state)
{
    scene3d::SceneView view;
    auto robot = PosedRobot(view, static_cast<int>(state.range(0)));
    if (robot->ConflictCheck().isEmpty())
        state.SkipWithError("the pose collides nowhere; part models missing?");
    for (auto _ : state)
        benchmark::DoNotOptimize(robot->ConflictCheck());
}
BENCHMARK(BM_ConflictCheck)->Arg(0)->Arg(1)->ArgName("grounding")->Unit(benchmark::kMicrosecond);

} // namespace
