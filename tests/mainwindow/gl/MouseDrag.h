#pragma once
// Drags as the desktop delivers them on X11 (under xvfb-run): real QDrag sessions driven by
// mouse events through the window system. QDrag::exec runs its own event loop, so the rest of a
// gesture comes from a timer that runs inside it.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace mainwindowtest {

// The moves toward `to` (a point of `target`) and the release there, sent to `window`.
inline void MoveAndRelease(QWidget* window, QPoint fromGlobal, QWidget* target, QPoint to)
{
    const QPoint toGlobal = target->mapToGlobal(to);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, window->mapFromGlobal(fromGlobal + (toGlobal - fromGlobal) * step / 10));
    QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(toGlobal));
}

// A user's drag: the press at `from` in `source`, the first move straight onto `to` in
// `target` (so the drag starts there, outside the source when the target lies elsewhere), the
// drop there. Returns once the button is up.
inline bool DragWithMouse(QWidget* source, QPoint from, QWidget* target, QPoint to)
{
    QWidget* window = source->window();
    bool released = false;
    QTimer::singleShot(0, window, [&] {
        MoveAndRelease(window, source->mapToGlobal(from), target, to);
        released = true;
    });
    QTest::mousePress(source, Qt::LeftButton, {}, from);
    QTest::mouseMove(source, source->mapFromGlobal(target->mapToGlobal(to)));
    return QTest::qWaitFor([&] { return released; }, 10000);
}

// A drag of the test's own (a source offering `actions`, proposing `proposed`) dropped at `to`
// in `target`; returns what the drop told the source.
inline Qt::DropAction DragData(QMimeData* data, Qt::DropActions actions, Qt::DropAction proposed, QWidget* target,
                               QPoint to)
{
    QWidget* window = target->window();
    QPointer<QDrag> drag = new QDrag(window);
    drag->setMimeData(data);
    const QPoint start = target->mapToGlobal(to) + QPoint(-40, -40);
    QTimer::singleShot(0, window, [=] { MoveAndRelease(window, start, target, to); });
    const Qt::DropAction result = drag->exec(actions, proposed);
    delete drag.data();
    return result;
}

} // namespace mainwindowtest
