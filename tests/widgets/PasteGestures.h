#pragma once
// The ways a user pastes into a text field on Linux, sent as the desktop delivers them: the two
// paste keys to the field, the middle click to its viewport. Used with the real clipboard.
#include "platform/Services.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <vector>

namespace pastetest {

struct PasteGesture {
    const char* name;
    QClipboard::Mode source; // what the gesture pastes on X11
    std::function<void(QAbstractScrollArea&)> send;
};

inline void SendKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&target, &release);
}

inline void MiddleClick(QAbstractScrollArea& field)
{
    QWidget* viewport = field.viewport();
    const QPointF at(5, 5);
    const QPointF global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

inline std::vector<PasteGesture> PasteGestures()
{
    return {
        {"Ctrl+V", QClipboard::Clipboard, [](QAbstractScrollArea& f) { SendKey(f, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", QClipboard::Clipboard,
         [](QAbstractScrollArea& f) { SendKey(f, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"middle click", QClipboard::Selection, [](QAbstractScrollArea& f) { MiddleClick(f); }},
    };
}

// The real clipboard service for the life of the object (the test main installs a fake one).
class RealClipboard {
public:
    RealClipboard() : mOld(platform::Services::Install(static_cast<platform::ClipboardService*>(nullptr))) {}
    ~RealClipboard() { platform::Services::Install(mOld); }
    RealClipboard(const RealClipboard&) = delete;
    RealClipboard& operator=(const RealClipboard&) = delete;

    // Nobody owns the clipboard or the selection any more (this process gives them up).
    static void Empty()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear(QClipboard::Clipboard);
        if (clipboard->supportsSelection())
            clipboard->clear(QClipboard::Selection);
        QApplication::processEvents();
    }

private:
    platform::ClipboardService* mOld;
};

} // namespace pastetest
