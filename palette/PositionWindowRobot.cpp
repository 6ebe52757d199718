// The robot's name, visibility and bracket colour.
#include "palette/PositionWindow.h"

#include "menus/PaletteSeam.h"
#include "model/roboMODEL.h"
#include "platform/Services.h"
#include "platform/ShapeControl.h"

#include <QCheckBox>
#include <QLineEdit>

void PositionWindow::RoboNameEF_TextChange()
{
    DoChangeRobotName();
}

// Renames the robot that Side() reports as its target, which need not be mRobo. Nothing happens
// while mSetting is on, or without a side or a target.
void PositionWindow::DoChangeRobotName()
{
    const QString name = RoboNameEF()->text();
    if (mSetting)
        return;
    PaletteWindowSide* side = Side();
    if (!side)
        return;
    const std::shared_ptr<roboMODEL> target = side->TargetRobot();
    if (!target)
        return;
    side->SetRoboRowText(side->RoboMenuValue(), name);
    side->SetRoboCaption(name);
    // Has to be stored before MakeRoboList(), which reads the target's row text back from the
    // model.
    target->mName = name;
    MakeRoboList(); // the target's row reads the new name; no row is selected
}

void PositionWindow::RoboVisCB_Action()
{
    if (mSetting || !mRobo)
        return;
    const bool visible = RoboVisCB()->isChecked();
    mRobo->mVisible = visible;
    // A robot whose ROBOT() is null still keeps the flag in mVisible; only the scene group is
    // skipped.
    if (const scene3d::GroupPtr root = mRobo->ROBOT())
        root->SetVisible(visible);
    mRobo->Update();
}

// Copies both the check box and the swatch into the robot, so a colour that differs is picked up
// here too. The model is written even while mSetting is on; only the re-posing is held back then.
void PositionWindow::HasBracketCB_Action()
{
    if (!mRobo)
        return;
    bool changed = false;
    const bool has = HasBracketCB()->isChecked();
    if (mRobo->mHasBracketColor != has) {
        mRobo->mHasBracketColor = has;
        changed = true;
    }
    const QColor swatch = BracketRT()->FillColor();
    // rgb() compares red, green and blue at 8 bits each and ignores alpha, so a swatch differing
    // only in alpha counts as unchanged.
    if (mRobo->mBracketColor.rgb() != swatch.rgb()) {
        mRobo->mBracketColor = swatch;
        changed = true;
    }
    if (changed && !mSetting)
        ReposeRobot();
}

// Stores the swatch colour even when the robot's bracket colour is switched off; re-posing happens
// only when it is on.
void PositionWindow::ApplySwatchColour()
{
    if (!mRobo)
        return;
    const QColor swatch = BracketRT()->FillColor();
    if (mRobo->mBracketColor.rgb() == swatch.rgb())
        return;
    mRobo->mBracketColor = swatch;
    if (mRobo->mHasBracketColor)
        ReposeRobot();
}

bool PositionWindow::BracketRT_MouseDown()
{
    QColor colour = BracketRT()->FillColor();
    // A cancelled or invalid pick returns before the swatch or the robot is touched.
    if (!platform::Services::Desktop().PickColor(colour, kSelectBracketColor()) || !colour.isValid())
        return false;
    // Rebuilding the colour from its three channels makes it opaque whatever alpha the picker
    // returned.
    BracketRT()->SetFillColor(QColor(colour.red(), colour.green(), colour.blue()));
    ApplySwatchColour();
    return false;
}

bool PositionWindow::ColorOval_MouseDown(int index)
{
    const QColor preset = PresetColor(index);
    if (!preset.isValid())
        return false;
    BracketRT()->SetFillColor(preset);
    ApplySwatchColour();
    return false;
}
