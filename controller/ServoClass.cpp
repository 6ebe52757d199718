/*
 * Sets a servo record's starting values; channels 2 and 20, for example, both get angle 145.
 */
#include "controller/ServoClass.h"

ServoClass::ServoClass(int32_t channel) : mID(channel)
{
    mZeroPoint = 255;
    switch (channel) {
    case 1:
    case 19: mInitialAngle = 76; break;
    case 2:
    case 20: mInitialAngle = 145; break;
    case 3:
    case 21: mInitialAngle = 93; break;
    default: mInitialAngle = 100; break;
    }
}
