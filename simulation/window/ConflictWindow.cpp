#include "simulation/window/ConflictWindow.h"

#include "platform/HandlerGuard.h"
#include "platform/ShapeControl.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>

namespace {

// The window on screen now; cleared as soon as it is closed, before Qt deletes it.
QPointer<ConflictWindow>& Current()
{
    static QPointer<ConflictWindow> window;
    return window;
}

platform::ControlSpec Lamp(int index, int left, int top, int width, int height)
{
    return {QStringLiteral("crt"), index, QStringLiteral("Rectangle"), left, top, width, height,
            {{QStringLiteral("fillColor"), 0xFFFFFFu},
             {QStringLiteral("borderColor"), 0x000000u},
             {QStringLiteral("borderWidth"), 1}}};
}

} // namespace

ConflictWindow* ConflictWindow::Instance()
{
    QPointer<ConflictWindow>& current = Current();
    if (!current) {
        current = new ConflictWindow();
        current->show();
    }
    return current;
}

ConflictWindow* ConflictWindow::Existing()
{
    return Current();
}

ConflictWindow::ConflictWindow(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);  // never keeps the application running
    Layout();
    CreateControls();
}

ConflictWindow::~ConflictWindow()
{
    if (Current() == this)
        Current() = nullptr;
}

void ConflictWindow::Layout()
{
    setObjectName(QStringLiteral("ConflictWindow"));
    setWindowTitle(QStringLiteral("Conflict"));
    // A floating window with a close and a minimize box, no zoom box; its size is fixed.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(kWidth, kHeight);
}

const QList<platform::ControlSpec>& ConflictWindow::ControlsTable()
{
    static const QList<platform::ControlSpec> table = {
        // A report names each colliding pair of parts once: it stays well inside its length.
        {QStringLiteral("cef"), -1, QStringLiteral("TextField"), 15, 7, 410, 115,
         {{QStringLiteral("fontSize"), 10}, {QStringLiteral("maxLength"), platform::ControlTable::kLongestLine}}},
        // The robot seen from the front: its left side is on the right of the window.
        Lamp(0, 51, 134, 30, 30),    // a box apart from the figure
        Lamp(1, 205, 143, 25, 25),   // head
        Lamp(2, 185, 170, 65, 65),   // body
        Lamp(3, 251, 170, 26, 18),   // left arm, inner box
        Lamp(4, 279, 170, 34, 18),   // left hand
        Lamp(5, 157, 170, 26, 18),   // right arm, inner box
        Lamp(6, 122, 170, 34, 18),   // right hand
        Lamp(7, 227, 236, 23, 8),    // left hip
        Lamp(8, 227, 247, 23, 15),   // left femur
        Lamp(9, 227, 264, 23, 35),   // left cruris
        Lamp(10, 227, 300, 23, 8),   // left ankle
        Lamp(11, 227, 311, 30, 8),   // left foot
        Lamp(12, 185, 236, 23, 8),   // right hip
        Lamp(13, 185, 247, 23, 15),  // right femur
        Lamp(14, 185, 264, 23, 35),  // right cruris
        Lamp(15, 185, 300, 23, 8),   // right ankle
        Lamp(16, 178, 311, 30, 8),   // right foot
    };
    return table;
}

void ConflictWindow::CreateControls()
{
    CreateControls0();
}

void ConflictWindow::CreateControls0()
{
    platform::ControlTable().Build(this, ControlsTable(), mControls);

    QLineEdit* field = cef();
    if (field) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        field->setPalette(palette);
        field->setFrame(true);
        field->setFocus();
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            platform::HandlerGuard::Run(QStringLiteral("ConflictWindow.cef_TextChange"),
                                        [&] { cef_TextChange(field); });
        });
    }
}

QLineEdit* ConflictWindow::cef() const
{
    return qobject_cast<QLineEdit*>(mControls.Find(QStringLiteral("cef")));
}

platform::ShapeControl* ConflictWindow::crt(int index) const
{
    if (index < 0 || index >= kLampCount)
        return nullptr;
    return qobject_cast<platform::ShapeControl*>(mControls.Find(QStringLiteral("crt"), index));
}

void ConflictWindow::cef_TextChange(QLineEdit* field)
{
    const QString text = field ? field->text() : QString();
    // Lamp i is lit by its part number with two digits and "/", found anywhere in the text.
    for (int i = 1; i < kLampCount; ++i) {
        const QString key = QStringLiteral("%1/").arg(i, 2, 10, QLatin1Char('0'));
        mControls.Get<platform::ShapeControl>(QStringLiteral("crt"), i)
            ->SetFillColor(text.contains(key) ? kLit : kDark);
    }
}

void ConflictWindow::closeEvent(QCloseEvent* event)
{
    // Closed is gone: the next use makes a new window even before Qt deletes this one.
    if (Current() == this)
        Current() = nullptr;
    QWidget::closeEvent(event);
}
