/*
 * Runs the modal dialog that picks a serial port. ShowModal obtains the one dialog from Instance,
 * runs it and deletes it, so the shared pointer behind CurrentPortWindow is empty again for the
 * next opening. The constructor builds the controls from a table, fills the popup from
 * SerialPortList and then beeps. Popup rows and mRows run in parallel, which lets the OK handler
 * turn the selected index straight into a port record.
 */
#include "controller/PortSettingWindow.h"

#include "controller/SerialPortList.h"
#include "platform/HandlerGuard.h"
#include "platform/LocalizedText.h"
#include "platform/Services.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionPrefer.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer empties itself when its window is destroyed, so a deleted dialog is not handed out
// again.
QPointer<PortSettingWindow>& CurrentPortWindow()
{
    static QPointer<PortSettingWindow> window;
    return window;
}

QString PortText(const char* name, const char* english)
{
    // Builds the lookup key from the constant's name, for example "PortSettingWindow.kキャンセル" with
    // "Cancel" as its English text. The names hold Japanese characters, hence fromUtf8 rather than
    // fromLatin1.
    return platform::Localized(QStringLiteral("PortSettingWindow.") + QString::fromUtf8(name), QString::fromUtf8(english));
}

} // namespace

QString PortSettingWindow::k通信方式の設定() { return PortText("k通信方式の設定", "Serial Setting..."); }
QString PortSettingWindow::kMRC3024Port() { return PortText("kMRC3024Port", "Please select the port where MR-C3024 is connected..."); }
QString PortSettingWindow::kシリアルポートS() { return PortText("kシリアルポートS", "Serial Port: "); }
QString PortSettingWindow::k通信速度S() { return PortText("k通信速度S", "Speed:"); }
QString PortSettingWindow::kキャンセル() { return PortText("kキャンセル", "Cancel"); }

PortSettingWindow* PortSettingWindow::Instance()
{
    QPointer<PortSettingWindow>& current = CurrentPortWindow();
    // The pointer is set only after the constructor has returned, so code run during construction
    // must not call Instance: it would make a second dialog.
    if (!current)
        current = new PortSettingWindow();
    return current;
}

PortSettingWindow* PortSettingWindow::Existing()
{
    return CurrentPortWindow();
}

void PortSettingWindow::ShowModal()
{
    // Held in a QPointer because exec runs an event loop in which the dialog could be destroyed;
    // the check afterwards prevents a second delete.
    QPointer<PortSettingWindow> dialog = Instance();
    dialog->exec();
    if (dialog)
        delete dialog.data();
}

PortSettingWindow::PortSettingWindow(QWidget* parent) : QDialog(parent)
{
    // Closing this dialog must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    Layout();
    CreateControls();
    Event_Open();
}

PortSettingWindow::~PortSettingWindow()
{
    // Cleared here so that Existing returns null while the base class destructors are still
    // running.
    if (CurrentPortWindow() == this)
        CurrentPortWindow() = nullptr;
}

void PortSettingWindow::Layout()
{
    setObjectName(QStringLiteral("PortSettingWindow"));
    setWindowTitle(k通信方式の設定());
    // A movable modal dialog without a close box; its size is fixed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);
    setAutoFillBackground(true);
}

const QList<platform::ControlSpec>& PortSettingWindow::ControlsTable()
{
    // Each row gives name, index (-1 for a single control), kind, left, top, width, height and
    // properties. PortPM ends at 104 + 236 = 340, the same right edge as the OK button at 271 +
    // 69. The table is built once, so later dialogs reuse the captions fetched on the first call.
    static const QList<platform::ControlSpec> table = {
        {QStringLiteral("PortPM"), -1, QStringLiteral("PopupMenu"), 104, 40, 236, 20, {{QStringLiteral("fontSize"), 12}}},
        {QStringLiteral("PushButton1"), -1, QStringLiteral("PushButton"), 271, 144, 69, 20,
         {{QStringLiteral("caption"), QStringLiteral("OK")}, {QStringLiteral("fontSize"), 12}, {QStringLiteral("default"), true}}},
        {QStringLiteral("PushButton2"), -1, QStringLiteral("PushButton"), 159, 144, 100, 20,
         {{QStringLiteral("caption"), kキャンセル()}, {QStringLiteral("fontSize"), 12}}},
        {QStringLiteral("StaticText1"), -1, QStringLiteral("Label"), 7, 43, 90, 20,
         {{QStringLiteral("caption"), kシリアルポートS()}, {QStringLiteral("fontSize"), 11}}},
        {QStringLiteral("StaticText2"), -1, QStringLiteral("Label"), 14, 11, 340, 20,
         {{QStringLiteral("caption"), kMRC3024Port()}, {QStringLiteral("fontSize"), 12}}},
        // The speed is fixed: these three are made but never shown.
        {QStringLiteral("ComboBox1"), -1, QStringLiteral("ComboBox"), 104, 72, 236, 20,
         {{QStringLiteral("visible"), false}, {QStringLiteral("fontSize"), 12}}},
        {QStringLiteral("StaticText3"), -1, QStringLiteral("Label"), 7, 75, 90, 20,
         {{QStringLiteral("caption"), k通信速度S()}, {QStringLiteral("visible"), false}, {QStringLiteral("fontSize"), 11}}},
        {QStringLiteral("Slider1"), -1, QStringLiteral("Slider"), 104, 104, 236, 20, {{QStringLiteral("visible"), false}}},
    };
    return table;
}

void PortSettingWindow::CreateControls()
{
    CreateControls0();
}

void PortSettingWindow::CreateControls0()
{
    // Has to come first: the accessors used below find their controls by name in mControls.
    platform::ControlTable().Build(this, ControlsTable(), mControls);
    for (const char* name : {"StaticText1", "StaticText2", "StaticText3"})
        if (auto* label = qobject_cast<QLabel*>(mControls.Find(QString::fromLatin1(name))))
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Tab goes from the popup to OK and then to Cancel, although Cancel stands to the left of OK.
    setTabOrder(PortPM(), PushButton1());
    setTabOrder(PushButton1(), PushButton2());
    connect(PushButton1(), &QPushButton::clicked, this, [this] {
        platform::HandlerGuard::Run(QStringLiteral("PortSettingWindow.PushButton1_Action"), [this] { PushButton1_Action(); });
    });
    connect(PushButton2(), &QPushButton::clicked, this, [this] {
        platform::HandlerGuard::Run(QStringLiteral("PortSettingWindow.PushButton2_Action"), [this] { PushButton2_Action(); });
    });
    connect(PortPM(), &QComboBox::currentIndexChanged, this, [this] { UpdateOK(); });
    platform::HandlerGuard::Run(QStringLiteral("PortSettingWindow.PortPM_Open"), [this] { PortPM_Open(); });
    // With no ports the index stays at -1 and no change signal arrives, so OK has to be disabled
    // by this direct call.
    UpdateOK();
}

QComboBox* PortSettingWindow::PortPM() const
{
    return mControls.Get<QComboBox>(QStringLiteral("PortPM"));
}

QPushButton* PortSettingWindow::PushButton1() const
{
    return mControls.Get<QPushButton>(QStringLiteral("PushButton1"));
}

QPushButton* PortSettingWindow::PushButton2() const
{
    return mControls.Get<QPushButton>(QStringLiteral("PushButton2"));
}

void PortSettingWindow::PortPM_Open()
{
    // Filled before the popup, because the first item added makes row 0 current and so triggers
    // UpdateOK, which compares the index with mRows.
    mRows = SerialPortList::Current().Ports();
    QComboBox* popup = PortPM();
    for (const SerialPortInfo& port : mRows)
        popup->addItem(port.mName);
    if (popup->count() > 0)
        popup->setCurrentIndex(0);
}

void PortSettingWindow::UpdateOK()
{
    const int row = PortPM()->currentIndex();
    // With two ports, rows 0 and 1 enable OK; an empty popup gives -1 and disables it.
    PushButton1()->setEnabled(row >= 0 && row < mRows.size());
}

void PortSettingWindow::PushButton1_Action()
{
    const int row = PortPM()->currentIndex();
    if (row < 0 || row >= mRows.size())
        return; // no port: OK is disabled
    // Stores the record and writes the preferences (once: a second write would say the same).
    ZylAction::SetPortInfo(std::make_shared<SerialPortInfo>(mRows.at(row)));
    accept();
}

void PortSettingWindow::PushButton2_Action()
{
    reject();
}

void PortSettingWindow::Event_Open()
{
    // Runs at the end of construction, so the beep comes once per dialog made, just before it is
    // shown.
    platform::Services::Sound().Beep();
}
