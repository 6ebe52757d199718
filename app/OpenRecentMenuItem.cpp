/*
 * Opens a recent file through the application object's DoFileOpen, or tells the user that it's
 * gone.
 */
#include "app/OpenRecentMenuItem.h"

#include "menus/ApplicationObject.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QFileInfo>

bool OpenRecentMenuItem::Event_Action()
{
    const QFileInfo info(mFile);
    // False for a folder as well, so a folder now at that path is also reported as not found.
    if (info.isFile()) {
        if (ApplicationObject* app = ApplicationObject::Instance())
            app->DoFileOpen(mFile);
    } else {
        platform::Services::Messages().ShowMessage(
            QCoreApplication::translate("OpenRecent", "The file \u201c%1\u201d cannot be found. It may have been "
                                                      "moved or deleted.")
                .arg(mFile));
    }
    return true;
}
