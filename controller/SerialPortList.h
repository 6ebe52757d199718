#pragma once
#include "shared/SerialPortInfo.h"

#include <QList>

// The system's list of serial ports, in the system's order, each as a record of its name and
// driver names (both driver names are the device path the port is opened by). Qt lists the
// system's serial devices; tests install a list of their own (Qt lists no pseudo-terminals).
class SerialPortList {
public:
    virtual ~SerialPortList() = default;
    virtual QList<SerialPortInfo> Ports() = 0;

    // The installed list (the system's until something else is installed).
    static SerialPortList& Current();
    // Installs a list (nullptr puts the system's back); returns the previous one.
    static SerialPortList* Install(SerialPortList* list);
};

// The system's ports as Qt lists them.
class SystemSerialPortList : public SerialPortList {
public:
    QList<SerialPortInfo> Ports() override;
};
