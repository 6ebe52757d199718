// The servo panel's layout modes: the panel buttons, the panel switch between the main rows, the
// rows of the other motors and (in a compact window) the editor with the camera group and the
// command-writer rows, and the compact layout itself.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/ControlIndex.h"
#include "mainwindow/view/PanelLayout.h"
#include "platform/BevelButton.h"
#include "widgets/MyActionFieldClass.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>

using mainwindowview::Panel;

namespace {

QWidget* Control(const ActionWindow& w, const char* name, int index)
{
    return w.Controls().Get<QWidget>(QLatin1String(name), index);
}

// Shows or hides the five controls of a servo row together.
void SetRowVisible(const ActionWindow& w, int servo, bool visible)
{
    for (const char* name : mainwindowview::kRowControls)
        Control(w, name, servo)->setVisible(visible);
}

// Moves a leg row to row position n (its left edges stay) and shows it.
void PlaceLegRow(ActionWindow& w, int servo, int n)
{
    for (size_t k = 0; k < mainwindowview::kRowControls.size(); ++k) {
        QWidget* c = Control(w, mainwindowview::kRowControls[k], servo);
        QRect frame = w.ControlFrame(c);
        frame.moveTop(mainwindowview::kLegRowTop[k] + mainwindowview::kLegRowPitch * n);
        w.PlaceControl(c, frame);
    }
    SetRowVisible(w, servo, true);
}

} // namespace

void ActionWindow::OtherMotorBB_Open(QPushButton*) {}

void ActionWindow::OtherMotorBB_Action(QPushButton* button)
{
    if (!mMinWin) {
        mEditOtherMotor = !mEditOtherMotor;
    } else {
        const Panel shown = mEditCamAndProg ? Panel::EditorCamera : mEditOtherMotor ? Panel::OtherMotor : Panel::Main;
        const Panel next = mainwindowview::NextCompactPanel(shown, mainwindowview::ControlIndex(button));
        mEditOtherMotor = next == Panel::OtherMotor;
        mEditCamAndProg = next == Panel::EditorCamera;
        const mainwindowview::PanelButtonTags tags = mainwindowview::CompactButtonTags(next);
        OtherMotorBB(0)->setToolTip(Text(tags.button0));
        OtherMotorBB(1)->setToolTip(Text(tags.button1));
    }
    ChangeSettingPanel();
}

void ActionWindow::ChangeSettingPanel()
{
    if (mMinWin) {
        const bool e = mEditCamAndProg;
        // The editor ends a little above the bottom edge of the servo panel.
        QWidget* editor = MoveEF();
        const QRect panel = ControlFrame(BodyGB());
        QRect frame = ControlFrame(editor);
        frame.setHeight(panel.top() + panel.height() - frame.top() - mainwindowview::kEditorBottomGap);
        PlaceControl(editor, frame);
        RightGB()->setVisible(!e);
        LeftGB()->setVisible(!e);
        for (const mainwindowview::NamedControl& c : mainwindowview::EditorCameraControls())
            Control(*this, c.name, c.index)->setVisible(e);
    }
    if (mEditCamAndProg) {
        for (int servo = 0; servo < 24; ++servo)
            if (!ServoCB(servo)->isHidden())
                SetRowVisible(*this, servo, false);
        return;
    }
    const bool o = mEditOtherMotor;
    for (int servo : mainwindowview::kMainArmRows)
        SetRowVisible(*this, servo, !o);
    for (int servo : mainwindowview::kOtherArmRows)
        SetRowVisible(*this, servo, o);
    // The leg row left out: the hip's spare row 5 on the main panel, the ankle 0 on the other.
    const int h = o ? 0 : 5;
    SetRowVisible(*this, h, false);
    SetRowVisible(*this, h + mainwindowview::kRightLegOffset, false);
    for (int n = 0; n < mainwindowview::kLegRowPositions; ++n) {
        const int servo = o ? 5 - n : 4 - n;
        PlaceLegRow(*this, servo, n);
        PlaceLegRow(*this, servo + mainwindowview::kRightLegOffset, n);
    }
}

void ActionWindow::SetMiniWin()
{
    mMinWin = true;
    OtherMotorBB(1)->setVisible(true);
    platform::BevelButton* forward = OtherMotorBB(0);
    forward->SetToggle(false);
    forward->setText(QStringLiteral(">"));

    // The content area is fixed at the compact height; only the width may change.
    const int bar = menuBar() && menuBar()->isVisibleTo(this) ? menuBar()->sizeHint().height() : 0;
    setMinimumHeight(mainwindowview::kCompactHeight + bar);
    setMaximumHeight(mainwindowview::kCompactHeight + bar);

    // The camera group, the camera marker button, the command-writer rows and the editor move
    // into the servo panel's area and follow the right edge from then on. They are raised above
    // the panel's box, which would otherwise take their clicks.
    using mainwindowview::Edge;
    Separator3()->setVisible(false);
    for (const mainwindowview::CompactPlace& place : mainwindowview::CompactPlaces()) {
        const QRect right = ControlFrame(RightGB());
        const QRect left = ControlFrame(LeftGB());
        const QRect camera = ControlFrame(CameraGB());
        const auto edge = [&](Edge from) {
            switch (from) {
            case Edge::RightGBLeft: return right.left();
            case Edge::RightGBTop: return right.top();
            case Edge::LeftGBLeft: return left.left();
            case Edge::LeftGBTop: return left.top();
            case Edge::CameraGBLeft: return camera.left();
            case Edge::CameraGBTop: return camera.top();
            case Edge::CameraGBBottom: return camera.top() + camera.height();
            }
            return 0;
        };
        QWidget* c = Control(*this, place.name, place.index);
        if (place.hideFirst)
            c->setVisible(false);
        QRect frame = ControlFrame(c);
        frame.moveTo(edge(place.leftFrom) + place.left, edge(place.topFrom) + place.top);
        if (c == MoveEF())
            frame.setSize(QSize(mainwindowview::kCompactEditorWidth, mainwindowview::kCompactEditorHeight));
        PlaceControl(c, frame);
        c->raise();
        // The editor's left and bottom locks go before the height changes, so that it keeps its
        // size; everything else follows the right edge at once.
        LockEdges(c, false, true, c != MoveEF(), false);
    }
    ResizeContent(ContentArea()->width(), mainwindowview::kCompactHeight);
    LockEdges(MoveEF(), false, true, true, false);
    ChangeSettingPanel();
}
