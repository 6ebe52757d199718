#pragma once
// The controller information window: what the controller information exchange read from the
// board, decoded into ten read-only fields (controller ID, firmware version, memory size,
// variable area, stack, checksum; the stored program's file name, date, time and size).
//
// One window at most: Instance() makes it hidden on first use; OpenWithData fills and shows it
// without a modal loop. The Close button, Ctrl+W (File > Close) and the close box close it,
// which deletes it; the next use makes a fresh one.

#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

class QLineEdit;

class CntlrInfoWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 455;

    // The window, made (hidden) when there is none.
    static CntlrInfoWindow* Instance();
    // The window when there is one.
    static CntlrInfoWindow* Existing();

    ~CntlrInfoWindow() override;

    // Writes the ten fields from the bytes read and shows the window (no modal loop).
    void OpenWithData(const QByteArray& controller, const QByteArray& checksum, const QByteArray& program);

    // CtrlrEF(0..9); null for any other index.
    QLineEdit* CtrlrEF(int index) const;

    void CtrlrEF_Open(QLineEdit* field);
    void PushButton1_Action();
    // File > Close: closes the window; false, so the command counts as not handled.
    bool _FileClose_Action();

    const platform::ControlRegistry& Controls() const { return mControls; }
    static const QList<platform::ControlSpec>& ControlsTable();

    // The localized texts.
    static QString kSバイト();
    static QString kコントローラーの情報();

protected:
    void Layout();
    void CreateControls();
    void CreateControls0();

private:
    explicit CntlrInfoWindow(QWidget* parent = nullptr);

    platform::ControlRegistry mControls;
};
