/*
 * Enters the window in ZylRobo's list on construction and takes it out once, on closing or on
 * destruction, with mClosed keeping the two apart. Activation and a change of target reach the
 * palette through PaletteLink, and only while it is shown, so neither of them opens it; the body
 * button toggles it. Inserts and applies are recorded in call order for the tests to compare.
 */
#include "FakeMainWindow.h"

#include "menus/ZylRobo.h"

#include <QCloseEvent>

FakeMainWindow::FakeMainWindow(int robots)
{
    // The tests own the window, so closing it must not delete it as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    mWinID = ZylRobo::AddActiveWindow(this);
    for (int i = 0; i < robots; ++i)
        AddRobot();
    mRobo = mRobots.empty() ? nullptr : mRobots.front();
    mCaption = mRows.isEmpty() ? QString() : mRows.front();
}

FakeMainWindow::~FakeMainWindow()
{
    if (!mClosed)
        ZylRobo::RemoveActiveWindow(mWinID);
}

void FakeMainWindow::AddRobot()
{
    mRobots.push_back(robo3D::NewRoboMODEL(&mScene, 0, nullptr));
    mRows.append(QStringLiteral("ROBOT#") + QString::number(mRobots.size()));
}

void FakeMainWindow::DoChangeTargetRobo(int32_t index)
{
    mRobo = mRobots.at(static_cast<size_t>(index)); // out of range fails, as the window's array does
    mMenuValue = index;
    mCaption = mRows.value(index);
    // Comes last, so that a palette rebinding here finds the new target, menu value and caption in
    // place.
    if (PaletteLink* link = PaletteLink::Palette(); link && link->IsShown())
        link->DoShow(this);
}

int32_t FakeMainWindow::GetTargetRoboNumber()
{
    // Robots are matched by mID, not by pointer. With no match the result is 0, the same as for
    // the first robot.
    for (size_t i = 0; i < mRobots.size(); ++i)
        if (mRobots[i] && mRobo && mRobots[i]->mID == mRobo->mID)
            return static_cast<int32_t>(i);
    return 0;
}

void FakeMainWindow::SetRoboRowText(int32_t row, const QString& text)
{
    if (row >= 0 && row < mRows.size())
        mRows[row] = text;
}

void FakeMainWindow::InitialStateInsert(int32_t robot)
{
    mInserted.append(robot);
}

void FakeMainWindow::InitialStateApply(int32_t robot)
{
    mApplied.append(robot);
    if (mOnApply)
        mOnApply(robot);
}

void FakeMainWindow::Activate()
{
    if (PaletteLink* link = PaletteLink::Palette(); link && link->IsShown())
        link->DoShow(this);
    ZylRobo::SetFrontWindow(this);
}

void FakeMainWindow::BodyPosBtn_Action()
{
    PaletteLink* link = PaletteLink::Palette();
    if (!link)
        return;
    if (link->IsShown())
        link->Close();
    else
        link->DoShow(this);
}

void FakeMainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (mClosed)
        return;
    mClosed = true;
    // Removal comes before the check below, otherwise this window would still count as open and
    // the last one would never take the palette with it.
    ZylRobo::RemoveActiveWindow(mWinID);
    if (ZylRobo::OpenMainWindows().isEmpty())
        if (PaletteLink* link = PaletteLink::Palette(); link && link->IsShown())
            link->Close();
}
