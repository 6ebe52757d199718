// The program's initial-state block and the window: applying the parsed block (mInfo) to the
// window and its robots, and writing the window's present state as the block at the top of the
// program.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/program/RobotInfoClass.h"
#include "model/roboMODEL.h"
#include "platform/BevelButton.h"
#include "platform/Timer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "shared/NumberFormat.h"
#include "widgets/MyActionFieldClass.h"

#include <QCheckBox>
#include <QSlider>

#include <algorithm>
#include <cstdint>

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The program without its old block: when the text holds a start line and, after it, an end line
// with something between them, both lines and all between them go (the line end behind the end
// line stays); otherwise the whole text is kept, so nothing after a lone start line is lost.
QString WithoutBlock(const QString& text)
{
    const QString& startLine = RobotInfoClass::kStartLine;
    const QString& endLine = RobotInfoClass::kEndLine;
    const qsizetype start = RobotInfoClass::FindLine(text, startLine);
    if (start < 0)
        return text;
    const qsizetype inside = start + startLine.size();
    const qsizetype end = RobotInfoClass::FindLine(text, endLine, inside);
    if (end <= inside)
        return text;
    return text.left(start) + text.mid(end + endLine.size());
}

} // namespace

void ActionWindow::InitialStateApplyOffBoard(int32_t robot)
{
    // The apply poses the target robots through their sliders, whose change handler queues a
    // live-drive send of each slider it moves. The block is the program's starting state for
    // the 3D model, not a command for the board: what it queued is dropped, and the send timer
    // stopped, whatever way the apply ends.
    struct Disarm {
        ActionWindow& window;
        ~Disarm()
        {
            window.ServoDirectMoveTimer()->SetMode(platform::Timer::Mode::Off);
            window.mServosChangedSinceSend.clear();
        }
    } disarm{*this};
    InitialStateApply(robot);
}

void ActionWindow::InitialStateApply(int32_t robot)
{
    if (!mInfo || !mInfo->mExist)
        return;
    const RobotInfoClass& info = *mInfo;

    // The window's width, so that the 3D view has the recorded width; the window's own limits
    // decide about a width it cannot take.
    const int64_t wanted = static_cast<int64_t>(minimumWidth()) + info.mScreenWidth - 400;
    const int width = static_cast<int>(std::clamp<int64_t>(wanted, minimumWidth(), maximumWidth()));
    if (this->width() != width)
        resize(width, height());

    for (int s = 0; s < robo3D::kServoCount; ++s) {
        QCheckBox* box = ServoCB(s);
        if (box && box->isChecked() != info.mDir[static_cast<size_t>(s)])
            box->setChecked(info.mDir[static_cast<size_t>(s)]);
    }

    const double camera[3] = {info.mCamera.X, info.mCamera.Y, info.mCamera.Z};
    for (int i = 0; i < 3; ++i) {
        QSlider* slider = CameraSLD(i);
        if (slider && static_cast<double>(slider->value()) != camera[i])
            slider->setValue(ZylAction::ToInt32(camera[i]));
    }

    while (static_cast<int32_t>(mRobots.size()) < info.mCount) {
        const size_t before = mRobots.size();
        DoAddRobot(false);
        if (mRobots.size() == before)
            break; // no robot can be made (no scene): the robots there are take the block
    }
    if (mRobots.empty())
        return;

    const int32_t last = static_cast<int32_t>(mRobots.size()) - 1;
    const int32_t first = robot < 0 ? 0 : std::min(robot, last);
    const int32_t through = robot < 0 ? last : first;
    for (int32_t j = first; j <= through; ++j) {
        DoChangeTargetRobo(j);
        roboMODEL* model = mRobots[static_cast<size_t>(j)].get();
        // A robot the block has no section for keeps its state.
        if (!model || j >= static_cast<int32_t>(info.mRobot.size()) || !info.mRobot[static_cast<size_t>(j)])
            continue;
        const RobotStateClass& state = *info.mRobot[static_cast<size_t>(j)];

        if (!state.mName.isEmpty() && !SameName(state.mName, model->mName)) {
            model->mName = state.mName;
            RoboBB()->setText(state.mName);
        }
        model->mBodyPos = std::make_shared<scene3d::Vector3D>(state.mPos.X, state.mPos.Y, state.mPos.Z);
        model->mBodyAngle = scene3d::Vector3D(state.mRot.X, state.mRot.Y, state.mRot.Z);
        model->mHasBracketColor = state.mHasBracketColor;
        if (state.mHasBracketColor)
            model->mBracketColor = state.mBracketColor;
        if (model->mVisible != state.mVisible)
            model->mVisible = state.mVisible;
        if (model->mGrounding != state.mGrounding)
            DoChangeGrounding(state.mGrounding, true);
        for (int k = 0; k < robo3D::kServoCount; ++k) {
            const int32_t v = state.mMove[static_cast<size_t>(k)];
            if (v >= 10 && v <= 190 && v != ServoSLD(k)->value())
                ServoSLD(k)->setValue(v); // the slider poses joint k of robot j
        }
        model->ChangeGROUNDING(model->mGrounding, false);
        // The rebuild hides a robot recorded as hidden; one recorded as visible is shown again,
        // also when the body settings palette had hidden it.
        if (const scene3d::GroupPtr root = model->ROBOT())
            root->SetVisible(model->mVisible);
    }

    if (scene3d::SceneView* scene = RoboSpace()->Scene())
        scene->Update();

    for (int32_t j = first; j <= through; ++j) {
        const roboMODEL* model = mRobots[static_cast<size_t>(j)].get();
        if (model && !SameName(RoboBB()->List(j), model->mName))
            RoboBB()->SetRow(j, model->mName);
    }
}

void ActionWindow::InitialStateInsert(int32_t robot)
{
    const QString rest = WithoutBlock(MoveEF()->Text());

    // A window without a block read from its program (a new document, or a program without
    // one) has nothing to keep: every robot's section is written from its robot.
    if (!mInfo || !mInfo->mExist) {
        mInfo = std::make_shared<RobotInfoClass>();
        robot = -1;
    }
    RobotInfoClass& info = *mInfo;
    info.mScreenWidth = RoboSpace()->width();
    for (int s = 0; s < robo3D::kServoCount; ++s) {
        if (QCheckBox* box = ServoCB(s))
            info.mDir[static_cast<size_t>(s)] = box->isChecked();
    }
    info.mCamera.X = CameraSLD(0)->value();
    info.mCamera.Y = CameraSLD(1)->value();
    info.mCamera.Z = CameraSLD(2)->value();

    const int32_t n = static_cast<int32_t>(mRobots.size());
    info.mCount = n;
    while (static_cast<int32_t>(info.mRobot.size()) < n) {
        auto state = std::make_shared<RobotStateClass>();
        state->mUp = true;
        info.mRobot.push_back(state);
    }
    if (robot < 0) {
        for (int32_t i = 0; i < n; ++i)
            info.mRobot[static_cast<size_t>(i)]->mUp = true;
    } else if (robot < static_cast<int32_t>(info.mRobot.size())) {
        info.mRobot[static_cast<size_t>(robot)]->mUp = true;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (info.mRobot[static_cast<size_t>(i)]->mUp && mRobots[static_cast<size_t>(i)])
            info.SetRobotState(i, *mRobots[static_cast<size_t>(i)]);
    }

    // The editor's lines end in CR: the block is put in that form, and the line end that
    // followed an old block at the top does not become an empty line behind the new one.
    QString block = info.GetInitialState();
    block.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    QString text = block + rest;
    const QString doubled = RobotInfoClass::kEndLine + QStringLiteral("\r\r");
    const qsizetype at = text.indexOf(doubled);
    if (at >= 0)
        text.replace(at, doubled.size(), RobotInfoClass::kEndLine + QLatin1Char('\r'));
    MoveEF()->SetText(text);
}

bool ActionWindow::_InsertMenu_InsertInitialStateInfo_Action()
{
    InitialStateInsert(-1);
    return false;
}
