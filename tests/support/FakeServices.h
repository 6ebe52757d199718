#pragma once
#include "platform/Services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace testsupport {

class FakeMessages : public platform::MessageService {
public:
    void ShowMessage(const QString& text) override { shown.append(text); }
    Answer Ask(const QString& message, const QString&, const QString&, const QString&, const QString&) override
    {
        asked.append(message);
        // A question with no answer queued counts as cancelled; front() on an empty deque would be
        // undefined.
        if (answers.empty())
            return Answer::Cancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList shown;
    QStringList asked;
    std::deque<Answer> answers;
};

class FakeFileDialogs : public platform::FileDialogService {
public:
    QString GetOpenFile(const QString& title, const QStringList& f) override { return Next(title, f); }
    QString GetSaveFile(const QString& title, const QString& defaultName, const QStringList& f) override
    {
        // Set by the save dialog alone, so it keeps its value through later open and folder
        // dialogs.
        lastDefaultName = defaultName;
        return Next(title, f);
    }
    QString SelectFolder(const QString& title, const QString&) override { return Next(title, {}); }

    std::deque<QString> answers; // an empty answer is a cancel
    QStringList titles;
    QStringList lastFilters;
    QString lastDefaultName;

private:
    // The three dialogs share this one queue, so answers are used up in the order the dialogs
    // open, whatever their kind. A folder dialog passes no filters and so empties lastFilters.
    QString Next(const QString& title, const QStringList& filters)
    {
        titles.append(title);
        lastFilters = filters;
        if (answers.empty())
            return QString();
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FakeSound : public platform::SoundService {
public:
    void Beep() override { ++beeps; }
    void PlaySound(const QString& path) override { played.append(path); }
    int beeps = 0;
    QStringList played;
};

class FakeClipboard : public platform::ClipboardService {
public:
    // Setting an empty string therefore reads as a clipboard without text.
    bool HasText() override { return !text.isEmpty(); }
    QString Text() override { return text; }
    void SetText(const QString& t) override { text = t; }
    QString text;
};

class FakeDesktop : public platform::DesktopService {
public:
    bool OpenWithSystem(const QString& path) override
    {
        // Recorded even when openResult makes the call fail.
        opened.append(path);
        return openResult;
    }
    bool PickColor(QColor& colour, const QString&) override
    {
        // On a cancel the caller's colour stays as it was.
        if (!pickedColour.isValid())
            return false;
        colour = pickedColour;
        return true;
    }
    QStringList opened;
    bool openResult = true;
    QColor pickedColour; // invalid: the picker is cancelled
};

// A clock that only moves when told to.
class FakeClock : public platform::ClockService {
public:
    // Sixty ticks a second, rounded down: 16,666 microseconds still give 0, 16,667 give 1, and
    // 1,000,000 give 60.
    int64_t Ticks() override { return micro * 60 / 1000000; }
    int64_t Microseconds() override { return micro; }
    void Advance(int64_t microseconds) { micro += microseconds; }
    // Advance does not move this: the date and time change only when a test assigns `now`.
    QDateTime Now() override { return now; }
    int64_t micro = 0;
    QDateTime now = QDateTime(QDate(2011, 3, 5), QTime(9, 7, 3)); // the local date and time
};

class FakePump : public platform::EventPump {
public:
    void Pump(bool excludeUserInput) override
    {
        ++pumps;
        if (!excludeUserInput)
            ++pumpsWithUserInput;
        // Called after the counts go up, so the hook sees the current pump included. It lets a
        // test change state, such as advancing the clock, while the code under test waits in a
        // loop.
        if (onPump)
            onPump();
    }
    int pumps = 0;
    int pumpsWithUserInput = 0;
    std::function<void()> onPump;
};

// Modifier keys held as the test says.
class FakeModifierKeys : public platform::ModifierKeyService {
public:
    Qt::KeyboardModifiers Modifiers() override { return modifiers; }
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Installs a full set of fakes for its lifetime and puts the previous services back after.
class ScopedServices {
public:
    ScopedServices();
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

    FakeMessages messages;
    FakeFileDialogs fileDialogs;
    FakeSound sound;
    FakeClipboard clipboard;
    FakeDesktop desktop;
    FakeClock clock;
    FakePump pump;
    FakeModifierKeys modifierKeys;

private:
    // Declared after the fakes because members are initialised in declaration order: each fake
    // must be built before its address is installed.
    platform::MessageService* mOldMessages;
    platform::FileDialogService* mOldFileDialogs;
    platform::SoundService* mOldSound;
    platform::ClipboardService* mOldClipboard;
    platform::DesktopService* mOldDesktop;
    platform::ClockService* mOldClock;
    platform::EventPump* mOldPump;
    platform::ModifierKeyService* mOldModifierKeys;
};

} // namespace testsupport
