#pragma once
// The serial port dialog: the user picks the port of the MR-C3024 board from the system's list
// of serial ports. OK stores the chosen port (ZylAction::gPortInfo) and writes the preferences;
// Cancel closes and keeps the stored port as it was. Modal; every opening makes a fresh dialog
// with a fresh list, beeps once and selects the first row.

#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"
#include "shared/SerialPortInfo.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;

class PortSettingWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 180;

    // The open dialog, or a new one (built, filled, and the beep given).
    static PortSettingWindow* Instance();
    static PortSettingWindow* Existing();
    // Opens the dialog and returns when OK or Cancel has closed it; the outcome is in
    // ZylAction::gPortInfo.
    static void ShowModal();

    ~PortSettingWindow() override;

    QComboBox* PortPM() const;
    QPushButton* PushButton1() const;  // OK
    QPushButton* PushButton2() const;  // Cancel

    // Fills the list (one row per port of the system, each row keeping its port) and selects row 0.
    void PortPM_Open();
    // OK: the port of the selected row becomes the stored port; the preferences are written.
    void PushButton1_Action();
    // Cancel: closes; the stored port stays.
    void PushButton2_Action();
    void Event_Open();

    // The port each row stands for, in row order.
    const QList<SerialPortInfo>& Rows() const { return mRows; }

    const platform::ControlRegistry& Controls() const { return mControls; }
    static const QList<platform::ControlSpec>& ControlsTable();

    static QString k通信方式の設定();
    static QString kMRC3024Port();
    static QString kシリアルポートS();
    static QString k通信速度S();
    static QString kキャンセル();

protected:
    void Layout();
    void CreateControls();
    void CreateControls0();

private:
    explicit PortSettingWindow(QWidget* parent = nullptr);
    void UpdateOK();

    platform::ControlRegistry mControls;
    QList<SerialPortInfo> mRows;
};
