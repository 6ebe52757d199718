#pragma once
#include "platform/UserFolders.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Points the user's Preferences, Documents, Pictures and Movies folders at a fresh temporary
// folder for the lifetime of the object, so tests never touch the real settings.
class TempSettings {
public:
    TempSettings();
    ~TempSettings();
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    QString Root() const { return mDir.path(); }
    QString Preferences() const;
    QString Documents() const;
    QString Pictures() const;
    QString Movies() const;

private:
    QTemporaryDir mDir;
};

// Reads a whole file (empty when missing).
QByteArray ReadAll(const QString& path);
// Writes a whole file, creating its folder; returns false on failure.
bool WriteAll(const QString& path, const QByteArray& data);

} // namespace testsupport
