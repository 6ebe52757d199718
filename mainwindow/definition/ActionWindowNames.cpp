/*
 * Gives the controls of the main window the names a screen reader announces, taken mostly from
 * captions already on the window. Give walks the servo, camera and command rows, finds each
 * control by name and index through Member, and names the row's main control while its neighbours
 * get the caption as context. The controls must therefore exist and carry their final captions
 * before the call. A row without a caption is skipped, and Settle runs last, once the names and
 * contexts are set.
 */
#include "mainwindow/definition/ActionWindowNames.h"

#include "mainwindow/definition/ActionWindow.h"
#include "platform/AccessibleNames.h"
#include "platform/ControlRegistry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

namespace ActionWindowNames {

namespace {

// A control of an array, nullptr when the window's layout has none at that index.
QWidget* Member(ActionWindow& window, const char* name, int index)
{
    return window.findChild<QWidget*>(platform::ControlRegistry::ObjectName(QLatin1String(name), index));
}

void NameRow(ActionWindow& window, const char* own, std::initializer_list<const char*> others, int index,
             const QString& caption)
{
    // Also the way out for a row whose caption control is missing, since Give then passes an empty
    // string.
    if (caption.isEmpty())
        return;
    platform::AccessibleNames::SetOwn(Member(window, own, index), caption);
    for (const char* other : others)
        platform::AccessibleNames::SetContext(Member(window, other, index), caption);
}

} // namespace

void Give(ActionWindow& window)
{
    for (int servo = 0; servo < 24; ++servo) {
        auto* box = qobject_cast<QAbstractButton*>(Member(window, "ServoCB", servo));
        // simplified() turns line breaks and runs of spaces in a caption into single spaces.
        NameRow(window, "ServoSLD", {"ServoCB", "ServoLA", "ServoDV"}, servo, box ? box->text().simplified() : QString());
    }
    for (int camera = 0; camera < 3; ++camera) {
        auto* label = qobject_cast<QLabel*>(Member(window, "CameraLBL", camera));
        NameRow(window, "CameraSLD", {"CameraLA", "CameraDV"}, camera, label ? label->text().simplified() : QString());
    }
    // The command writer's rows: each value control is its row's command, each write button
    // says which row it writes.
    for (int row = 0; row < 5; ++row) {
        auto* label = qobject_cast<QLabel*>(Member(window, "WriteCmdST", row));
        const QString command = label ? label->text().simplified() : QString();
        if (command.isEmpty())
            continue;
        // Rows 0 to 2 have a WriteCmdPM of their own index, row 3 has the single WriteDelayCB, and
        // row 4 has no value control, so just its button is named.
        QWidget* value = row < 3    ? Member(window, "WriteCmdPM", row)
                         : row == 3 ? window.findChild<QWidget*>(QStringLiteral("WriteDelayCB"))
                                    : nullptr;
        if (value) {
            platform::AccessibleNames::SetOwn(value, command);
            label->setBuddy(value); // the reader's "labelled by", which names a menu on Linux
        }
        // The write buttons of these rows start at index 3: row 0 has WriteCB 3 and row 4 has
        // WriteCB 7.
        platform::AccessibleNames::SetContext(Member(window, "WriteCB", row + 3), command);
    }
    platform::AccessibleNames::SetOwn(window.findChild<QWidget*>(QStringLiteral("PlaySLD")),
                                      QCoreApplication::translate("ActionWindow", "Playback position"));
    platform::AccessibleNames::SetOwn(window.findChild<QWidget*>(QStringLiteral("RoboSpace")),
                                      QCoreApplication::translate("ActionWindow", "3D view"));
    platform::AccessibleNames::SetOwn(window.findChild<QWidget*>(QStringLiteral("MoveEF")),
                                      QCoreApplication::translate("ActionWindow", "Program editor"));
    platform::AccessibleNames::Settle(&window);
}

} // namespace ActionWindowNames
