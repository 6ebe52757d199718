#pragma once
// Shared set-up of the simulator tests: the default units, fake clock and event pump, a robot
// standing in a known pose, and small helpers to analyse a program and read its frames.

#include "support/FakeServices.h"
#include "model/robo3D.h"
#include "platform/NilObjectError.h"
#include "simulation/RoboActionClass.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace simtest {

/// The robot the tests simulate on: every servo at 100, camera (10, 20, -30), free.
inline RoboStartState StandingRobot()
{
    RoboStartState robot;
    robot.mServo.fill(100);
    robot.mCameraPan = 10;
    robot.mCameraTilt = 20;
    robot.mCameraPos = -30;
    robot.mGrounding = 0;
    return robot;
}

/// The default units of a fresh installation.
inline void SetDefaultUnits()
{
    robo3D::gTimeUnit = 0.03;
    robo3D::gAngleUnit = 20;
    robo3D::gPowerUnit = 1;
    robo3D::gHighSpeed = 30;
    robo3D::UpdateDerivedUnits();
}

/// Lines joined with CR, the line end of program text inside the system.
inline QString Program(const QStringList& lines)
{
    return lines.join(QLatin1Char('\r'));
}

/// A MOVE G24 line with every servo at `value`.
inline QString Move24(int value)
{
    QStringList values;
    for (int i = 0; i < 24; ++i)
        values << QString::number(value);
    return QStringLiteral("MOVE G24,") + values.join(QLatin1Char(','));
}

class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultUnits(); }

    std::shared_ptr<RoboActionClass> NewRun(RoboActionLimits limits = RoboActionLimits())
    {
        return std::make_shared<RoboActionClass>(StandingRobot(), nullptr, limits);
    }

    std::shared_ptr<RoboActionClass> Analyse(const QString& text, RoboActionLimits limits = RoboActionLimits())
    {
        auto run = NewRun(limits);
        run->Analize(text);
        return run;
    }

    std::shared_ptr<RoboActionClass> Analyse(const QStringList& lines, RoboActionLimits limits = RoboActionLimits())
    {
        return Analyse(Program(lines), limits);
    }

    testsupport::ScopedServices services;
};

} // namespace simtest
