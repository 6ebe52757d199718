#pragma once
// The preferences dialog: five pages (General, Moter Speed, Bracket, Floor, Pose Snapshot) chosen
// from a list, each a group box shown at 150, 15. It loads the settings of the shared module, the
// robot model and the snapshot module into its fields when it opens (ShowStart), stores them and
// has the three settings files written on OK, and stores nothing on Cancel or a close by the frame.
// OK refuses a speed or floor scale out of its bounds (robo3D.h) and names the field. When the
// files cannot be written, the settings chosen stay in force for the run and the user is told.
// Return presses neither button; Escape cancels, as Cancel does.
//
// A single instance: Instance() makes it when there is none; closing ends it.

#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTemporaryDir;
namespace platform {
class UpDownArrows;
}
namespace platform {
class ShapeControl;
}

class PreferWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 259;
    static constexpr int kPageLeft = 150;
    static constexpr int kPageTop = 15;
    static constexpr int kPageCount = 5;
    static constexpr int kMinAngleUnit = 4;
    static constexpr int kMinHighSpeed = 10;
    static constexpr int32_t kMaxSpeed = 2147483647; // the largest whole number of the speed fields

    // One row of the layout: the control and the page (group box index) it lies on, -1 for the
    // dialog itself. Positions of controls on a page are measured from the page's corner.
    struct Row {
        platform::ControlSpec control;
        int page = -1;
    };
    static const QList<Row>& ControlsTable0();
    static const QList<Row>& ControlsTable1();
    // The rows of the floor pop-up: the four built-in plates, a separator, the import row.
    static QStringList FloorRows();

    static PreferWindow* Instance();
    static PreferWindow* Existing();
    ~PreferWindow() override;

    // Loads the fields from the settings and runs the dialog modally.
    void ShowStart();
    // The loading steps alone (the modal run aside).
    void LoadFields();
    void UpdateRobot() {}

    // Properties.
    bool mUse3DMF = false;  // a 3DMF floor was imported in this opening and not replaced since
    QString m3DMFFile;      // the checked copy of the imported floor, in a private temporary folder

    // Controls.
    QGroupBox* Gb(int index) const;
    QLabel* StaticText2() const;
    QLineEdit* AngleUnitEF() const;
    QLabel* StaticText5() const;
    QLineEdit* HighSpeedEF() const;
    QLabel* StaticText3() const;
    platform::UpDownArrows* LittleArrows1() const;
    platform::UpDownArrows* LittleArrows2() const;
    QCheckBox* HasBracketCB() const;
    platform::ShapeControl* BracketRT() const;
    platform::ShapeControl* ColorOval(int index) const;
    QPushButton* OkBtn() const;
    QPushButton* CancelBtn() const;
    QCheckBox* MiniWinCB() const;
    QComboBox* PopupMenu1() const;
    QLabel* StaticText1() const;
    QLineEdit* FloorDataNameST() const;
    QLabel* StaticText6() const;
    QLabel* ScaleST(int index) const;
    QLineEdit* ScaleEF(int index) const;
    QLabel* StaticText10() const;
    QPlainTextEdit* PoseSaveFolderEF() const;
    QPushButton* PushButton5() const;
    QPushButton* PushButton6() const;
    QSlider* QualitySlider() const;
    platform::UpDownArrows* UpDownArrows1() const;
    QLabel* QualityST() const;
    QLabel* StaticText11() const;
    QListWidget* SelLb() const;
    const platform::ControlRegistry& Controls() const { return mControls; }

    // Handlers.
    void AngleUnitEF_TextChange();
    void HighSpeedEF_TextChange();
    void LittleArrows1_Up();
    void LittleArrows1_Down();
    void LittleArrows2_Up();
    void LittleArrows2_Down();
    bool BracketRT_MouseDown();
    bool ColorOval_MouseDown(int index);
    void OkBtn_Action();
    void CancelBtn_Action();
    void PopupMenu1_Open();
    void PopupMenu1_Change(int row);
    void PushButton5_Action();
    void PushButton6_Action();
    void QualitySlider_ValueChanged();
    void UpDownArrows1_Down();
    void UpDownArrows1_Up();
    void SelLb_Change();
    void SelLb_Open();

    // The speed rule: the field's number made whole (nearest, half away from zero) and at least
    // the limit, written back when the text says otherwise.
    static void ApplySpeedRule(QLineEdit* field, int limit);
    // The arrows: the field's whole number plus `step`, then the rule.
    static void StepSpeed(QLineEdit* field, int step, int limit);

protected:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit PreferWindow(QWidget* parent = nullptr);
    void Build(const QList<Row>& rows);
    void BindHandlers();
    // The speed fields and the floor scales within their bounds; otherwise the user is told which
    // field and what range, that field is shown, and the result is false.
    bool CheckRanges();
    // Installs the imported floor model over the user floor file; false (the user told) when it
    // could not be.
    bool InstallFloor();
    void Finish();

    platform::ControlRegistry mControls;
    std::unique_ptr<QTemporaryDir> mImportDir; // private, removed with the dialog
    bool mClosing = false;
};
