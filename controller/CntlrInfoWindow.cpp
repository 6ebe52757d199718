/*
 * Builds a fixed-size dialog from a table of control specs and fills its ten fields with decoded
 * controller bytes. A single guarded pointer tracks the current window: Instance creates through
 * it, Existing only looks, and the destructor clears it. The constructor sets up the frame, then
 * the controls, and leaves the window hidden with empty fields. OpenWithData then decodes the
 * bytes, writes the fields by index, places the window if it was hidden and brings it to the
 * front.
 */
#include "controller/CntlrInfoWindow.h"

#include "controller/CntlrInfoDecoding.h"
#include "platform/FramesOnScreen.h"
#include "platform/HandlerGuard.h"
#include "platform/LocalizedText.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace {

// The pointer does not own the window. Being a QPointer it turns null when the window is
// destroyed, so Instance can test it to decide whether a new one is needed.
QPointer<CntlrInfoWindow>& CurrentInfoWindow()
{
    static QPointer<CntlrInfoWindow> window;
    return window;
}

QString InfoText(const char* name, const char* english)
{
    return platform::Localized(QStringLiteral("CntlrInfoWindow.") + QString::fromUtf8(name), QString::fromUtf8(english));
}

// The name is what the control is later found by, while the key only selects the localized
// caption. The -1 stands in the index place of controls that are not numbered; only the CtrlrEF
// fields carry an index.
platform::ControlSpec Box(const char* name, const char* key, const char* english, int left, int top, int width,
                          int height)
{
    return {QString::fromUtf8(name), -1, QStringLiteral("GroupBox"), left, top, width, height,
            {{QStringLiteral("caption"), InfoText(key, english)}, {QStringLiteral("fontSize"), 12}}};
}

platform::ControlSpec Label(const char* name, const char* key, const char* english, int top)
{
    return {QString::fromUtf8(name), -1, QStringLiteral("Label"), 20, top, 100, 20,
            {{QStringLiteral("caption"), InfoText(key, english)}, {QStringLiteral("fontSize"), 10}}};
}

// The ten fields share one name and differ by index, which must match the position of the text in
// Decode's result. The left edge of 126 leaves 6 pixels after a label, which ends at 20 + 100 =
// 120.
platform::ControlSpec Field(int index, int top)
{
    return {QStringLiteral("CtrlrEF"), index, QStringLiteral("TextField"), 126, top, 120, 18,
            {{QStringLiteral("fontSize"), 12}, {QStringLiteral("bold"), true}, {QStringLiteral("readOnly"), true}}};
}

} // namespace

QString CntlrInfoWindow::kSバイト()
{
    return InfoText("kSバイト", " Byte");
}

QString CntlrInfoWindow::kコントローラーの情報()
{
    return InfoText("kコントローラーの情報", "Controller Information");
}

CntlrInfoWindow* CntlrInfoWindow::Instance()
{
    QPointer<CntlrInfoWindow>& current = CurrentInfoWindow();
    if (!current)
        current = new CntlrInfoWindow();
    return current;
}

CntlrInfoWindow* CntlrInfoWindow::Existing()
{
    return CurrentInfoWindow();
}

CntlrInfoWindow::CntlrInfoWindow(QWidget* parent) : QWidget(parent)
{
    // Closing destroys the object, so a pointer from Instance or Existing must not be kept past a
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    // This window alone does not keep the application running once the other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    Layout();
    CreateControls();
    // File > Close: this window has no menu bar of its own, so the shortcut lives here.
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    // Fires only while this window is the active one, so Ctrl+W in another window does not close
    // it.
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, [this] {
        platform::HandlerGuard::Run(QStringLiteral("CntlrInfoWindow._FileClose_Action"), [this] { _FileClose_Action(); });
    });
}

CntlrInfoWindow::~CntlrInfoWindow()
{
    // The QPointer would clear itself only later, in the base class destructors; until then
    // Existing could hand out a partly destroyed window. The comparison keeps a pointer to a
    // different window untouched.
    if (CurrentInfoWindow() == this)
        CurrentInfoWindow() = nullptr;
}

void CntlrInfoWindow::Layout()
{
    setObjectName(QStringLiteral("CntlrInfoWindow"));
    setWindowTitle(kコントローラーの情報());
    // A movable dialog frame with a close box, no minimise or zoom box, shown without a modal loop.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);
    setAutoFillBackground(true);
}

// The table is built on the first call and shared by every later window, so its captions keep the
// language of that first call. The window title is looked up anew for each window.
const QList<platform::ControlSpec>& CntlrInfoWindow::ControlsTable()
{
    // Every position is in the window's content area; the boxes come first so that the labels
    // and fields lie on them.
    static const QList<platform::ControlSpec> table = {
        Box("GroupBox1", "kコントローラー", "Controller", 10, 10, 250, 230),
        Label("StaticText1", "kコントローラーID", "Controller ID:", 40),
        Field(0, 40),
        Label("StaticText2", "kファームウェア", "Farmware ver:", 72),
        Field(1, 72),
        Label("StaticText3", "kメモリ容量", "Memory Size:", 106),
        Field(2, 106),
        Label("StaticText4", "kバリアブル", "Valiable:", 140),
        Field(3, 140),
        Label("StaticText5", "kスタック", "Stack:", 174),
        Field(4, 174),
        Label("StaticText6", "kチェックサム", "Checksum:", 204),
        Field(5, 204),
        {QStringLiteral("PushButton1"), -1, QStringLiteral("PushButton"), 101, 422, 69, 20,
         {{QStringLiteral("caption"), InfoText("k閉じる", "Close")}, {QStringLiteral("fontSize"), 12}}},
        Box("GroupBox2", "kプログラム", "Program", 10, 250, 250, 160),
        Label("StaticText7", "kファイル", "File:", 280),
        Field(6, 280),
        Label("StaticText8", "k日付", "Date:", 312),
        Field(7, 312),
        Label("StaticText9", "k時刻", "Time:", 346),
        Field(8, 346),
        Label("StaticText10", "kサイズ", "Size:", 380),
        Field(9, 380),
    };
    return table;
}

void CntlrInfoWindow::CreateControls()
{
    CreateControls0();
}

void CntlrInfoWindow::CreateControls0()
{
    // This has to come first: the lookups below find their controls through mControls.
    platform::ControlTable().Build(this, ControlsTable(), mControls);
    // The boxes lie under the labels and fields placed on them.
    for (const char* box : {"GroupBox1", "GroupBox2"})
        if (QWidget* w = mControls.Find(QString::fromLatin1(box)))
            w->lower();
    for (int i = 1; i <= 10; ++i) {
        // The cast gives null for a missing control or one of another type, and that number is
        // then skipped.
        if (auto* label = qobject_cast<QLabel*>(mControls.Find(QStringLiteral("StaticText%1").arg(i)))) {
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setTextInteractionFlags(Qt::NoTextInteraction);
        }
    }
    for (int i = 0; i < CntlrInfoDecoding::kFieldCount; ++i) {
        QLineEdit* field = CtrlrEF(i);
        if (!field)
            continue;
        field->setFrame(false);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // White and black are set explicitly so that the read-only fields do not take their
        // colours from the system theme.
        QPalette p = field->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        field->setPalette(p);
        // A field can be reached with Tab but takes no focus from a click.
        field->setFocusPolicy(Qt::TabFocus);
        CtrlrEF_Open(field);
    }
    if (auto* button = mControls.Get<QPushButton>(QStringLiteral("PushButton1"))) {
        connect(button, &QPushButton::clicked, this, [this] {
            platform::HandlerGuard::Run(QStringLiteral("CntlrInfoWindow.PushButton1_Action"),
                                        [this] { PushButton1_Action(); });
        });
    }
}

QLineEdit* CntlrInfoWindow::CtrlrEF(int index) const
{
    if (index < 0 || index >= CntlrInfoDecoding::kFieldCount)
        return nullptr;
    return qobject_cast<QLineEdit*>(mControls.Find(QStringLiteral("CtrlrEF"), index));
}

void CntlrInfoWindow::CtrlrEF_Open(QLineEdit* field)
{
    field->setText(QString());
}

void CntlrInfoWindow::PushButton1_Action()
{
    close();
}

bool CntlrInfoWindow::_FileClose_Action()
{
    // With WA_DeleteOnClose, Qt defers the deletion to the event loop, so the handler can still
    // return normally.
    close();
    return false;
}

void CntlrInfoWindow::OpenWithData(const QByteArray& controller, const QByteArray& checksum, const QByteArray& program)
{
    const auto texts = CntlrInfoDecoding::Decode(controller, checksum, program, kSバイト());
    // All ten fields are written, empty texts included, so nothing from an earlier exchange stays
    // on show.
    for (int i = 0; i < CntlrInfoDecoding::kFieldCount; ++i)
        platform::NotNil(CtrlrEF(i), "CntlrInfoWindow.CtrlrEF")->setText(texts[static_cast<size_t>(i)]);
    // A window that is already open is refilled where it stands, even if the user has moved it.
    if (!isVisible()) {
        // Centred over the window in front, on its monitor (on the monitor under the pointer when
        // there is none).
        const QWidget* over = QApplication::activeWindow();
        // The active window was taken before show(), since afterwards it could be this one. The
        // comparison prevents centring the window over itself.
        platform::FramesOnScreen::PlaceCentredOver(this, over != this ? over : nullptr);
    }
    show();
    // show() does nothing for a window that is already visible, so one lying behind others needs
    // these two calls to come forward.
    raise();
    activateWindow();
}
