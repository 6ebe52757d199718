// Poses in and out of the servo sliders: a pose text applied to the target robot
// (SetMotorAngle), the MOVE lines under the editor's selection read back (DoReadMove, the read
// toggle MoveReadBB), pose text pasted into the sliders (DoPasteMoveData, Edit > Paste MOVE
// data), the sliders copied as one MOVE G24 line (Edit > Copy MOVE data) and a finished position
// read of the controller written into the program (DoFinishComm).
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/document/OptionalControl.h"

#include "model/robo3D.h"
#include "model/robo3DMoveText.h"
#include "model/roboMODEL.h"
#include "platform/Services.h"
#include "shared/NumberFormat.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QComboBox>
#include <algorithm>
#include <QSlider>
#include <QStringList>

namespace {

constexpr int32_t kLowestServoValue = 10;
constexpr int32_t kHighestServoValue = 190;

} // namespace

void ActionWindow::SetMotorAngle(const QString& moveText)
{
    if (!mRobo)
        return;
    mRobo->MOVE(moveText);
    // The sliders show the model's whole pose; under the flag their change handling neither
    // poses the model again, nor switches the read toggle off, nor drives the board. A caller
    // that already holds the flag (a playing run) keeps it.
    ServoValueSettingGuard setting(*this);
    for (int s = 0; s < robo3D::kServoCount; ++s)
        if (QSlider* slider = OptionalControl<QSlider>(*this, "ServoSLD", s))
            slider->setValue(ZylAction::ToInt32(mRobo->mMotor[s]->GetAngle()));
}

void ActionWindow::DoReadMove()
{
    MyActionFieldClass* editor = MoveEF();
    const QString text = editor->Text(); // CR line ends
    const QStringList lines = text.split(QLatin1Char('\r'));
    // Line numbers of the selection's start and end; the editor does not wrap, so they are the
    // text's own lines.
    auto lineAt = [&text](int position) {
        return static_cast<int>(text.left(position).count(QLatin1Char('\r')));
    };
    const int start = editor->SelStart();
    const int first = lineAt(start);
    const int last = std::min<int>(lineAt(start + editor->SelLength()), static_cast<int>(lines.size()) - 1);
    QString selected;
    for (int line = first; line <= last; ++line)
        selected += lines[line] + QLatin1Char('\r');
    SetMotorAngle(selected);
}

void ActionWindow::MoveEF_SelChange(MyActionFieldClass*)
{
    if (MoveReadBB()->Value)
        DoReadMove();
}

void ActionWindow::MoveReadBB_Action(MyPicBtnClass*)
{
    if (MoveReadBB()->Value)
        DoReadMove();
}

void ActionWindow::MoveReadBB_Open(MyPicBtnClass*)
{
    // The pause button lies exactly on the play button (PausePB_Open does the same).
    MyPicBtnClass* play = OptionalControl<MyPicBtnClass>(*this, "PlayPB");
    MyPicBtnClass* pause = OptionalControl<MyPicBtnClass>(*this, "PausePB");
    if (play && pause)
        pause->move(play->pos());
}

void ActionWindow::DoPasteMoveData(const QString& text)
{
    const QString merged = robo3D::ArrangeMoveData(text, true);
    if (merged.isEmpty())
        return;
    // mServoValueSetting stays as it is: each changed slider's own handling poses the model,
    // switches the read toggle off and, in live-drive mode, drives the servo.
    for (int s = 0; s < robo3D::kServoCount; ++s) {
        const int32_t value = robo3D::GetMoveG24Value(merged, s);
        if (value < kLowestServoValue || value > kHighestServoValue)
            continue;
        if (QSlider* slider = OptionalControl<QSlider>(*this, "ServoSLD", s))
            slider->setValue(value);
    }
}

bool ActionWindow::_EditCopy_Action()
{
    QString pose = QStringLiteral("MOVE G24");
    for (int s = 0; s < robo3D::kServoCount; ++s) {
        QSlider* slider = OptionalControl<QSlider>(*this, "ServoSLD", s);
        pose += QLatin1Char(',') + QString::number(slider ? slider->value() : 100);
    }
    platform::Services::Clipboard().SetText(pose);
    return true;
}

bool ActionWindow::_EditPaste_Action()
{
    platform::ClipboardService& clipboard = platform::Services::Clipboard();
    if (clipboard.HasText())
        DoPasteMoveData(clipboard.Text());
    return true;
}

void ActionWindow::DoFinishComm()
{
    // What the read was started for; every end of a read clears it.
    const QString mode = mCommMode;
    mCommMode.clear();
    if (!mReadMotorWrite)
        return;
    static const QString kRead = QStringLiteral("READ_SERVO_WRITE_");
    if (!mode.startsWith(kRead, Qt::CaseInsensitive))
        return;
    const QString group = mode.mid(kRead.size()).toUpper();
    if (group == QLatin1String("G24")) {
        // The MOVE writer row decides: one MOVE G24 line, or the four group lines.
        QComboBox* row = OptionalControl<QComboBox>(*this, "WriteCmdPM", 0);
        const bool whole = row && row->currentText().compare(QLatin1String("G24"), Qt::CaseInsensitive) == 0;
        DoWriteMove(whole ? QStringLiteral("G24") : QStringLiteral("G6"));
    } else if (group == QLatin1String("G6A") || group == QLatin1String("G6B") || group == QLatin1String("G6C")
               || group == QLatin1String("G6D")) {
        DoWriteMove(group);
    }
}
