/*
 * Forwards commands to the single TransmitWindow, which Instance makes and shows when there is
 * none.
 */
#include "controller/TransmitLink.h"

#include "controller/TransmitWindow.h"

void TransmitLink::DoComm(int32_t mode, int32_t value)
{
    TransmitWindow::Instance()->DoComm(mode, value);
}

void TransmitLink::DoComm(int32_t mode, int32_t value, const std::array<int32_t, 24>& positions)
{
    TransmitWindow::Instance()->DoComm(mode, value, positions);
}

void TransmitLink::DoComm(int32_t mode, int32_t value, const QString& text)
{
    TransmitWindow::Instance()->DoComm(mode, value, text);
}

void TransmitLink::ControllerInformation()
{
    TransmitWindow* w = TransmitWindow::Instance();
    // Instance places only a window it has just made; this also brings back one hidden by a forced
    // disconnect.
    w->ShowNearPointer(); // as for the tasks
    w->RbCmdSend(QByteArrayLiteral("CONTROLER_INFORMATION"), QByteArray());
}
