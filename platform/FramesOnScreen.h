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
// editor beside the palette, a window near the pointer or centred over the front window): the
// whole frame the window manager puts around the window lies in the available area (less the
// panels) of the monitor of the window it belongs to, at the first of the places offered where it
// does, else at the first moved the least into that monitor. A window that belongs to none goes
// on the monitor under the pointer. Every other window is left to the window manager.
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

    // Moves w to the first place of places whose frame fits whole in the monitor of owner (see
    // above); owner null: the monitor under the pointer.
    static void Place(QWidget* w, const QWidget* owner, const Places& places);
    // The same with one place for the content, where it fits, else moved in.
    static void Place(QWidget* w, const QWidget* owner, QPoint content);
    // Centred over owner (its frame), or on the monitor under the pointer when owner is null.
    static void PlaceCentredOver(QWidget* w, const QWidget* owner);
    // Near the pointer, below and to the right of it, on the monitor under it.
    static void PlaceNearPointer(QWidget* w);

    // The available areas of all screens, one rectangle each (the installed source's, when one is).
    static QList<QRect> AvailableAreas();
    // Installs a source of the available areas (a test's monitors); an empty function puts the
    // screens back.
    static void SetAreasSource(std::function<QList<QRect>()> source);
    // The available area of the monitor a window stands on (the one its frame overlaps most, the
    // nearest when it overlaps none); with no window, of the monitor under the pointer. An empty
    // rectangle when there is no screen.
    static QRect AreaOf(const QWidget* owner);
    // Of the areas, the one the rectangle overlaps most; the nearest when it overlaps none.
    static QRect AreaFor(const QRect& rect, const QList<QRect>& areas);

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
