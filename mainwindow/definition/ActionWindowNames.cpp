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
        NameRow(window, "ServoSLD", {"ServoCB", "ServoLA", "ServoDV"}, servo, box ? box->text().simplified() : QString());
    }
    for (int camera = 0; camera < 3; ++camera) {
        auto* label = qobject_cast<QLabel*>(Member(window, "CameraLBL", camera));
        NameRow(window, "CameraSLD", {"CameraLA", "CameraDV"}, camera, label ? label->text().simplified() : QString());
    }
    platform::AccessibleNames::SetOwn(window.findChild<QWidget*>(QStringLiteral("RoboSpace")),
                                      QCoreApplication::translate("ActionWindow", "3D view"));
    platform::AccessibleNames::SetOwn(window.findChild<QWidget*>(QStringLiteral("MoveEF")),
                                      QCoreApplication::translate("ActionWindow", "Program editor"));
    platform::AccessibleNames::Settle(&window);
}

} // namespace ActionWindowNames
