#include "mainwindow/view/Window1.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>

namespace {

// The window on screen now; cleared as soon as it goes.
QPointer<Window1>& Current()
{
    static QPointer<Window1> window;
    return window;
}

// A list box with a heading row: its columns from the tab-separated heading, the first one as
// wide as "columnWidth", the others sharing the rest; vertical scroll bar only when needed, no
// grid lines, one selected row at a time, no dragging, columns of fixed width, no hierarchy.
QWidget* MakeListBox(QWidget* parent, const platform::ControlSpec& row)
{
    auto* list = new QTreeWidget(parent);
    const QStringList heading = row.properties.value(QStringLiteral("heading")).toString().split(QLatin1Char('\t'));
    list->setColumnCount(static_cast<int>(heading.size()));
    list->setHeaderLabels(heading);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setFrameShape(QFrame::StyledPanel);
    QHeaderView* header = list->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, row.properties.value(QStringLiteral("columnWidth")).toInt());
    for (int c = 1; c < heading.size(); ++c)
        header->setSectionResizeMode(c, QHeaderView::Stretch);
    return list;
}

} // namespace

Window1* Window1::Instance()
{
    QPointer<Window1>& current = Current();
    if (!current) {
        current = new Window1();
        current->show();
    }
    return current;
}

Window1* Window1::Existing()
{
    return Current();
}

Window1::Window1(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // never keeps the application running
    Layout();
    CreateControls();
}

Window1::~Window1()
{
    if (Current() == this)
        Current() = nullptr;
}

void Window1::Layout()
{
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Untitled"));
    // A document window with a close and a minimize box, no zoom box; its size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(kWidth, kHeight);
}

const QList<platform::ControlSpec>& Window1::ControlsTable()
{
    static const QList<platform::ControlSpec> table = {
        {QStringLiteral("ListBox1"), -1, QStringLiteral("ListBox"), 11, 8, 633, 284,
         {{QStringLiteral("heading"), QStringLiteral("#\tX\tY\tZ")},
          {QStringLiteral("columnWidth"), kFirstColumnWidth},
          {QStringLiteral("tabIndex"), 0}}},
    };
    return table;
}

void Window1::CreateControls()
{
    _CreateControls0();
}

void Window1::_CreateControls0()
{
    platform::ControlTable table;
    table.RegisterKind(QStringLiteral("ListBox"), MakeListBox);
    table.Build(this, ControlsTable(), mControls);
}

QTreeWidget* Window1::ListBox1() const
{
    return mControls.Get<QTreeWidget>(QStringLiteral("ListBox1"));
}

void Window1::closeEvent(QCloseEvent* event)
{
    // Closed is gone: the next use makes a new window even before Qt deletes this one.
    if (Current() == this)
        Current() = nullptr;
    QWidget::closeEvent(event);
}
