/*
 * Gives the app one access point per service: the installed object if there is one, otherwise a
 * real implementation created on first use. Each accessor and its Install overload work on the
 * same global slot, so a replacement is seen from the next call on, while references fetched
 * earlier still point to the previous object.
 */
#include "platform/Services.h"

#include "platform/RealServices.h"

namespace platform {

namespace {

template <class Interface, class Real>
struct Slot {
    // Not owned: whoever installs an object keeps it alive until it is replaced, and deletes it.
    Interface* installed = nullptr;
    Interface& Get()
    {
        if (installed)
            return *installed;
        // One object per pair of template arguments, not per Slot; two slots of the same pair
        // would share it. A real service that is never asked for is never constructed.
        static Real real;
        return real;
    }
    // Returns the previous object so that a caller can put it back later. Null means the real one
    // was in use, and passing null restores that.
    Interface* Set(Interface* s)
    {
        Interface* old = installed;
        installed = s;
        return old;
    }
};

Slot<MessageService, RealMessageService> gMessages;
Slot<FileDialogService, RealFileDialogService> gFileDialogs;
Slot<SoundService, RealSoundService> gSound;
Slot<ClipboardService, RealClipboardService> gClipboard;
Slot<DesktopService, RealDesktopService> gDesktop;
Slot<ClockService, RealClockService> gClock;
Slot<EventPump, RealEventPump> gPump;
Slot<ModifierKeyService, RealModifierKeyService> gModifierKeys;

} // namespace

MessageService::Icon MessageService::IconOfCode(int code)
{
    switch (code) {
    case 0: return Icon::Note;
    case 1: return Icon::Caution;
    case 2: return Icon::Stop;
    case 3: return Icon::Question;
    // Unknown codes, negative ones included, show no icon.
    default: return Icon::None;
    }
}

MessageService& Services::Messages() { return gMessages.Get(); }
FileDialogService& Services::FileDialogs() { return gFileDialogs.Get(); }
SoundService& Services::Sound() { return gSound.Get(); }
ClipboardService& Services::Clipboard() { return gClipboard.Get(); }
DesktopService& Services::Desktop() { return gDesktop.Get(); }
ClockService& Services::Clock() { return gClock.Get(); }
EventPump& Services::Pump() { return gPump.Get(); }
ModifierKeyService& Services::ModifierKeys() { return gModifierKeys.Get(); }

MessageService* Services::Install(MessageService* s) { return gMessages.Set(s); }
FileDialogService* Services::Install(FileDialogService* s) { return gFileDialogs.Set(s); }
SoundService* Services::Install(SoundService* s) { return gSound.Set(s); }
ClipboardService* Services::Install(ClipboardService* s) { return gClipboard.Set(s); }
DesktopService* Services::Install(DesktopService* s) { return gDesktop.Set(s); }
ClockService* Services::Install(ClockService* s) { return gClock.Set(s); }
EventPump* Services::Install(EventPump* s) { return gPump.Set(s); }
ModifierKeyService* Services::Install(ModifierKeyService* s) { return gModifierKeys.Set(s); }

} // namespace platform

namespace platform {

QDateTime ClockService::Now()
{
    // Local wall-clock time, which can jump when the system clock is set; use Ticks or
    // Microseconds to measure durations.
    return QDateTime::currentDateTime();
}

} // namespace platform
