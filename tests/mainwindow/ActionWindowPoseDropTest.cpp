// Poses dropped onto the 3D view, as the desktop delivers the drags: text, test-made TIFF
// pictures (real libtiff) and JPEG files read by the real JPEG segment reader behind a fake
// snapshot module; the files the view refuses.
#include "DropWindowFixture.h"

#include "mainwindow/document/SnapshotJpegComments.h"
#include "mainwindow/export/TestTiffs.h"
#include "menus/SnapshotSeam.h"
#include "scene3d/view/SceneViewWidget.h"
#include "snapshots/files/JPEGClass.h"
#include "snapshots/files/JPEGMarkerModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <vector>

using mainwindowtest::DropWindowFixture;

namespace {

// The snapshot module as far as a drop needs it, reading comments with the real segment reader
// as the module does.
class SegmentReaderSnapshots : public SnapshotLink {
public:
    void DoExpotJPEGImage(const QImage&, const QString&) override {}
    QByteArray JpegComment(const QString& path) override { return JPEGClass(path).GetWholeComment(); }
};

const QByteArray kPose = "MOVE G24,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60";

// A JPEG stream's segments as bytes: a marker and its payload behind a big-endian length.
QByteArray Segment(uint8_t code, const QByteArray& payload)
{
    const int length = payload.size() + 2;
    return QByteArray("\xFF") + char(code) + char((length >> 8) & 0xFF) + char(length & 0xFF) + payload;
}

// A small JPEG as a camera writes one (JFIF header, a table, a frame header, a scan), with a
// comment segment after the JFIF header when one is given.
QByteArray MakeJpeg(const QByteArray* comment)
{
    QByteArray jpeg("\xFF\xD8", 2);
    jpeg += Segment(0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    if (comment)
        jpeg += Segment(0xFE, *comment);
    jpeg += Segment(0xDB, QByteArray(65, '\x01'));
    jpeg += Segment(0xC0, QByteArray("\x08\0\x08\0\x08\x01\x01\x11\0", 9));
    jpeg += Segment(0xDA, QByteArray("\x01\x01\0\0\x3F\0", 6));
    jpeg += QByteArray(40, '\x55');
    jpeg += QByteArray("\xFF\xD9", 2);
    return jpeg;
}

class ActionWindowPoseDropTest : public DropWindowFixture<SegmentReaderSnapshots> {
protected:
    QUrl Url(const QString& name) const { return QUrl::fromLocalFile(Path(name)); }
    // A drag with text (null: none) and files, as a desktop makes one.
    static std::unique_ptr<QMimeData> Drag(const QString& text, const QList<QUrl>& urls = {})
    {
        auto drag = std::make_unique<QMimeData>();
        if (!urls.isEmpty())
            drag->setUrls(urls);
        if (!text.isNull())
            drag->setText(text);
        return drag;
    }
};

TEST_F(ActionWindowPoseDropTest, APoseDroppedOntoTheViewGoesIntoTheSliders)
{
    using testtiffs::MakeTiff;
    using testtiffs::WriteBytes;
    MakeTiff(Path("page.tif"), kPose.constData(), "a description");
    MakeTiff(Path("empty page.tiff"), "", kPose.constData());
    MakeTiff(Path("x.tif"), "x", kPose.constData());
    WriteBytes(Path("text.tif"), kPose + "\r\n"); // pose text in a file that only claims to be a TIFF
    const QByteArray comment = "'snapshot\r\n" + kPose + "\r\n";
    WriteBytes(Path("snap.jpg"), MakeJpeg(&comment));
    WriteBytes(Path("camera.JPEG"), MakeJpeg(nullptr));
    // Cut inside the comment: its length runs past the end of the file.
    WriteBytes(Path("cut.jpg"), MakeJpeg(&comment).left(4 + 18 + 4 + 30));
    WriteBytes(Path("not a jpeg.jpg"), kPose);

    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> drag;
        bool posed;
    };
    std::vector<Case> cases;
    cases.push_back({"TIFF, page name", Drag({}, {Url("page.tif")}), true});
    cases.push_back({"TIFF, empty page name, described pose", Drag({}, {Url("empty page.tiff")}), true});
    cases.push_back({"TIFF, page name x, described pose", Drag({}, {Url("x.tif")}), false});
    cases.push_back({"not a TIFF, named .tif", Drag({}, {Url("text.tif")}), false});
    cases.push_back({"JPEG with a comment", Drag({}, {Url("snap.jpg")}), true});
    cases.push_back({"JPEG without a comment", Drag({}, {Url("camera.JPEG")}), false});
    cases.push_back({"JPEG cut inside its comment", Drag({}, {Url("cut.jpg")}), false});
    cases.push_back({"not a JPEG, named .jpg", Drag({}, {Url("not a jpeg.jpg")}), false});
    cases.push_back({"text", Drag(QString::fromLatin1("SPEED 3\r\n" + kPose + "\r\n")), true});
    cases.push_back({"text without a pose", Drag(QStringLiteral("SPEED 3\rWAIT\r")), false});
    cases.push_back({"text beside a file: the text", Drag(QString::fromLatin1(kPose), {Url("camera.JPEG")}), true});
    cases.push_back({"text beside a file: not the file", Drag(QStringLiteral("WAIT"), {Url("snap.jpg")}), false});
    cases.push_back({"a file drag with its URL as text",
                     Drag(Url("snap.jpg").toString(QUrl::FullyEncoded) + "\r\n", {Url("snap.jpg")}), true});
    cases.push_back({"a file drag with its path as text", Drag(Path("page.tif"), {Url("page.tif")}), true});
    cases.push_back({"only the first file counts", Drag({}, {Url("camera.JPEG"), Url("snap.jpg")}), false});

    ActionWindow* w = OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pose120(w);
        EXPECT_TRUE(DragAndDrop(w->RoboSpace(), c.drag.get()));
        EXPECT_EQ(SliderValues(w), Filled(c.posed ? 60 : 120));
        EXPECT_EQ(JointAngles(*w->mRobo), Filled(c.posed ? 60 : 120));
    }
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

// The app writes a pose shot's comment in UTF-8 (the snapshot writer, as the naming dialog's OK
// calls it) and reads a dropped one through the encoding guess: a comment of one Japanese
// character glued to ASCII, whose bytes read cleanly as Shift-JIS too, comes back as written.
TEST_F(ActionWindowPoseDropTest, APoseShotCommentComesBackAsTheAppWroteIt)
{
    const QString pose = QString::fromLatin1(kPose);
    const QString comments[] = {
        QStringLiteral("'前Front\r"), QStringLiteral("'手R\r"), QStringLiteral("'首Yaw\r"),
        QStringLiteral("'→Next\r"), QStringLiteral("'上Up\r"), QStringLiteral("'ポーズ\r"),
        QStringLiteral("'右手R\r'左手L\r"),
    };
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ActionWindow* w = OpenWindow();
    int n = 0;
    for (const QString& comment : comments) {
        const QString code = comment + pose;
        SCOPED_TRACE(code.toStdString());
        const QString name = QStringLiteral("shot%1.jpg").arg(++n);
        ASSERT_TRUE(JPEGMarkerModule::BrenmoorSaveAsJPEG(Path(name), picture, code, 80).written);
        const PoseDropReader::Result read = PoseDropReader(SnapshotJpegComments()).Read(QString(), {Url(name)});
        EXPECT_EQ(read.candidate.toStdString(), code.toStdString());
        Pose120(w);
        EXPECT_TRUE(DragAndDrop(w->RoboSpace(), Drag({}, {Url(name)}).get()));
        EXPECT_EQ(SliderValues(w), Filled(60));
    }
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

TEST_F(ActionWindowPoseDropTest, TheViewRefusesOtherFiles)
{
    testtiffs::WriteBytes(Path("pose.txt"), kPose);
    testtiffs::WriteBytes(Path("pose.png"), kPose);
    ActionWindow* w = OpenWindow();
    Pose120(w);
    for (const char* name : {"pose.txt", "pose.png"}) {
        SCOPED_TRACE(name);
        const QUrl url = Url(QString::fromLatin1(name));
        EXPECT_FALSE(DragAndDrop(w->RoboSpace(), Drag({}, {url}).get()));
        EXPECT_FALSE(DragAndDrop(w->RoboSpace(), Drag(url.toString(), {url}).get()));
    }
    EXPECT_FALSE(DragAndDrop(w->RoboSpace(), Drag({}, {QUrl("https://example.org/pose.tif")}).get()));
    EXPECT_EQ(SliderValues(w), Filled(120));
}

TEST_F(ActionWindowPoseDropTest, OnlyValuesTheSlidersTakeAreApplied)
{
    ActionWindow* w = OpenWindow();
    Pose120(w);
    std::array<int, 24> values = Filled(60);
    values[0] = 9;
    values[1] = 191;
    values[2] = 10;
    values[3] = 190;
    QString text = QStringLiteral("MOVE G24");
    for (int v : values)
        text += QLatin1Char(',') + QString::number(v);
    w->RoboSpace_DropObject(w->RoboSpace(), Drag(text).get(), 0);
    std::array<int, 24> expected = values;
    expected[0] = 120;
    expected[1] = 120;
    EXPECT_EQ(SliderValues(w), expected);
}

TEST_F(ActionWindowPoseDropTest, WithoutATargetRobotOrADropNothingChanges)
{
    ActionWindow* w = OpenWindow();
    Pose120(w);
    const std::shared_ptr<roboMODEL> robot = w->mRobo;
    w->mRobo.reset();
    w->RoboSpace_DropObject(w->RoboSpace(), Drag(QString::fromLatin1(kPose)).get(), 0);
    w->mRobo = robot;
    w->RoboSpace_DropObject(w->RoboSpace(), nullptr, 0);
    EXPECT_EQ(SliderValues(w), Filled(120));
}

} // namespace
