/*
 * Prepares and clears away what the palette tests share: the resources folder, the robot models,
 * the palette link and the fake windows. NewWindow keeps each window in mWindows, so the plain
 * pointers it returns stay valid until that list is cleared. Open presses the window's body button
 * and returns whatever palette exists afterwards, which is null if the press closed one.
 */
#include "PaletteTestSupport.h"

#include "menus/ZylRobo.h"
#include "model/robo3D.h"
#include "palette/PositionEditWindow.h"
#include "palette/PositionPaletteLink.h"
#include "platform/FramesOnScreen.h"
#include "platform/ResourcesFolder.h"
#include "shared/ZylAction.h"

#include <QCoreApplication>
#include <QEvent>

void PaletteTest::SetUp()
{
    platform::ResourcesFolder::SetOverride(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
    robo3D::Init();
    PositionPaletteLink::InstallDefault();
    platform::FramesOnScreen::SetAreasSource({});
}

// The order matters: editor and palette close and are deleted while their windows still exist,
// then the windows go, and the link is removed last because closing the palette needs it.
void PaletteTest::TearDown()
{
    if (PositionEditWindow* editor = PositionEditWindow::Existing())
        editor->close();
    if (PaletteLink* link = PaletteLink::Palette())
        link->Close();
    Settle();
    mWindows.clear();
    Settle();
    ZylRobo::ReleaseActiveWindows();
    platform::FramesOnScreen::SetAreasSource({});
    PaletteLink::Install(nullptr);
}

FakeMainWindow* PaletteTest::NewWindow(int robots, QRect geometry)
{
    mWindows.push_back(std::make_unique<FakeMainWindow>(robots));
    FakeMainWindow* w = mWindows.back().get();
    w->setGeometry(geometry);
    return w;
}

PositionWindow* PaletteTest::Open(FakeMainWindow* window)
{
    window->BodyPosBtn_Action();
    return Palette();
}

PositionWindow* PaletteTest::Palette()
{
    return PositionPaletteLink::Palette();
}

// Deferred deletions are sent explicitly, because processEvents() does not deliver them when
// called outside an event loop. Several rounds are made since handling one event can post another.
void PaletteTest::Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
