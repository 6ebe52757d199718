/*
 * Makes frames for a program line and copies a segment's body keys into them, values and flag
 * together.
 */
#include "simulation/MoveValueClass.h"

#include "platform/NilObjectError.h"
#include "simulation/MoveCalcClass.h"

MoveValueClass::MoveValueClass(int32_t line)
    : mLine(line)
{
}

void MoveValueClass::SetPosition(const MoveCalcClass* segment)
{
    platform::NotNil(segment, "no segment for the body position");
    // Without a key the frame keeps what it had, at first a fourth value of -1.
    if (!segment->mPosChgX)
        return;
    mPosition = segment->mPosition;
    mPosChgX = true;
}

void MoveValueClass::SetRotation(const MoveCalcClass* segment)
{
    platform::NotNil(segment, "no segment for the body rotation");
    if (!segment->mRotChgX)
        return;
    mRotation = segment->mRotation;
    mRotChgX = true;
}
