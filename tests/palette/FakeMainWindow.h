#pragma once
// A recording stand-in for a main window on the palette's seam: it holds real robot models in a
// scene of its own (no OpenGL needed), keeps the robot button's rows and caption, records what
// the palette writes, and drives the palette as a main window does (activation, target change,
// body button, close).

#include "menus/MainWindowHost.h"
#include "menus/PaletteSeam.h"
#include "model/roboMODEL.h"
#include "scene3d/SceneView.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class FakeMainWindow : public QWidget, public PaletteWindowSide, public MainWindowHost {
    Q_OBJECT
public:
    // A window with the given number of robots; robot 0 is the target.
    explicit FakeMainWindow(int robots = 1);
    ~FakeMainWindow() override;

    // PaletteWindowSide
    QWidget* Window() override { return this; }
    std::vector<std::shared_ptr<roboMODEL>>& Robots() override { return mRobots; }
    std::shared_ptr<roboMODEL> TargetRobot() override { return mRobo; }
    void DoChangeTargetRobo(int32_t index) override;
    int32_t GetTargetRoboNumber() override;
    int32_t RoboMenuValue() const override { return mMenuValue; }
    void SetRoboRowText(int32_t row, const QString& text) override;
    void SetRoboCaption(const QString& caption) override { mCaption = caption; }
    void DoCommandWrite(const QString& line) override { mWritten.append(line); }
    void InitialStateInsert(int32_t robot) override;
    void InitialStateApply(int32_t robot) override;

    // MainWindowHost
    int32_t WinID() const override { return mWinID; }
    QString DocumentPath() const override { return QString(); }
    void SetFile(const QString&) override {}
    void ApplyPreferenceChanges(bool, bool) override {}

    // What a main window does with the palette.
    void AddRobot();
    void Activate();         // Event_Activate: rebind an open palette, become the front window
    void BodyPosBtn_Action(); // opens or closes the palette

    scene3d::SceneView mScene;
    std::vector<std::shared_ptr<roboMODEL>> mRobots;
    std::shared_ptr<roboMODEL> mRobo;
    int32_t mWinID = 0;
    int32_t mMenuValue = 0;
    QStringList mRows;
    QString mCaption;
    QStringList mWritten;
    QList<int32_t> mInserted;
    QList<int32_t> mApplied;
    // Run by InitialStateApply after it has recorded the call (to change robots as an apply does).
    std::function<void(int32_t)> mOnApply;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool mClosed = false;
};
