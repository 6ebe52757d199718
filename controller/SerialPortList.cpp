/*
 * Supplies the list of serial ports in use, falling back on Qt's whenever no other is installed.
 */
#include "controller/SerialPortList.h"

#include <QSerialPortInfo>

namespace {
SerialPortList* gInstalled = nullptr;
}

SerialPortList& SerialPortList::Current()
{
    static SystemSerialPortList system;
    return gInstalled ? *gInstalled : system;
}

// The list is not owned here: it must stay alive until another one, or nullptr, replaces it.
SerialPortList* SerialPortList::Install(SerialPortList* list)
{
    SerialPortList* previous = gInstalled;
    gInstalled = list;
    return previous;
}

QList<SerialPortInfo> SystemSerialPortList::Ports()
{
    QList<SerialPortInfo> ports;
    const QList<QSerialPortInfo> available = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : available)
        ports.append(SerialPortInfo(&info));
    return ports;
}
