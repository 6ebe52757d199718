// The program document in the real window: files of each kind load to their text and kind and
// the window's saves reload byte for byte; Save and Save As propose their names and keep the
// kind; failed saves keep the old file and the modified mark; unreadable and odd files never
// crash; the command writer and the Special menu.
#include "MainWindowFixture.h"

#include "support/FileSizeLimit.h"

#include "mainwindow/program/RobotInfoClass.h"
#include "menus/MenuBar1.h"
#include "menus/MenuRouter.h"
#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "platform/AtomicFile.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTextCursor>

#include <optional>

using mainwindowtest::MainWindowFixture;
using Answer = platform::MessageService::Answer;

namespace {

QByteArray Bytes(const char* data, size_t size)
{
    return QByteArray(data, static_cast<qsizetype>(size));
}
#define BYTES(literal) Bytes(literal, sizeof(literal) - 1)

const QByteArray kHeader1 = BYTES("This is roboScript file\r\nDo not edit this contents !\0\0\3");
const QByteArray kHeader2 = BYTES("This is roboScripts file!\r\nDo not edit this contents!\r\n");

class ActionWindowProgramFileTest : public MainWindowFixture {
protected:
    void Dispatch(ActionWindow* w, const char* item, int index = -1)
    {
        menus::MenuRouter::Refresh(w);
        menus::MenuRouter::Dispatch(w, *MenuBar1::Instance().FindItem(item, index));
    }
    void PutCaretAtEnd(ActionWindow* w)
    {
        QTextCursor cursor = w->MoveEF()->textCursor();
        cursor.movePosition(QTextCursor::End);
        w->MoveEF()->setTextCursor(cursor);
    }
};

TEST_F(ActionWindowProgramFileTest, EachKindLoadsAndTheWindowsSaveReloadsByteForByte)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
        int kind;
        bool max1;
    };
    const std::vector<Case> cases = {
        {"walk.bas",
         BYTES("'\x95\xE0\x8D\x73\x83\x65\x83\x58\x83\x67\r\nDIR G24,1,0\r\n'<--ROBOTINITIALSTATE-->\r\n"
               "'<--/ROBOTINITIALSTATE-->\r\nEND\r\n"),
         QString::fromUtf8("'歩行テスト\rDIR G24,1,0\r'<--ROBOTINITIALSTATE-->\r'<--/ROBOTINITIALSTATE-->\rEND\r"), 0,
         false},
        {"form1.rsf", kHeader1 + "MOVE24  99,\rSPEED 5\r", "MOVE24  99,\rSPEED 5\r", 1, false},
        {"form2.RSF", kHeader2 + "SPEED 5\r\nWAIT 500\r\n", "SPEED 5\rWAIT 500\r", 2, true},
        {"form1-named.bas", kHeader1 + "END", "END", 1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString file = MakeFile(test.name, test.bytes);
        ActionWindow* w = NewWindow(file);
        EXPECT_EQ(w->MoveEF()->Text(), test.text);
        EXPECT_EQ(w->mIsRsf, test.kind);
        EXPECT_EQ(w->mIsMax1, test.max1);
        EXPECT_FALSE(w->isWindowModified());
        Dispatch(w, "FileSave");
        const QByteArray saved = testsupport::ReadAll(file);
        // Form 1 files the app did not write may hold other line ends; the app's own bytes are
        // stable from the first save on.
        ActionWindow* again = NewWindow(file);
        EXPECT_EQ(again->MoveEF()->Text(), test.text);
        EXPECT_EQ(again->mIsRsf, test.kind);
        Dispatch(again, "FileSave");
        EXPECT_EQ(testsupport::ReadAll(file), saved);
        if (test.kind == 0) {
            EXPECT_EQ(saved, test.bytes);
        }
        CloseAllWindows();
        Settle();
    }
}

TEST_F(ActionWindowProgramFileTest, ABlockInTheLoadedTextBecomesTheWindowsInfo)
{
    ActionWindow* w = NewWindow(MakeFile("block.bas", "'<--ROBOTINITIALSTATE-->\r\n'\t<--SCREEN 300-->\r\n"
                                                      "'<--/ROBOTINITIALSTATE-->\r\nEND\r\n"));
    ASSERT_TRUE(w->mInfo);
    EXPECT_TRUE(w->mInfo->mExist);
    EXPECT_EQ(w->mInfo->mScreenWidth, 300);
}

TEST_F(ActionWindowProgramFileTest, NewThenSaveProposesUntitledWithTheWindowNumber)
{
    ActionWindow* w = NewWindow();
    const QString target = settings.Documents() + "/mine.bas";
    services.fileDialogs.answers = {target};
    Dispatch(w, "FileSave");
    EXPECT_EQ(services.fileDialogs.lastDefaultName, "Untitled01.bas");
    EXPECT_EQ(w->mFile, QFileInfo(target).canonicalFilePath());
    EXPECT_EQ(w->Title(), "mine.bas");
    const QString creator = platform::MacFileAttributes::Creator(target); // empty where the file system keeps none
    EXPECT_TRUE(creator.isEmpty() || creator == "ZylA") << creator.toStdString();
}

TEST_F(ActionWindowProgramFileTest, ACancelledSaveDialogChangesNothing)
{
    ActionWindow* w = NewWindow();
    w->MoveEF()->SetText("END");
    services.fileDialogs.answers = {QString()};
    Dispatch(w, "FileSaveAs");
    EXPECT_TRUE(w->mFile.isEmpty());
    EXPECT_EQ(services.messages.shown.size(), 0);
}

TEST_F(ActionWindowProgramFileTest, SaveAsOfAForm2DocumentAsBasKeepsItsHeader)
{
    ActionWindow* w = NewWindow(MakeFile("f2.rsf", kHeader2 + "DELAY 500\r\n"));
    ASSERT_EQ(w->mIsRsf, 2);
    const QString target = settings.Documents() + "/copy.bas";
    services.fileDialogs.answers = {target};
    Dispatch(w, "FileSaveAs");
    EXPECT_EQ(services.fileDialogs.lastDefaultName, "Untitled01.rsf");
    EXPECT_EQ(testsupport::ReadAll(target), kHeader2 + "WAIT 500\r\n");
    ActionWindow* back = NewWindow(target);
    EXPECT_EQ(back->mIsRsf, 2);
    EXPECT_EQ(back->MoveEF()->Text(), "WAIT 500\r");
}

TEST_F(ActionWindowProgramFileTest, ASaveIntoAReadOnlyFolderKeepsTheOldFileTheMarkAndSaysWhy)
{
    const QString folder = settings.Documents() + "/locked";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/walk.bas";
    ASSERT_TRUE(testsupport::WriteAll(file, "END\r\n"));
    ActionWindow* w = NewWindow(file);
    w->MoveEF()->SetText("MOVE G24,100,100,100,100,100,100\rEND");
    w->setWindowModified(true);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root writes into a read-only folder: a file-size limit makes the write fail for root too.
    std::optional<testsupport::ScopedFileSizeLimit> limit;
    if (QFile probe(folder + "/probe"); probe.open(QIODevice::WriteOnly)) {
        probe.close();
        QFile::remove(folder + "/probe");
        limit.emplace(16);
    }
    Dispatch(w, "FileSave");
    limit.reset();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(services.sound.beeps, 1);
    ASSERT_EQ(services.messages.shown.size(), 1);
    const QString message = services.messages.shown[0];
    EXPECT_TRUE(message.startsWith("Save Error...")) << message.toStdString();
    EXPECT_TRUE(message.contains("walk.bas: ") || message.contains(QString::fromUtf8("walk.bas\u201d: ")))
        << message.toStdString();
    EXPECT_GT(message.section(": ", -1).trimmed().size(), 0); // the system's reason
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_EQ(w->mPrevSave, "END\r");
    EXPECT_EQ(w->mFile, QFileInfo(file).canonicalFilePath());
    EXPECT_EQ(w->Title(), "walk.bas");
    EXPECT_EQ(testsupport::ReadAll(file), "END\r\n");
}

TEST_F(ActionWindowProgramFileTest, TextShiftJisCannotHoldIsNamedBeforeAnythingIsWritten)
{
    const QString file = MakeFile("walk.bas", "END\r\n");
    ActionWindow* w = NewWindow(file);
    w->MoveEF()->SetText(QString::fromUtf8("'😀\rEND"));
    services.messages.answers = {Answer::Cancel};
    Dispatch(w, "FileSave");
    ASSERT_EQ(services.messages.asked.size(), 1);
    EXPECT_TRUE(services.messages.asked[0].contains(QString::fromUtf8("😀")));
    EXPECT_EQ(testsupport::ReadAll(file), "END\r\n");
}

// A look-alike would come back as another character: the save asks first, names it with the
// character it will read as, and writes nothing on Cancel; Save Anyway writes its CP932 form.
TEST_F(ActionWindowProgramFileTest, ALookAlikeIsNamedBeforeAnythingIsWritten)
{
    const QString file = MakeFile("walk.bas", "END\r\n");
    const QDateTime written = QFileInfo(file).lastModified();
    ActionWindow* w = NewWindow(file);
    w->MoveEF()->SetText(QString::fromUtf8("'a—b\rEND"));
    services.messages.answers = {Answer::Cancel};
    Dispatch(w, "FileSave");
    ASSERT_EQ(services.messages.asked.size(), 1);
    EXPECT_TRUE(services.messages.asked[0].contains(QString::fromUtf8("— as ―")))
        << services.messages.asked[0].toStdString();
    EXPECT_EQ(testsupport::ReadAll(file), "END\r\n");
    EXPECT_EQ(QFileInfo(file).lastModified(), written);

    services.messages.answers = {Answer::Action};
    Dispatch(w, "FileSave");
    ASSERT_EQ(services.messages.asked.size(), 2);
    EXPECT_EQ(testsupport::ReadAll(file).toHex(' '), QByteArray("'a\x81\x5C" "b\r\nEND").toHex(' '));
    EXPECT_FALSE(w->isWindowModified());

    // Both kinds at once: one question names the character written as "?" and the look-alike.
    w->MoveEF()->SetText(QString::fromUtf8("'😀¥\rEND"));
    services.messages.answers = {Answer::Cancel};
    Dispatch(w, "FileSave");
    ASSERT_EQ(services.messages.asked.size(), 3);
    EXPECT_TRUE(services.messages.asked[2].contains(QString::fromUtf8("😀")));
    EXPECT_TRUE(services.messages.asked[2].contains(QString::fromUtf8("¥ as \\")));
    EXPECT_EQ(testsupport::ReadAll(file).toHex(' '), QByteArray("'a\x81\x5C" "b\r\nEND").toHex(' '));
}

TEST_F(ActionWindowProgramFileTest, AnUnreadableFileIntoAWindowHoldingADocumentKeepsItsText)
{
    ActionWindow* w = NewWindow(MakeFile("walk.bas", "'mine\r\n"));
    const QString big = MakeFile("big.bas", QByteArray(16 * 1024 * 1024 + 1, 'A'));
    const QString missing = settings.Documents() + "/missing.bas";
    const QString folder = settings.Documents();
    for (const QString& path : {big, missing, folder}) {
        SCOPED_TRACE(path.toStdString());
        services.messages.shown.clear();
        w->SetFile(path);
        Settle();
        EXPECT_FALSE(w->IsClosed());
        EXPECT_EQ(Windows().size(), 1);
        EXPECT_EQ(w->MoveEF()->Text(), "'mine\r");
        EXPECT_EQ(w->Title(), "walk.bas");
        EXPECT_EQ(services.messages.shown.size(), 1);
    }
}

TEST_F(ActionWindowProgramFileTest, APlainFileAfterARoboScriptDocumentIsPlainAgain)
{
    ActionWindow* w = NewWindow(MakeFile("f2.rsf", kHeader2 + "WAIT\r\n"));
    ASSERT_EQ(w->mIsRsf, 2);
    const QString plain = MakeFile("plain.bas", "DELAY 5\r\n");
    w->SetFile(plain);
    EXPECT_EQ(w->mIsRsf, 0);
    EXPECT_FALSE(w->mIsMax1);
    if (auto* delay = qobject_cast<QLabel*>(w->Controls().Find("WriteCmdST", 3))) {
        EXPECT_EQ(delay->text(), "DELAY");
    }
    Dispatch(w, "FileSave");
    EXPECT_EQ(testsupport::ReadAll(plain), "DELAY 5\r\n");
}

TEST_F(ActionWindowProgramFileTest, OddFilesLoadOrAreRefusedNeverACrash)
{
    QByteArray binary;
    for (int i = 0; i < 5000; ++i)
        binary.append(static_cast<char>((i * 151) & 0xFF));
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty.bas", QByteArray()},
        {"binary.bas", binary},
        {"cut.rsf", BYTES("This is roboScript file\r\nDo not")},
        {"nul.bas", QByteArray(4096, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ActionWindow* w = NewWindow(MakeFile(name, bytes));
        Settle();
        ASSERT_EQ(Windows().size(), 1);
        EXPECT_EQ(w->mIsRsf, 0);
        CloseAllWindows();
        Settle();
    }
}

TEST_F(ActionWindowProgramFileTest, CameraAndGroundingItemsWriteTheirMarkerLines)
{
    ActionWindow* w = NewWindow();
    w->MoveEF()->SetText("END");
    PutCaretAtEnd(w);
    Dispatch(w, "InsertMenu_InsertCameraInfo");
    auto camera = [w](int i, int missing) {
        auto* slider = qobject_cast<QSlider*>(w->Controls().Find("CameraSLD", i));
        return slider ? slider->value() : missing;
    };
    const int pan = camera(0, 0), tilt = camera(1, 0), zoom = camera(2, 80);
    Dispatch(w, "InsertMenu_InsertGroundingInfo"); // at the end of a text ending in CR: an empty line first
    const QString grounding = w->mRobo ? w->mRobo->GroundingGet() : "FREE";
    EXPECT_EQ(w->MoveEF()->Text(), QString("END\r'<--CAMERA %1,%2,%3-->\r\r'<--FOOTGROUNDING %4-->\r")
                                       .arg(pan).arg(tilt).arg(zoom).arg(grounding));
}

TEST_F(ActionWindowProgramFileTest, LoadingSetsTheDirectionBoxesByKind)
{
    auto boxes = [](ActionWindow* w) {
        QString flags;
        for (int i = 0; i < 24; ++i)
            flags += w->ServoCB(i)->isChecked() ? '1' : '0';
        return flags;
    };
    ActionWindow* w = NewWindow();
    for (int i = 0; i < 24; ++i)
        w->ServoCB(i)->setChecked(false);
    w->SetFile(MakeFile("dir.bas", "'DIR G24,1,1,1\r\nDIR G6B,1,0,1,0,1,0\r\n"));
    EXPECT_EQ(boxes(w), "000000101010000000000000");
    w->SetFile(MakeFile("k1.rsf", kHeader1 + "DIR G24,1,1\r"));
    EXPECT_EQ(boxes(w), "000000101010000000000000");
    w->SetFile(MakeFile("k2.rsf", kHeader2 + "DIR G24,0,0\r\n"));
    EXPECT_EQ(boxes(w), "111111111111111111111111");
}

TEST_F(ActionWindowProgramFileTest, SpecialCommandsConvertTheWholeText)
{
    ActionWindow* w = NewWindow();
    w->MoveEF()->SetText("SPEED 1\rWAIT 500\r'Waiting");
    const double unit = robo3D::gAngleUnit;
    robo3D::SetAngleUnit(20);
    Dispatch(w, "SpecialSpeedValue");
    robo3D::SetAngleUnit(unit);
    EXPECT_TRUE(w->mIsMax1);
    EXPECT_EQ(w->MoveEF()->Text(), "SPEED 15\rWAIT 500\r'Waiting");
    Dispatch(w, "SpecialWaittoDelay");
    EXPECT_EQ(w->MoveEF()->Text(), "SPEED 15\rDELAY 500\r'DELAYing");
    EXPECT_TRUE(w->mIsMax1);
}

// The writer buttons and the templates built from the writer rows, in each document kind.
TEST_F(ActionWindowProgramFileTest, WriterButtonsAndTemplatesInEachKind)
{
    ActionWindow* probe = NewWindow();
    if (!probe->Controls().Find("WriteCB", 3) || !probe->Controls().Find("ServoSLD", 0))
        GTEST_SKIP() << "the writer rows are not in this window's layout";
    CloseAllWindows();
    Settle();
    const QString files[3] = {MakeFile("k0.bas", "END"), MakeFile("k1.rsf", kHeader1 + "END"),
                              MakeFile("k2.rsf", kHeader2 + "END")};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        ActionWindow* w = NewWindow(files[kind]);
        ASSERT_EQ(w->mIsRsf, kind);
        w->mServoValueSetting = true;
        for (int i = 0; i < 24; ++i)
            w->ServoSLD(i)->setValue(100);
        w->ServoSLD(0)->setValue(90);
        w->mServoValueSetting = false;
        w->WriteCmdPM(0)->setCurrentText("G6A");
        const QString pose = kind == 0   ? "MOVE G6A,90,100,100,100,100,100"
                             : kind == 1 ? "MOVE24  90, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, "
                                           "100, 100, 100, 100, 100, 100, 100, 100, 100,"
                                         : "MOVE G24,90,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,"
                                           "100,100,100,100,100,100";
        const QString delay = (kind == 2 ? "WAIT " : "DELAY ") + w->WriteDelayCB()->currentText();
        const QString speed = "SPEED " + w->WriteCmdPM(2)->currentText();
        struct Step {
            std::function<void()> act;
            QString line;
        };
        const std::vector<Step> steps = {
            {[&] { w->WriteCB_Action(w->WriteCB(3)); }, pose},
            {[&] { Dispatch(w, "kMenu_InsertCommand", 46); }, pose},
            {[&] { w->WriteCB_Action(w->WriteCB(5)); }, speed},
            {[&] { Dispatch(w, "kMenu_InsertCommand", 49); }, speed},
            {[&] { w->WriteCB_Action(w->WriteCB(6)); }, delay},
            {[&] { Dispatch(w, "kMenu_InsertCommand", 15); }, delay},
            {[&] { w->WriteCB_Action(w->WriteCB(7)); }, "WAIT"},
            {[&] { Dispatch(w, "kMenu_InsertCommand", 14); }, "WAIT"},
        };
        for (const Step& step : steps) {
            w->MoveEF()->SetText("END");
            PutCaretAtEnd(w);
            step.act();
            EXPECT_EQ(w->MoveEF()->Text(), "END\r" + step.line + "\r");
        }
        if (kind > 0) {
            EXPECT_FALSE(w->WriteCmdPM(0)->isEnabled());
            EXPECT_FALSE(w->WriteCmdPM(1)->isEnabled());
            EXPECT_TRUE(w->WriteCmdST(4)->isHidden());
        }
        CloseAllWindows();
        Settle();
    }
}

} // namespace
