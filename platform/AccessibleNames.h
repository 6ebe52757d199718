#pragma once
#include <QString>

class QWidget;

namespace platform {

// The names screen readers (and tests driving the app through AT-SPI) find controls by. Every
// control made from a layout table is followed: its accessible name is its help tag, else its
// caption, and it follows every later change of either. A window may give a control a name of
// its own (a servo slider takes its row's caption, the 3D view its role), which then stays, and
// a context (the row a control stands in), which tells apart controls that share a text. Within
// one window no two followed controls share a name: where texts meet, each takes its context
// ("Reset, No.5 Hip") and, failing that, its number in its array or its place. A control with
// no text of its own is named by the label just left of it (or above it), as it reads.
class AccessibleNames {
public:
    // Starts following a control: its name now and after each change of its help tag or caption.
    static void Follow(QWidget* control);
    // A name of the window's own choosing; an empty name goes back to the help tag or caption.
    static void SetOwn(QWidget* control, const QString& name);
    // The text that tells this control apart from others showing the same one ("No.5 Hip").
    static void SetContext(QWidget* control, const QString& context);
    // Names every followed control of the window afresh (done by itself after any change).
    static void Settle(QWidget* window);
};

} // namespace platform
