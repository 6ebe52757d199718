// A playback frame must fit 8 robots easily inside 30 ms: the grounding change (a rebuild of the
// part tree and a re-pose) and Action.
#include "model/roboMODEL.h"
#include "platform/ResourcesFolder.h"


#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Each benchmark builds its own Scene before its timed loop, so setting up the robots is not
// measured. One iteration runs over all the robots, so the reported time is for the whole group,
// not for one robot.
constexpr int kRobots = 8;

struct Scene {
    Scene()
    {
        // An empty variable counts as unset and falls back to the source tree's folder.
        const char* env = std::getenv("ZYL_MODEL_RESOURCES");
        platform::ResourcesFolder::SetOverride(env && *env ? QString::fromLocal8Bit(env)
                                                           : QStringLiteral(ZYL_SOURCE_DIR_BENCH "/resources/Resources"));
        robo3D::Init();
        for (int i = 0; i < kRobots; ++i)
            robots.push_back(robo3D::NewRoboMODEL(&view, i % 4, std::make_shared<scene3d::Vector3D>(i * 3, 0, 0)));
    }
    // Declared before robots, so it is destroyed after them: each robot was given a pointer to it.
    scene3d::SceneView view;
    std::vector<std::shared_ptr<roboMODEL>> robots;
};

void BM_GroundingChange8Robots(benchmark::State& state)
{
    Scene scene;
    int g = 1;
    for (auto _ : state) {
        for (auto& r : scene.robots)
            r->ChangeGROUNDING(g, false);
        // Alternates 1, 2, 1, so no pass repeats the grounding of the pass before.
        g = g == 1 ? 2 : 1;
    }
}
BENCHMARK(BM_GroundingChange8Robots)->Unit(benchmark::kMillisecond);

void BM_ActionFrame8Robots(benchmark::State& state)
{
    Scene scene;
    std::array<double, 24> pose{};
    double t = 0;
    for (auto _ : state) {
        // Values stay within 60 to 140, and the advancing t gives each frame a new pose.
        for (int i = 0; i < 24; ++i)
            pose[static_cast<size_t>(i)] = 100 + 40 * std::sin(t + i);
        t += 0.1;
        for (auto& r : scene.robots)
            benchmark::DoNotOptimize(r->Action(pose, 0));
    }
}
BENCHMARK(BM_ActionFrame8Robots)->Unit(benchmark::kMillisecond);

} // namespace
