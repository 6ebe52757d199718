// Starting or continuing the window's simulation run.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/definition/MoveAnaWheel.h"
#include "platform/Timer.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"

#include <QLabel>

namespace {

bool HasInitialStateBlock(const QString& text)
{
    return text.contains(QLatin1String("'<--ROBOTINITIALSTATE-->"), Qt::CaseInsensitive);
}

} // namespace

void ActionWindow::DoAction()
{
    if (mAction && mAction->mAction)
        return;
    auto initialState = [this] {
        if (HasInitialStateBlock(MoveEF()->Text()))
            InitialStateApply(-1);
        else
            DoResetMotor(0);
    };
    if (mAction) {
        mAction->Action();
        if (mAction->mLine <= 1)
            initialState();
        Timer4()->SetMode(platform::Timer::Mode::Multiple);
        return;
    }
    InfoST()->setText(kAnalizingPleaseWaitForAWhile());
    mServoValueSetting = true;
    initialState();
    // The run is held here while it is analysed: a Kill in the meantime drops only the window's
    // reference.
    const auto run = std::make_shared<RoboActionClass>(mRobo.get(), MoveAnaCA());
    mAction = run;
    run->Analize(MoveEF()->Text());
    InfoST()->setText(QString());
    if (mAction != run)
        return;
    run->Action();
    Timer4()->SetMode(platform::Timer::Mode::Multiple);
}
