#pragma once
#include "platform/ProgressWheel.h"
#include "simulation/RoboActionClass.h"

// The window's progress wheel MoveAnaCA, handed to each simulation run it starts: the run shows
// it turning while the program text is analysed and hides it afterwards.
class MoveAnaWheel : public platform::ProgressWheel, public RoboActionBusyWheel {
    Q_OBJECT
public:
    using platform::ProgressWheel::ProgressWheel;
    void SetBusy(bool busy) override { platform::ProgressWheel::SetBusy(busy); }
};
