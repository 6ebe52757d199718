// The command writer: whole lines written at the editor caret (DoCommandWrite), the pose and
// direction lines (DoWriteMove, DoWriteDir), the writer buttons, the Insert menu's marker items
// and command templates, the DIR reader of a loaded document and the Special menu's SPEED and
// WAIT conversions. The line forms and the placement are ProgramLines'; this side reads the
// controls and applies the result through the editor's cursor.
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/document/OptionalControl.h"

#include "mainwindow/program/ProgramLines.h"
#include "menus/MenuItem.h"
#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTextCursor>

namespace {

// Swaps each CR for one LF, so the length stays the same; a CR LF pair would become two line
// breaks.
QString ToEditor(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString TextOf(QComboBox* menu)
{
    return menu ? menu->currentText() : QString();
}

} // namespace

// The selection goes first, so PlaceLine sees the remaining text and a caret position that fits
// it. PlaceLine may choose a place other than the caret, hence the move before inserting. The edit
// block makes removal and insertion a single Undo step.
void ActionWindow::DoCommandWrite(const QString& line)
{
    MyActionFieldClass* editor = MoveEF();
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Positions in the editor's document count one character per line break, as the program
    // text's CR does.
    const ProgramLines::Insertion at = ProgramLines::PlaceLine(editor->Text(), cursor.position(), line);
    cursor.setPosition(static_cast<int>(at.position));
    cursor.insertText(ToEditor(at.inserted));
    cursor.endEditBlock();
    // textCursor() returned a copy; handing it back leaves the caret behind the inserted text with
    // nothing selected.
    editor->setTextCursor(cursor);
}

// Slider i supplies the value at index i, and a missing slider leaves 0 there. The document kind
// in mIsRsf goes along because it affects the form of the pose line.
void ActionWindow::DoWriteMove(const QString& group)
{
    ProgramLines::ServoValues values{};
    for (int i = 0; i < 24; ++i)
        if (QSlider* slider = OptionalControl<QSlider>(*this, "ServoSLD", i))
            values[i] = slider->value();
    DoCommandWrite(ProgramLines::PoseText(group, mIsRsf, values));
}

void ActionWindow::DoWriteDir(const QString& group)
{
    ProgramLines::DirectionFlags flags{};
    for (int i = 0; i < 24; ++i)
        if (QCheckBox* box = OptionalControl<QCheckBox>(*this, "ServoCB", i))
            flags[i] = box->isChecked();
    DoCommandWrite(ProgramLines::DirText(group, flags));
}

// The writer lines that more than one command writes.
static QString CameraLineOf(const ActionWindow& w)
{
    // These stand in for missing sliders: with none of the three present the line is built from 0,
    // 0 and 80.
    int32_t values[3] = {0, 0, 80};
    for (int i = 0; i < 3; ++i)
        if (QSlider* slider = OptionalControl<QSlider>(w, "CameraSLD", i))
            values[i] = slider->value();
    return ProgramLines::CameraLine(values[0], values[1], values[2]);
}

static QString GroundingLineOf(const ActionWindow& w)
{
    return ProgramLines::GroundingLine(w.mRobo ? w.mRobo->GroundingGet() : QStringLiteral("FREE"));
}

// The row's caption doubles as the command word. With 100 chosen, a form 2 document, whose caption
// FixWriterRows set to WAIT, gets "WAIT 100"; a plain one gets "DELAY 100".
static QString DelayLineOf(const ActionWindow& w)
{
    QLabel* row = OptionalControl<QLabel>(w, "WriteCmdST", 3);
    const QString label = row ? row->text() : QStringLiteral("DELAY");
    return label + QLatin1Char(' ') + TextOf(OptionalControl<QComboBox>(w, "WriteDelayCB"));
}

void ActionWindow::WriteCB_Action(MyPicBtnClass* button)
{
    int index = -1;
    // The button is identified by its place among the eight WriteCB controls; the search stops at
    // the first match, and an index still at -1 writes nothing.
    for (int i = 0; i < 8 && index < 0; ++i)
        if (OptionalControl<MyPicBtnClass>(*this, "WriteCB", i) == button)
            index = i;
    switch (index) {
    case 0: DoCommandWrite(GroundingLineOf(*this)); break;
    case 1: DoCommandWrite(CameraLineOf(*this)); break;
    case 2: DoCommandWrite(QStringLiteral("PTP ") + TextOf(OptionalControl<QComboBox>(*this, "PopupMenu4"))); break;
    case 3: DoWriteMove(TextOf(OptionalControl<QComboBox>(*this, "WriteCmdPM", 0))); break;
    case 4: DoWriteDir(TextOf(OptionalControl<QComboBox>(*this, "WriteCmdPM", 1))); break;
    case 5: DoCommandWrite(QStringLiteral("SPEED ") + TextOf(OptionalControl<QComboBox>(*this, "WriteCmdPM", 2))); break;
    case 6: DoCommandWrite(DelayLineOf(*this)); break;
    case 7: DoCommandWrite(QStringLiteral("WAIT")); break;
    default: break;
    }
}

// The item's own text selects the command, ignoring case. MOVE, DIR, SPEED and DELAY take their
// values from the same controls as the writer buttons; any other text is written as it stands.
bool ActionWindow::_kMenu_InsertCommand_Action(int32_t index)
{
    const menus::MenuItem* item = kMenu_InsertCommand(index);
    if (!item)
        return false;
    const QString text = item->Text();
    auto is = [&text](const char* word) { return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    if (is("MOVE"))
        DoWriteMove(TextOf(OptionalControl<QComboBox>(*this, "WriteCmdPM", 0)));
    else if (is("DIR"))
        DoWriteDir(TextOf(OptionalControl<QComboBox>(*this, "WriteCmdPM", 1)));
    else if (is("SPEED"))
        DoCommandWrite(QStringLiteral("SPEED ") + TextOf(OptionalControl<QComboBox>(*this, "WriteCmdPM", 2)));
    else if (is("DELAY"))
        DoCommandWrite(DelayLineOf(*this));
    else
        DoCommandWrite(text);
    return false;
}

bool ActionWindow::_InsertMenu_InsertCameraInfo_Action()
{
    DoCommandWrite(CameraLineOf(*this));
    return false;
}

bool ActionWindow::_InsertMenu_InsertGroundingInfo_Action()
{
    DoCommandWrite(GroundingLineOf(*this));
    return false;
}

// Depends on mIsRsf, so SetFile stores the loaded kind before calling. Kind 1 leaves the boxes
// alone and kind 2 checks all of them, without reading the text in either case.
void ActionWindow::DoCheckDirection(const QString& text)
{
    if (mIsRsf == 1)
        return;
    if (mIsRsf == 2) {
        for (int i = 0; i < 24; ++i)
            if (QCheckBox* box = OptionalControl<QCheckBox>(*this, "ServoCB", i))
                box->setChecked(true);
        return;
    }
    // Only servos that ReadDirections reports are touched; the other boxes keep their state from
    // before the load.
    for (const auto& [servo, on] : ProgramLines::ReadDirections(text))
        if (QCheckBox* box = OptionalControl<QCheckBox>(*this, "ServoCB", servo))
            box->setChecked(on);
}

QString ActionWindow::ReverseSpeedValue(const QString& text)
{
    return ProgramLines::ReverseSpeedValue(text, robo3D::gAngleUnit);
}

bool ActionWindow::_SpecialSpeedValue_Action()
{
    MoveEF()->SetText(ReverseSpeedValue(MoveEF()->Text()));
    // The flag must flip together with the text: DoAction converts a copy of the program whenever
    // mIsMax1 is set, so a stale flag would make it play with the wrong speed values.
    mIsMax1 = !mIsMax1;
    return false;
}

// Works on the whole program, whatever is selected, and leaves the document kind unchanged.
bool ActionWindow::_SpecialWaittoDelay_Action()
{
    MoveEF()->SetText(ProgramLines::WaitToDelay(MoveEF()->Text()));
    return false;
}
