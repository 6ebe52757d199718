#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace platform {

// Places the windows the app positions itself (the palette beside its main window, the value
// editor beside the palette, a window near the pointer or centred over another): the whole frame
// the window manager puts around the window lies in the available area of the desktop (every
// monitor, less the panels), at the first of the places offered where it does, else at the first
// moved the least into the monitor it overlaps most. Every other window is left to the window
// manager.
//
// A window not yet shown is placed at once, with the frame of the last framed window as its
// estimate, and takes that place with it when shown; a window shown but not yet framed is left to
// the window manager's placing meanwhile. Either is moved once more, when its frame is known, if
// its place needs it (on a platform without a window manager's frames, all happens at once).
// After that nothing here moves the window again: where the user or the window manager puts it
// stays.
class FramesOnScreen {
public:
    // The places for the window's content (its geometry's top-left), best first, given the
    // margins of the frame around it.
    using Places = std::function<QList<QPoint>(const QMargins& frame)>;

    // Moves w to the first place of places whose frame fits (see above).
    static void Place(QWidget* w, const Places& places);
    // The same with one place for the content, where it fits, else moved in.
    static void Place(QWidget* w, QPoint content);

    // The available areas of all screens, one rectangle each.
    static QList<QRect> AvailableAreas();

    // The content's top-left of the first of places whose frame (the content size with the
    // frame's margins) lies whole in the union of areas; when none does, the first place moved
    // the least so that its frame lies in the area it overlaps most (nearest when none), its
    // top-left first when the frame is larger.
    static QPoint Choose(const QList<QPoint>& places, const QSize& content, const QMargins& frame,
                         const QList<QRect>& areas);

    // Whether w still waits for its one correction (its frame not yet known).
    static bool Placing(const QWidget* w);
};

} // namespace platform
