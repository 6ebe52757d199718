#pragma once
// One program variable: a DIM variable kept by the run, or a CONST read once for its value.

#include <QString>

#include <cstdint>

class ValiableRoboAction {
public:
    ValiableRoboAction() = default;
    /// From a trimmed "DIM " or "CONST " line; any other line gives an empty name and 0.
    explicit ValiableRoboAction(const QString& line);

    QString mName;
    int32_t mValue = 0;
};
