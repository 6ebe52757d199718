#pragma once
#include <QString>

class QSerialPortInfo;

// The chosen serial port as the preferences keep it: the port's name and its input and output
// driver names. On Linux the name is the port name ("ttyUSB0") and both driver names are its
// device path ("/dev/ttyUSB0"). Only mName decides anything: the controller link opens the port
// whose name equals it, ignoring case.
class SerialPortInfo {
public:
    // An empty record (the preferences reader fills it field by field).
    SerialPortInfo() = default;

    // A record of one port of the system's list. A missing port (nullptr, or a null
    // QSerialPortInfo) raises platform::NilObjectError before anything is made.
    explicit SerialPortInfo(const QSerialPortInfo* port);

    // A record from its three fields (for a port list of our own and for tests).
    SerialPortInfo(const QString& name, const QString& inputDriverName, const QString& outputDriverName);

    QString mName;
    QString mInputDriverName;
    QString mOutputDriverName;
};
