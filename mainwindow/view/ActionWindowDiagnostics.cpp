// Two diagnostic paths that no control of the window reaches: the part-position list of the
// hidden button BevelButton1 and the collision report of the timer ConflictTimer, which stays off.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/Window1.h"
#include "model/roboMODEL.h"
#include "platform/NilObjectError.h"
#include "shared/NumberFormat.h"
#include "simulation/window/ConflictWindow.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Four decimals, a minus sign for negatives.
const QString kPositionPattern = QStringLiteral("-#.0000");

// One row per item of the joint's model group: its number from 0 and its position.
void ListParts(QTreeWidget* list, const roboMODEL& robot, int joint)
{
    const MotorInfoClass* motor = robot.mMotor[static_cast<size_t>(joint)].get();
    if (!motor || !motor->mModel)
        throw platform::NilObjectError("mMotor.mModel");
    const scene3d::Group3D& group = *motor->mModel;
    for (int i = 0; i < group.Count(); ++i) {
        const scene3d::ElementPtr item = group.Item(i);
        if (!item)
            continue;
        const std::shared_ptr<scene3d::Vector3D>& p = item->Position();
        if (!p)
            throw platform::NilObjectError("Position");
        list->addTopLevelItem(new QTreeWidgetItem(
            QStringList{QString::number(i), ZylAction::FormatNumber(p->X, kPositionPattern),
                        ZylAction::FormatNumber(p->Y, kPositionPattern),
                        ZylAction::FormatNumber(p->Z, kPositionPattern)}));
    }
}

} // namespace

void ActionWindow::BevelButton1_Open(QPushButton*) {}

void ActionWindow::BevelButton1_Action(QPushButton*)
{
    QTreeWidget* list = Window1::Instance()->ListBox1();
    list->clear();
    if (!mRobo)
        throw platform::NilObjectError("mRobo");
    ListParts(list, *mRobo, 18); // the right ankle's parts
    ListParts(list, *mRobo, 0);  // then the left ankle's
}

void ActionWindow::ConflictTimer_Action(platform::Timer*)
{
    ConflictWindow* window = ConflictWindow::Instance();
    if (!mRobo)
        throw platform::NilObjectError("mRobo");
    QLineEdit* field = window->cef();
    if (!field)
        throw platform::NilObjectError("cef");
    field->setText(mRobo->ConflictCheck());
}
