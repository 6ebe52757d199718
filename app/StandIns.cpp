/*
 * Answers requests for two functions that are not available yet with a translated message. The
 * port setting also beeps first; neither call returns a result or changes any state here.
 */
#include "app/StandIns.h"

#include "platform/Services.h"

#include <QCoreApplication>

namespace StandIns {

namespace {
QString Tr(const char* text)
{
    return QCoreApplication::translate("StandIns", text);
}
} // namespace

void ShowPortSetting()
{
    platform::Services::Sound().Beep();
    platform::Services::Messages().ShowMessage(Tr("The serial port dialog is not part of this build yet."));
}

void ControllerInformation()
{
    platform::Services::Messages().ShowMessage(
        Tr("Reading the controller information is not part of this build yet."));
}

} // namespace StandIns
