#include "shared/SerialPortInfo.h"

#include "platform/NilObjectError.h"

#include <QSerialPortInfo>

SerialPortInfo::SerialPortInfo(const QSerialPortInfo* port)
{
    if (!port || port->isNull())
        throw platform::NilObjectError("SerialPortInfo: no serial port");
    mName = port->portName();
    mInputDriverName = port->systemLocation();
    mOutputDriverName = port->systemLocation();
}

SerialPortInfo::SerialPortInfo(const QString& name, const QString& inputDriverName, const QString& outputDriverName)
    : mName(name), mInputDriverName(inputDriverName), mOutputDriverName(outputDriverName)
{
}
