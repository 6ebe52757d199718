// Drops: pose text dropped onto the window (text, test-made TIFF pictures with real libtiff, JPEG
// snapshots through a fake snapshot module) and program files dropped onto the editor, with the
// question about unsaved changes and the message for a file that cannot be read.
#include "DropWindowFixture.h"

#include "mainwindow/export/TestTiffs.h"
#include "menus/SnapshotSeam.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

using mainwindowtest::DropWindowFixture;
using Answer = platform::MessageService::Answer;

namespace {

// The snapshot module as far as drops need it: the comment of each listed JPEG file.
class FakeSnapshots : public SnapshotLink {
public:
    void DoExpotJPEGImage(const QImage&, const QString&) override {}
    // An unlisted path gives an empty QByteArray, which stands for a JPEG without a comment. The
    // file itself is not opened, so its bytes don't matter.
    QByteArray JpegComment(const QString& path) override { return comments.value(path); }
    // Keyed by the exact path string, so a test fills it with the same Path() result that it puts
    // into the drag.
    QHash<QString, QByteArray> comments;
};

// Sets every slider to 60, which differs from the 120 set by Pose120, so a pose that was taken can
// be told from one that was ignored.
const QString kG24of60 = QStringLiteral("MOVE G24,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60");

class ActionWindowDropsTest : public DropWindowFixture<FakeSnapshots> {
protected:
    // The drag carries a URL list and no text of its own. The caller owns it: in a call such as
    // Event_DropObject(FileDrag(p).get(), 0) the temporary lives until the statement ends.
    static std::unique_ptr<QMimeData> FileDrag(const QString& path)
    {
        auto drag = std::make_unique<QMimeData>();
        drag->setUrls({QUrl::fromLocalFile(path)});
        return drag;
    }
    static std::unique_ptr<QMimeData> TextDrag(const QString& text)
    {
        auto drag = std::make_unique<QMimeData>();
        drag->setText(text);
        return drag;
    }
};

TEST_F(ActionWindowDropsTest, APoseDroppedOntoTheWindowGoesIntoTheSliders)
{
    using testtiffs::MakeTiff;
    // Kept in a variable because the calls below take raw pointers into its bytes.
    const QByteArray pose = kG24of60.toLatin1();
    // The second argument is the page name and the third the image description, as the case names
    // below tell. This description holds no pose, so the case passes only if the page name is
    // read.
    MakeTiff(Path("page.tif"), pose.constData(), "a description");
    MakeTiff(Path("description.tif"), nullptr, pose.constData());
    MakeTiff(Path("neither.tif"), nullptr, nullptr);
    testtiffs::MakeCutTiff(Path("cut.tif"), pose.constData());
    // The bytes are a valid pose, but the file is no TIFF. The drop must not fall back to reading
    // it as text.
    testtiffs::WriteBytes(Path("text.tif"), pose + "\r\n");
    testtiffs::WriteBytes(Path("snap.jpg"), "jpeg");
    testtiffs::WriteBytes(Path("plain.jpg"), "jpeg");
    // The pose stands on the second line, after a remark and a CR LF, so the MOVE line has to be
    // searched for within the comment.
    snapshots.comments[Path("snap.jpg")] = "'snapshot\r\n" + pose;

    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> drag;
        bool posed;
    };
    // Filled with push_back because a Case owns a unique_ptr and can't be copied out of an
    // initializer list.
    std::vector<Case> cases;
    cases.push_back({"TIFF, page name", FileDrag(Path("page.tif")), true});
    cases.push_back({"TIFF, image description only", FileDrag(Path("description.tif")), true});
    cases.push_back({"TIFF, neither", FileDrag(Path("neither.tif")), false});
    cases.push_back({"TIFF, cut", FileDrag(Path("cut.tif")), false});
    cases.push_back({"not a TIFF", FileDrag(Path("text.tif")), false});
    cases.push_back({"JPEG with a comment", FileDrag(Path("snap.jpg")), true});
    cases.push_back({"JPEG without a comment", FileDrag(Path("plain.jpg")), false});
    cases.push_back({"text with MOVE", TextDrag("SPEED 3\r\n" + kG24of60 + "\r\n"), true});
    cases.push_back({"text without MOVE", TextDrag(QStringLiteral("SPEED 3\rWAIT\r")), false});
    auto linuxFileDrag = FileDrag(Path("page.tif"));
    // Now the drag holds the file's URL both as a URL and as plain text. The text has no MOVE
    // line, so the pose can only come from the file.
    linuxFileDrag->setText(QUrl::fromLocalFile(Path("page.tif")).toString(QUrl::FullyEncoded) + "\r\n");
    cases.push_back({"a file drag with its URL as text", std::move(linuxFileDrag), true});

    ActionWindow* w = OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from 120 again. Otherwise the 60 left by the JPEG with a comment would
        // still be there for the JPEG without one.
        Pose120(w);
        w->Event_DropObject(c.drag.get(), 0);
        // The sliders and the robot's joints are checked apart, since a drop has to change both or
        // neither.
        EXPECT_EQ(SliderValues(w), Filled(c.posed ? 60 : 120));
        EXPECT_EQ(JointAngles(*w->mRobo), Filled(c.posed ? 60 : 120));
    }
    // Files without a usable pose, the cut TIFF among them, are passed over without a message.
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

TEST_F(ActionWindowDropsTest, ASnapshotNeedsTheSnapshotModuleAndEveryDropATargetRobot)
{
    testtiffs::WriteBytes(Path("snap.jpg"), "jpeg");
    snapshots.comments[Path("snap.jpg")] = kG24of60.toLatin1();
    ActionWindow* w = OpenWindow();
    Pose120(w);
    // The comment is listed, yet without an installed module there is nobody to ask for it, so the
    // pose has to stay at 120.
    SnapshotLink::Install(nullptr);
    w->Event_DropObject(FileDrag(Path("snap.jpg")).get(), 0);
    EXPECT_EQ(SliderValues(w), Filled(120));

    SnapshotLink::Install(&snapshots);
    // This copy keeps the robot alive while mRobo is empty, so that the same robot can be put back
    // below.
    const std::shared_ptr<roboMODEL> robot = w->mRobo;
    w->mRobo.reset();
    // Text and JPEG are both tried with the module back in place, so the missing robot is the only
    // reason left for ignoring them.
    w->Event_DropObject(TextDrag(kG24of60).get(), 0);
    w->Event_DropObject(FileDrag(Path("snap.jpg")).get(), 0);
    EXPECT_EQ(SliderValues(w), Filled(120));
    // With the robot back, the null drag alone accounts for the unchanged pose in the last check.
    w->mRobo = robot;
    w->Event_DropObject(nullptr, 0);
    EXPECT_EQ(SliderValues(w), Filled(120));
}

TEST_F(ActionWindowDropsTest, TheWindowTakesADropOfATiffFile)
{
    testtiffs::MakeTiff(Path("page.tif"), kG24of60.toLatin1().constData(), nullptr);
    ActionWindow* w = OpenWindow();
    Pose120(w);
    // Goes through the fixture's drag and drop instead of calling the handler, so the window has
    // to accept the drag as well as use it.
    ASSERT_TRUE(DragAndDrop(w, FileDrag(Path("page.tif")).get()));
    EXPECT_EQ(SliderValues(w), Filled(60));
}

TEST_F(ActionWindowDropsTest, AProgramDroppedOntoTheEditorOpensInThisWindow)
{
    const QString bas = MakeFile("walk.bas", "'walk\r\nMOVE G24,60\r\nEND\r\n");
    ActionWindow* w = OpenWindow();
    w->MoveEF_DropObject(w->MoveEF(), FileDrag(bas).get(), 0);
    // The file's CR LF line ends become single CRs in the editor.
    EXPECT_EQ(w->MoveEF()->Text(), "'walk\rMOVE G24,60\rEND\r");
    EXPECT_EQ(w->mFile, bas);
    EXPECT_TRUE(services.messages.asked.isEmpty()); // nothing to lose
    EXPECT_EQ(Windows().size(), 1);

    // Through the editor's own drop, as a file manager drags it (the URL as text too).
    const QString other = MakeFile("other.bas", "WAIT\r\n");
    auto drag = FileDrag(other);
    drag->setText(QUrl::fromLocalFile(other).toString());
    // Aimed at the viewport because that is the widget of a Qt scroll area that receives drag
    // events.
    ASSERT_TRUE(DragAndDrop(w->MoveEF()->viewport(), drag.get()));
    // The file's text replaces the old text whole. The URL that came along as text must not be
    // inserted.
    EXPECT_EQ(w->MoveEF()->Text(), "WAIT\r");
    EXPECT_EQ(w->mFile, other);
}

TEST_F(ActionWindowDropsTest, AnEditorDropAsksBeforeItReplacesChangedText)
{
    const QString old = MakeFile("old.bas", "WAIT\r\n");
    const QString dropped = MakeFile("new.bas", "END\r\n");
    struct Case {
        Answer answer;
        QString text;     // the editor's text after the drop
        QString file;     // the window's file after
        QByteArray saved; // old.bas after
    };
    // Cancel keeps the text and the file, Alternate discards the change, and Action saves it
    // first. When saved, the editor's "WAIT\rSPEED 2" becomes "WAIT\r\nSPEED 2": CR turns into CR
    // LF and no line end is added after the last line.
    const std::vector<Case> cases = {
        {Answer::Cancel, "WAIT\rSPEED 2", old, "WAIT\r\n"},
        {Answer::Alternate, "END\r", dropped, "WAIT\r\n"},
        {Answer::Action, "END\r", dropped, "WAIT\r\nSPEED 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The Action case saves into old.bas, so the file is written afresh to keep the cases
        // independent of their order.
        testtiffs::WriteBytes(old, "WAIT\r\n");
        ActionWindow* w = NewWindow(old);
        w->MoveEF()->SetText("WAIT\rSPEED 2");
        w->EditerTimer()->Fire(); // the typing pause: the modified mark shows
        services.messages.asked.clear();
        services.messages.answers = {c.answer};
        w->MoveEF_DropObject(w->MoveEF(), FileDrag(dropped).get(), 0);
        EXPECT_EQ(services.messages.asked.size(), 1);
        // The question names the file whose changes are at stake, not the one being dropped.
        EXPECT_TRUE(services.messages.asked.value(0).contains("old.bas"));
        EXPECT_EQ(w->MoveEF()->Text(), c.text);
        EXPECT_EQ(w->mFile, c.file);
        EXPECT_EQ(testtiffs::ReadBytes(old), c.saved);
        // Only after Cancel is there still unsaved text. In the other cases the editor shows the
        // dropped file as it was read.
        EXPECT_EQ(w->isWindowModified(), c.answer == Answer::Cancel);
        CloseAllWindows();
    }
}

TEST_F(ActionWindowDropsTest, AnUnreadableDroppedFileChangesNothingAndSaysWhy)
{
    const QString gone = Path("gone.bas");
    const QString large = Path("large.bas");
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(17 * 1024 * 1024)); // sparse: larger than any program
    }
    const QString old = MakeFile("old.bas", "WAIT\r\n");
    for (const QString& path : {gone, large}) {
        SCOPED_TRACE(path.toStdString());
        ActionWindow* w = NewWindow(old);
        // The text differs from old.bas, so a readable file would bring up the question. That no
        // question comes shows that the file is read before the user is asked.
        w->MoveEF()->SetText("WAIT\rSPEED 2");
        services.messages.shown.clear();
        services.messages.asked.clear();
        w->MoveEF_DropObject(w->MoveEF(), FileDrag(path).get(), 0);
        EXPECT_TRUE(services.messages.asked.isEmpty()); // no question for a file that cannot open
        ASSERT_EQ(services.messages.shown.size(), 1);
        EXPECT_TRUE(services.messages.shown[0].contains(QFileInfo(path).fileName()));
        EXPECT_EQ(w->MoveEF()->Text(), "WAIT\rSPEED 2");
        EXPECT_EQ(w->mFile, old);
        EXPECT_EQ(Windows().size(), 1);
        CloseAllWindows();
    }
    // A drop without a file is not the editor's.
    services.messages.shown.clear();
    ActionWindow* w = NewWindow(old);
    // Neither plain text nor a null drag changes the editor here, and neither counts as a failed
    // file, so no message appears.
    w->MoveEF_DropObject(w->MoveEF(), TextDrag(QStringLiteral("MOVE G24,60")).get(), 0);
    w->MoveEF_DropObject(w->MoveEF(), nullptr, 0);
    EXPECT_EQ(w->MoveEF()->Text(), "WAIT\r");
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

} // namespace

namespace {

// Loading a program whose text holds an initial-state block, with live drive on, poses the
// robots from the block but sends nothing to the real robot, by Open (and Open Recent, which
// loads the same way) as by a drop onto the editor; live drive goes on working afterwards.
TEST_F(ActionWindowDropsTest, LoadingABlockInLiveDriveSendsNothingToTheRobot)
{
    QString move0 = QStringLiteral("MOVE G24"), move1 = QStringLiteral("MOVE G24");
    // Each robot gets one value that stands out. move0 becomes "MOVE G24,100,100,60,100,..." with
    // 60 at index 2, and move1 has 150 at index 3, so the checks can tell which line reached which
    // robot.
    for (int s = 0; s < 24; ++s) {
        move0 += s == 2 ? QStringLiteral(",60") : QStringLiteral(",100");
        move1 += s == 3 ? QStringLiteral(",150") : QStringLiteral(",100");
    }
    const QString text = QStringLiteral("'<--ROBOTINITIALSTATE-->\r\n'\t<--SCREEN 400-->\r\n'\t<--COUNT 2-->\r\n"
                                        "'\t<--ROBOT -->\r\n'\t\t<--NAME R0-->\r\n'\t\t<--") + move0 + QStringLiteral("-->\r\n'\t<--/ROBOT-->\r\n"
                                        "'\t<--ROBOT -->\r\n'\t\t<--NAME R1-->\r\n'\t\t<--") + move1 + QStringLiteral("-->\r\n'\t<--/ROBOT-->\r\n"
                                        "'<--/ROBOTINITIALSTATE-->\r\nMOVE G6A,100\r\nEND\r\n");
    const QString bas = MakeFile("block.bas", text.toUtf8());
    // An ASSERT inside a lambda leaves only the lambda, so the check of mFile after load(w) is
    // what stops the test when a load fails.
    const std::vector<std::pair<const char*, std::function<void(ActionWindow*)>>> loads = {
        {"Open", [&](ActionWindow* w) { w->SetFile(bas); }},
        {"drop onto the editor", [&](ActionWindow* w) { ASSERT_TRUE(DragAndDrop(w->MoveEF()->viewport(), FileDrag(bas).get())); }},
    };
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        ActionWindow* w = OpenWindow();
        // Switched on before the load, so that the slider changes made by the load happen in live
        // drive.
        w->mServoDirectMove = true;
        // Drops whatever opening the window may have queued, so that only tasks from the load are
        // counted.
        link.tasks.clear();
        load(w);
        ASSERT_EQ(w->mFile, bas);
        ASSERT_EQ(w->mRobots.size(), 2u);
        EXPECT_EQ(w->mRobo, w->mRobots[1]); // the block was applied
        // The sliders show the target robot, which is now the second one, hence the 150 from
        // move1.
        EXPECT_EQ(w->ServoSLD(3)->value(), 150);
        EXPECT_EQ(static_cast<int>(w->mRobots[0]->mMotor[2]->GetAngle()), 60);
        // Nothing may be pending in either form: no timer waiting to fire, and no servo noted as
        // changed for a later send to pick up.
        EXPECT_EQ(w->ServoDirectMoveTimer()->GetMode(), platform::Timer::Mode::Off);
        EXPECT_TRUE(w->mServosChangedSinceSend.empty());
        w->ServoDirectMoveTimer()->Fire(); // even a late tick finds nothing to send
        EXPECT_TRUE(link.tasks.isEmpty());

        // The user's own slider change still goes to the robot.
        w->ServoSLD(4)->setValue(77);
        // A slider change only arms a one-shot timer. The task is made when the timer fires, which
        // the test does by hand.
        EXPECT_EQ(w->ServoDirectMoveTimer()->GetMode(), platform::Timer::Mode::Single);
        w->ServoDirectMoveTimer()->Fire();
        ASSERT_EQ(link.tasks.size(), 1);
        // The task's value is the slider's index 4 plus 5, so 9, and its text is the new slider
        // value in digits.
        EXPECT_EQ(link.tasks[0].value, 4 + 5);
        EXPECT_EQ(link.tasks[0].text, QStringLiteral("77"));
        CloseAllWindows();
        Settle();
    }
}

} // namespace
