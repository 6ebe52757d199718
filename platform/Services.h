#pragma once
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <Qt>
#include <cstdint>
#include <memory>

namespace platform {

// Small service interfaces for everything that would block, make noise or depend on the
// desktop. The app installs the real ones (RealServices); tests install fakes
// (tests/support/FakeServices.h), so no test ever waits on a dialog.

class MessageService {
public:
    enum class Answer { Action, Cancel, Alternate };
    virtual ~MessageService() = default;
    // A message box with one text and an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A message dialog with an action, a cancel and an alternate button (empty captions are left out).
    virtual Answer Ask(const QString& message, const QString& explanation, const QString& action,
                       const QString& cancel, const QString& alternate) = 0;

    // The dialog's icon: 0 note, 1 caution, 2 stop, 3 question; any other code shows none.
    enum class Icon { None, Note, Caution, Stop, Question };
    static Icon IconOfCode(int code);
    // The same with a window title and an icon. A service that shows neither answers as Ask.
    virtual Answer AskTitled(const QString& title, Icon icon, const QString& message, const QString& explanation,
                             const QString& action, const QString& cancel, const QString& alternate)
    {
        (void)title;
        (void)icon;
        return Ask(message, explanation, action, cancel, alternate);
    }
    // The same as Ask, with the button that Return presses named: Action for an ordinary
    // question, Cancel where the action loses data, so that a reflex Return keeps it.
    virtual Answer AskWithDefault(const QString& message, const QString& explanation, const QString& action,
                                  const QString& cancel, const QString& alternate, Answer defaultButton)
    {
        (void)defaultButton;
        return Ask(message, explanation, action, cancel, alternate);
    }
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Filters in Qt form ("rizuRUZAR (*.bas)"). An empty result means the user cancelled.
    // The open and save dialogs start in the folder last used in this run, else in Documents
    // (DialogFolder); a save's default name is put in that folder unless it is a path itself.
    // A name typed without an extension gets the one of the save dialog's chosen filter (the
    // first pattern of "TIFF picture (*.tif *.tiff)"), before the dialog asks about replacing.
    // The chosen file's folder becomes the next start only when the caller has read or written
    // the file (DialogFolder::NoteUsed).
    virtual QString GetOpenFile(const QString& title, const QStringList& filters) = 0;
    virtual QString GetSaveFile(const QString& title, const QString& defaultName, const QStringList& filters) = 0;
    virtual QString SelectFolder(const QString& title, const QString& startFolder) = 0;
};

class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void Beep() = 0;
    // Plays a sound file (a .wav); a file that cannot be played is ignored.
    virtual void PlaySound(const QString& path) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual bool HasText() = 0;
    virtual QString Text() = 0;
    virtual void SetText(const QString& text) = 0;
};

class DesktopService {
public:
    virtual ~DesktopService() = default;
    // Opens a file or folder with the system's default application; false when it could not.
    virtual bool OpenWithSystem(const QString& path) = 0;
    // The system colour picker; false when cancelled.
    virtual bool PickColor(QColor& colour, const QString& prompt) = 0;
};

class ClockService {
public:
    virtual ~ClockService() = default;
    // Ticks of 1/60 s since an arbitrary start.
    virtual int64_t Ticks() = 0;
    // Microseconds since an arbitrary start.
    virtual int64_t Microseconds() = 0;
    // The local date and time (names of snapshots).
    virtual QDateTime Now();
};

class EventPump {
public:
    virtual ~EventPump() = default;
    // Lets waiting events run; with excludeUserInput no mouse or key event is handled.
    virtual void Pump(bool excludeUserInput) = 0;
};

// The asynchronous state of the modifier keys, read at the moment a handler runs (an
// Option-click or Option-wheel is recognised from it). The Option key is Alt; Ctrl+Alt counts as
// Option too, since window managers take Alt with the mouse.
class ModifierKeyService {
public:
    virtual ~ModifierKeyService() = default;
    virtual Qt::KeyboardModifiers Modifiers() = 0;
    bool OptionKey() { return Modifiers().testFlag(Qt::AltModifier); }
};

// The installed services. Each slot holds the real service until something else is installed.
class Services {
public:
    static MessageService& Messages();
    static FileDialogService& FileDialogs();
    static SoundService& Sound();
    static ClipboardService& Clipboard();
    static DesktopService& Desktop();
    static ClockService& Clock();
    static EventPump& Pump();
    static ModifierKeyService& ModifierKeys();

    // Installing nullptr puts the real service back. The previous service is returned.
    static MessageService* Install(MessageService* s);
    static FileDialogService* Install(FileDialogService* s);
    static SoundService* Install(SoundService* s);
    static ClipboardService* Install(ClipboardService* s);
    static DesktopService* Install(DesktopService* s);
    static ClockService* Install(ClockService* s);
    static EventPump* Install(EventPump* s);
    static ModifierKeyService* Install(ModifierKeyService* s);
};

} // namespace platform
