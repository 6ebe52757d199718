#pragma once
// Windows that take drops as the desktop delivers them, with a snapshot module installed for
// the JPEG comments (the Snapshots type is the test's fake of it).
#include "ViewWindowFixture.h"

#include "menus/SnapshotSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <array>

namespace mainwindowtest {

template <class Snapshots>
class DropWindowFixture : public ViewWindowFixture {
protected:
    void SetUp() override
    {
        ViewWindowFixture::SetUp();
        SnapshotLink::Install(&snapshots);
    }
    void TearDown() override
    {
        SnapshotLink::Install(nullptr);
        ViewWindowFixture::TearDown();
    }
    // A file in the temporary Documents folder.
    QString Path(const QString& name) const { return QDir(settings.Documents()).filePath(name); }
    // Enters the widget with the drag; when the widget takes it, drops it there. True when taken.
    static bool DragAndDrop(QWidget* target, QMimeData* drag)
    {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, drag, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, drag, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return true;
    }
    static std::array<int, 24> Filled(int value)
    {
        std::array<int, 24> v{};
        v.fill(value);
        return v;
    }
    // Puts every slider and joint of the target robot at 120.
    static void Pose120(ActionWindow* w)
    {
        w->SetMotorAngle(QStringLiteral("MOVE G24,") + QStringLiteral("120,").repeated(23) + "120");
    }

    Snapshots snapshots;
};

} // namespace mainwindowtest
