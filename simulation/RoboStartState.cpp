/*
 * Copies a robot model's joint angles, camera, grounding and body placement into a plain value, so
 * that later changes to the model do not reach it.
 */
#include "simulation/RoboStartState.h"

#include "model/roboMODEL.h"
#include "platform/NilObjectError.h"

RoboStartState StartStateOf(const roboMODEL* model)
{
    platform::NotNil(model, "no robot model for the simulation");
    RoboStartState state;
    for (int i = 0; i < 24; ++i) {
        const MotorInfoClass* joint = platform::NotNil(model->mMotor[static_cast<size_t>(i)].get(), "no joint");
        state.mServo[static_cast<size_t>(i)] = joint->GetAngle();
    }
    state.mCameraPan = model->mCameraPan;
    state.mCameraTilt = model->mCameraTilt;
    state.mCameraPos = model->mCameraPos;
    state.mGrounding = model->mGrounding;
    // The body position is optional: without one the state keeps its zeros.
    if (model->mBodyPos)
        state.mBodyPos = {model->mBodyPos->X, model->mBodyPos->Y, model->mBodyPos->Z};
    state.mBodyAngle = {model->mBodyAngle.X, model->mBodyAngle.Y, model->mBodyAngle.Z};
    return state;
}
