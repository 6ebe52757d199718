#pragma once
#include <QByteArray>
#include <QString>

// A program file's bytes as a main window reads them, or the message that says why it cannot:
// the file is missing, too large to be a program, or the system will not read it. SetFile reads
// through it; an editor drop asks it first, so that no question comes before a refusal.
struct ProgramFileBytes {
    QByteArray bytes;
    QString problem; // empty when the file was read
};

ProgramFileBytes ReadProgramFile(const QString& path);
