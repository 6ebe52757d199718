/*
 * Fetches the 3D view's picture for an export and, when there is none, shows a message with the
 * reason. The reason comes from a second request to the view, made with the same size.
 */
#include "mainwindow/document/ViewPictureReport.h"

#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/document/ActionWindowTr.h"
#include "platform/Services.h"
#include "scene3d/view/SceneViewWidget.h"

#include <QCoreApplication>

namespace {

} // namespace

QImage ViewPictureOrReport(ActionWindow& window, int32_t width, int32_t height)
{
    const QImage picture = window.DoGetPicture(width, height);
    if (picture.isNull())
        platform::Services::Messages().ShowMessage(ViewPictureFailure(window, width, height));
    return picture;
}

QString ViewPictureFailure(ActionWindow& window, int32_t width, int32_t height)
{
    // The view says why when asked again (no OpenGL, a size it cannot render, no scene).
    QString error;
    // The returned picture is dropped, as the call is made for its error text; if that stays
    // empty, the general sentence below stands in.
    window.RoboSpace()->Picture(width, height, &error);
    if (error.isEmpty())
        error = ActionWindowTr("The picture of the 3D view could not be made.");
    return ActionWindowTr("The 3D view cannot be exported. %1").arg(error);
}
