/*
 * Declares the Qt implementations that Services falls back on while no other object is installed
 * for an interface. Callers reach them through the interfaces, and the clock is the only one with
 * a data member.
 */
#pragma once
#include "platform/Services.h"

#include <QElapsedTimer>

namespace platform {

// The desktop implementations of the services, over Qt Widgets and Qt Multimedia.

class RealMessageService : public MessageService {
public:
    void ShowMessage(const QString& text) override;
    Answer Ask(const QString& message, const QString& explanation, const QString& action,
               const QString& cancel, const QString& alternate) override;
    Answer AskTitled(const QString& title, Icon icon, const QString& message, const QString& explanation,
                     const QString& action, const QString& cancel, const QString& alternate) override;
    Answer AskWithDefault(const QString& message, const QString& explanation, const QString& action,
                          const QString& cancel, const QString& alternate, Answer defaultButton) override;

private:
    // Shared by the three public question forms, which differ only in the title, icon and default
    // button they pass on.
    Answer Show(const QString& title, Icon icon, const QString& message, const QString& explanation,
                const QString& action, const QString& cancel, const QString& alternate, Answer defaultButton);
};

class RealFileDialogService : public FileDialogService {
public:
    QString GetOpenFile(const QString& title, const QStringList& filters) override;
    // Returns an empty string when the user dismisses the dialog, as the other two do.
    QString GetSaveFile(const QString& title, const QString& defaultName, const QStringList& filters) override;
    QString SelectFolder(const QString& title, const QString& startFolder) override;

    // The extension a save adds under a filter: "tif" for "TIFF picture (*.tif *.TIF)", empty
    // for a filter without one ("All Files (*)").
    static QString SuffixOfFilter(const QString& filter);
};

class RealSoundService : public SoundService {
public:
    void Beep() override;
    // Starts the sound and returns without waiting for its end.
    void PlaySound(const QString& path) override;
};

class RealClipboardService : public ClipboardService {
public:
    bool HasText() override;
    QString Text() override;
    void SetText(const QString& text) override;
};

class RealDesktopService : public DesktopService {
public:
    bool OpenWithSystem(const QString& path) override;
    // colour goes in as the starting choice and comes out changed only when the result is true.
    bool PickColor(QColor& colour, const QString& prompt) override;
};

// Both counts start at construction, which for the instance in Services is the first call of
// Services::Clock(). They are elapsed times, not times of day, so compare them only with values
// from the same object.
class RealClockService : public ClockService {
public:
    RealClockService();
    int64_t Ticks() override;
    int64_t Microseconds() override;

private:
    QElapsedTimer mStart;
};

class RealEventPump : public EventPump {
public:
    void Pump(bool excludeUserInput) override;
};

class RealModifierKeyService : public ModifierKeyService {
public:
    Qt::KeyboardModifiers Modifiers() override;
};

} // namespace platform
