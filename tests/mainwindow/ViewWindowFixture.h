#pragma once
// Main windows with their robots, as the application opens them: the generated Resources folder,
// the model's default tables, a recording palette and controller link, and fake services.
#include "MainWindowFixture.h"

#include "catalogue/PartModels.h"

#include "menus/ControllerSeam.h"
#include "menus/PaletteSeam.h"
#include "model/roboMODEL.h"
#include "platform/ResourcesFolder.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QList>
#include <QSlider>

#include <array>

namespace mainwindowtest {

// A palette that records what the windows ask of it.
class ViewRecordingPalette : public PaletteLink {
public:
    void DoShow(QWidget* mainWindow) override
    {
        shown = true;
        boundTo.append(mainWindow);
    }
    void Close() override
    {
        shown = false;
        ++closes;
    }
    bool IsShown() const override { return shown; }

    bool shown = false;
    int closes = 0;
    QList<QWidget*> boundTo;
};

// A controller link that records each task, the positions it was given and the window's side
// label at the moment of the call (the real link reads it then).
class ViewRecordingLink : public ControllerLink {
public:
    struct Task {
        int32_t mode;
        int32_t value;
        std::array<int32_t, 24> positions;
        QString text;
        QString commMode;
    };
    void DoComm(int32_t mode, int32_t value) override { tasks.append({mode, value, {}, {}, CommMode()}); }
    void DoComm(int32_t mode, int32_t value, const std::array<int32_t, 24>& p) override
    {
        tasks.append({mode, value, p, {}, CommMode()});
    }
    void DoComm(int32_t mode, int32_t value, const QString& text) override
    {
        tasks.append({mode, value, {}, text, CommMode()});
    }
    QString CommMode() const { return commModeOf ? commModeOf() : QString(); }

    std::function<QString()> commModeOf;
    QList<Task> tasks;
};

class ViewWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        platform::ResourcesFolder::SetOverride(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
        catalogue::ResetModelsForTesting(); // the part models come from this folder
        robo3D::Init();
        PaletteLink::Install(&palette);
        ControllerLink::Install(&link);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        PaletteLink::Install(nullptr);
        ControllerLink::Install(nullptr);
        platform::ResourcesFolder::SetOverride(QString());
        catalogue::ResetModelsForTesting(); // later tests see the models as without the folder
        robo3D::Init();
    }
    // A new window whose link records its side label.
    ActionWindow* OpenWindow()
    {
        ActionWindow* w = NewWindow();
        link.commModeOf = [w] { return w->mCommMode; };
        return w;
    }
    static std::array<int, 24> SliderValues(ActionWindow* w)
    {
        std::array<int, 24> v{};
        for (int s = 0; s < 24; ++s)
            v[static_cast<size_t>(s)] = w->ServoSLD(s)->value();
        return v;
    }
    static std::array<int, 24> JointAngles(const roboMODEL& robot)
    {
        std::array<int, 24> v{};
        for (int s = 0; s < 24; ++s)
            v[static_cast<size_t>(s)] = static_cast<int>(robot.mMotor[static_cast<size_t>(s)]->GetAngle());
        return v;
    }

    ViewRecordingPalette palette;
    ViewRecordingLink link;
};

} // namespace mainwindowtest
