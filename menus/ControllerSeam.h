#pragma once
#include <QString>

#include <array>
#include <cstdint>

class QWidget;

// The seam between a main window and the controller link (controller/), which lies above the
// main window in the folder order: each side sees only these interfaces.

// What the controller link asks of the active main window (element 0 of ZylRobo::gActiveWindow).
// The main window class implements it; the link finds it with LinkWindowSide::Of.
class LinkWindowSide {
public:
    virtual ~LinkWindowSide() = default;

    // ServoSLD(channel) takes the value; the window's slider change handler runs, but the value
    // is only shown: it is never sent back to the board as a live-drive move. A slider whose
    // live-drive send still waits keeps the user's value, which then goes out.
    virtual void SetServoSlider(int32_t channel, int32_t value) = 0;
    // ServoCB(channel): the servo's controller direction flag.
    virtual bool ServoBox(int32_t channel) const = 0;
    // ServoCB(channel) takes the value; the window's box handler runs.
    virtual void SetServoBox(int32_t channel, bool value) = 0;
    // mCommMode: the window's pending controller job ("READ_SERVO_WRITE_G6A", ...), or "".
    virtual QString CommMode() const = 0;
    // After a position read: writes the read pose into the program in write-data mode and
    // empties mCommMode.
    virtual void DoFinishComm() = 0;

    // The link side of a window, nullptr when there is none (no window, a closed window, or a
    // window that is not a main window).
    static LinkWindowSide* Of(QWidget* window);
};

// What a main window asks of the controller link: the three forms of TransmitWindow.DoComm.
// app/ installs the real link at start-up; until one is installed, Link() is nullptr and a
// caller does nothing.
class ControllerLink {
public:
    virtual ~ControllerLink() = default;

    // Starts a controller task: mode 0 to 7, value 0 all servos, 1 to 4 a group, 5 to 28 one
    // channel (value minus 5).
    virtual void DoComm(int32_t mode, int32_t value) = 0;
    // The positions form: 24 target positions indexed by channel (copied by the link).
    virtual void DoComm(int32_t mode, int32_t value, const std::array<int32_t, 24>& positions) = 0;
    // The text form: the target of channel value minus 5 is the number in the text.
    virtual void DoComm(int32_t mode, int32_t value, const QString& text) = 0;

    static ControllerLink* Link();
    // Installs the link (nullptr removes it); the caller keeps ownership.
    static void Install(ControllerLink* link);
};
