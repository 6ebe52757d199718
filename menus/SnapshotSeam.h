#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;
class roboMODEL;

// The seam between a main window and the pose snapshot module (snapshots/), which lies above
// the main window in the folder order: each side sees only these interfaces.

// What the snapshot naming dialog asks of the active main window. The main window class
// implements it; the dialog finds it with SnapshotWindowSide::Of.
class SnapshotWindowSide {
public:
    virtual ~SnapshotWindowSide() = default;

    // mRobo: the target robot, nullptr when there is none.
    virtual std::shared_ptr<roboMODEL> TargetRobot() = 0;
    // A picture of the 3D view (RoboSpace) at the given size; a null image without OpenGL.
    virtual QImage ViewPicture(int32_t width, int32_t height) = 0;
    virtual void DoChangeTargetRobo(int32_t index) = 0;
    virtual int32_t GetTargetRoboNumber() = 0;

    static SnapshotWindowSide* Of(QWidget* window);
};

// What a main window asks of the snapshot module. app/ installs the real one; until then
// Snapshots() is nullptr and the window says the feature is not there.
class SnapshotLink {
public:
    virtual ~SnapshotLink() = default;

    // Saves a pose snapshot of the picture with the code (the pose text) as its JPEG comment.
    virtual void DoExpotJPEGImage(const QImage& picture, const QString& code) = 0;
    // The comment of a JPEG file as raw bytes ("" when there is none, when the file is no JPEG
    // or when the comment is cut short by the end of the file).
    virtual QByteArray JpegComment(const QString& path) = 0;

    static SnapshotLink* Snapshots();
    static void Install(SnapshotLink* snapshots);
};
