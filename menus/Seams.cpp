/*
 * Keeps the one installed object behind each of three link interfaces and tells whether a window
 * offers the matching window side. The pointers start as nullptr and are not owned here, so
 * whoever calls Install keeps the object alive while callers can fetch it.
 */
#include "menus/ControllerSeam.h"
#include "menus/PaletteSeam.h"
#include "menus/SnapshotSeam.h"

#include <QWidget>

namespace {
ControllerLink* gLink = nullptr;
PaletteLink* gPalette = nullptr;
SnapshotLink* gSnapshots = nullptr;
}

// The cast succeeds only when the window's class also derives from the interface; another window,
// or nullptr, gives nullptr.
LinkWindowSide* LinkWindowSide::Of(QWidget* window)
{
    return dynamic_cast<LinkWindowSide*>(window);
}

PaletteWindowSide* PaletteWindowSide::Of(QWidget* window)
{
    return dynamic_cast<PaletteWindowSide*>(window);
}

SnapshotWindowSide* SnapshotWindowSide::Of(QWidget* window)
{
    return dynamic_cast<SnapshotWindowSide*>(window);
}

ControllerLink* ControllerLink::Link() { return gLink; }
void ControllerLink::Install(ControllerLink* link) { gLink = link; }
PaletteLink* PaletteLink::Palette() { return gPalette; }
void PaletteLink::Install(PaletteLink* palette) { gPalette = palette; }
SnapshotLink* SnapshotLink::Snapshots() { return gSnapshots; }
void SnapshotLink::Install(SnapshotLink* snapshots) { gSnapshots = snapshots; }
