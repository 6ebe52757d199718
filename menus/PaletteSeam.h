#pragma once
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
class roboMODEL;

// The seam between a main window and the body settings palette (palette/), which lies above the
// main window in the folder order: each side sees only these interfaces.

// What the palette asks of the main window it is bound to. The main window class implements it;
// the palette finds it with PaletteWindowSide::Of.
class PaletteWindowSide {
public:
    virtual ~PaletteWindowSide() = default;

    // The window itself; the palette places itself by its Left, Top and Width (geometry()).
    virtual QWidget* Window() = 0;
    // mRobots: the window's robots, robot 0 first.
    virtual std::vector<std::shared_ptr<roboMODEL>>& Robots() = 0;
    // mRobo: the target robot, nullptr when there is none.
    virtual std::shared_ptr<roboMODEL> TargetRobot() = 0;
    virtual void DoChangeTargetRobo(int32_t index) = 0;
    virtual int32_t GetTargetRoboNumber() = 0;
    // RoboBB: its MenuValue, the text of a row, and its caption (a robot's name shows there).
    virtual int32_t RoboMenuValue() const = 0;
    virtual void SetRoboRowText(int32_t row, const QString& text) = 0;
    virtual void SetRoboCaption(const QString& caption) = 0;
    // Writes a command line into the program at the caret, as the writer buttons do.
    virtual void DoCommandWrite(const QString& line) = 0;
    // The initial-state block: written at the top of the program from the robots, or applied to
    // them. robot is an index of Robots(), or -1 for every robot.
    virtual void InitialStateInsert(int32_t robot) = 0;
    virtual void InitialStateApply(int32_t robot) = 0;
    // The same for every robot.
    virtual void InitialStateInsert() { InitialStateInsert(-1); }
    virtual void InitialStateApply() { InitialStateApply(-1); }

    static PaletteWindowSide* Of(QWidget* window);
};

// What a main window asks of the palette. app/ installs the real palette's entry points; until
// then Palette() is nullptr and a caller does nothing.
class PaletteLink {
public:
    virtual ~PaletteLink() = default;

    // Shows the palette bound to this main window, or refreshes it when it is shown.
    virtual void DoShow(QWidget* mainWindow) = 0;
    // Closes the palette (body button pressed again, last main window closed, quit).
    virtual void Close() = 0;
    virtual bool IsShown() const = 0;

    static PaletteLink* Palette();
    static void Install(PaletteLink* palette);
};
