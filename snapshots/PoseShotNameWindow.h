#pragma once
// The snapshot naming dialog: shows the snapshot picture with its name stamped on it and lets the
// user set the file name, the stamp text with its font, size, style, colour and place, edit the
// pose code that goes into the JPEG comment, re-pose the active main window's target robot from a
// selected MOVE pose and take the picture again, open the snapshot folder, and confirm or cancel.
//
// A single instance: Instance() makes it (invisible) when there is none; OK and Cancel close and
// delete it, so the next snapshot gets a fresh one. Return and Escape press neither button.

#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
namespace platform {
class UpDownArrows;
}
namespace platform {
class ShapeControl;
class Timer;
} // namespace platform

class PoseShotNameWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 590;
    static constexpr int kHeight = 400;
    static constexpr int kMaxHeight = 32000;

    // How a control keeps its place when the window's height changes.
    enum class Anchor { None, Right, Bottom, All };
    struct Row {
        platform::ControlSpec control;
        Anchor anchor = Anchor::None;
    };
    // The two creation batches: rows 1 to 30, then 31 to 36.
    static const QList<Row>& ControlsTable0();
    static const QList<Row>& ControlsTable1();

    // The pose line of a text (robo3D.ArrangeMoveData with stop-at-first false): one "MOVE G24,"
    // line, or "" when the text holds no pose. Installed by the application; while none is, no
    // selection holds a pose.
    using MoveArranger = std::function<QString(const QString& text, bool stopAtFirst)>;
    static void SetMoveArranger(MoveArranger arranger);

    // The dialog, made (invisible) when there is none.
    static PoseShotNameWindow* Instance();
    // The dialog when there is one.
    static PoseShotNameWindow* Existing();
    ~PoseShotNameWindow() override;

    // Runs the dialog: fills it from the settings and the arguments, shows it modally and hands
    // back the stamped picture, the name and the code. True when the user pressed OK.
    bool SetFileName(QImage& picture, QString& name, QString& code);
    // SetFileName's filling steps alone (the modal run aside).
    void Fill(const QImage& picture, const QString& name, const QString& code);
    // Draws the preview from the current controls into mNamePic and shows it.
    void MakeNamePic();
    // Takes the pose out of the selection of CodeEF.
    void DoReadMove();

    // Properties.
    QImage mPic;        // the picture without stamp
    QImage mNamePic;    // the stamped picture of the latest preview; null before the first
    QString mNameStr;   // the file name, following NameEF
    bool mOK = false;   // true once OK was pressed
    QString mCodeStr;   // the pose code, following CodeEF
    QString mPose;      // the pose line of the selection in CodeEF, "" when it holds none

    // Controls.
    QLineEdit* ImageEF() const;
    QPushButton* PushButton1() const;
    QLabel* NamePicIW() const;
    platform::Timer* Timer1() const { return mTimer1; }
    QSlider* WidthSld() const;
    QSlider* PosXSld() const;
    QSlider* PosYSld() const;
    platform::UpDownArrows* WidthUD() const;
    platform::UpDownArrows* PosXUD() const;
    platform::UpDownArrows* PosYUD() const;
    QCheckBox* BoldCB() const;
    QCheckBox* ItalicCB() const;
    QCheckBox* UnderlineCB() const;
    QSlider* SizeSld() const;
    platform::UpDownArrows* SizeUD() const;
    QPushButton* PushButton2() const;
    QComboBox* FontPM() const;
    QLabel* SizeST() const;
    QLabel* PosYST() const;
    QLabel* PosXST() const;
    QLabel* WidthST() const;
    QPlainTextEdit* CodeEF() const;
    QPushButton* PushButton3() const;
    QLineEdit* NameEF() const;
    QCheckBox* NameCB() const;
    QLabel* PoseST() const;
    QPushButton* PoseBB(int index) const;
    platform::ShapeControl* ColorRT() const;
    const platform::ControlRegistry& Controls() const { return mControls; }

    // Handlers.
    void ImageEF_TextChange();
    void PushButton1_Action();
    void Timer1_Action();
    void WidthSld_ValueChanged();
    void PosXSld_ValueChanged();
    void PosYSld_ValueChanged();
    void WidthUD_Down();
    void WidthUD_Up();
    void PosXUD_Down();
    void PosXUD_Up();
    void PosYUD_Up();
    void PosYUD_Down();
    void BoldCB_Action();
    void ItalicCB_Action();
    void UnderlineCB_Action();
    void SizeSld_ValueChanged();
    void SizeUD_Down();
    void SizeUD_Up();
    void PushButton2_Action();
    void FontPM_Change();
    void CodeEF_TextChange();
    void CodeEF_SelChange();
    void PushButton3_Action();
    void NameEF_TextChange();
    void PoseBB_Action(int index);
    bool ColorRT_MouseDown();

    // The font the stamp is drawn in, from the controls.
    QFont StampFont() const;

protected:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    explicit PoseShotNameWindow(QWidget* parent = nullptr);
    void Build(const QList<Row>& rows);
    void BindHandlers();
    void ArmPreview();
    void Finish();

    platform::ControlRegistry mControls;
    platform::Timer* mTimer1 = nullptr;
    QList<QPair<QWidget*, Row>> mPlaced; // every control with its row, for the anchors
    bool mClosing = false;
};
