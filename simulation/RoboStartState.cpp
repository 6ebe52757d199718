#include "simulation/RoboStartState.h"

#include "platform/NilObjectError.h"

#if __has_include("model/roboMODEL.h")
#include "model/roboMODEL.h"
#define ZYL_SIMULATION_HAS_ROBOMODEL 1
#endif

RoboStartState StartStateOf(const roboMODEL* model)
{
    platform::NotNil(model, "no robot model for the simulation");
    RoboStartState state;
#ifdef ZYL_SIMULATION_HAS_ROBOMODEL
    // Filled in once the robot model's header is there.
#endif
    return state;
}
