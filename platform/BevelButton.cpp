/*
 * Draws a small push button with its own caption placement and turns presses into a single
 * action() signal. Without a menu, Qt's clicked signal leads to action(). With one, the press
 * opens a popup built afresh from mRows, and the picked entry goes through ChooseRow(), which
 * stores the row before raising action(). Painting leaves the bevel and the arrow to the style and
 * draws the caption itself.
 */
#include "platform/BevelButton.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionButton>

namespace platform {

BevelButton::BevelButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, &BevelButton::Clicked);
    // Tests mHasMenu at press time, so SetHasMenu() may be called at any time after construction.
    connect(this, &QPushButton::pressed, this, [this] {
        if (mHasMenu != Menu::None)
            ShowMenu();
    });
}

void BevelButton::SetHasMenu(Menu menu)
{
    mHasMenu = menu;
    update();
}

void BevelButton::SetCaptionAlign(Align align)
{
    mAlign = align;
    update();
}

void BevelButton::AddRow(const QString& text)
{
    mRows.append(text);
}

void BevelButton::SetRow(int row, const QString& text)
{
    if (row >= 0 && row < mRows.size())
        mRows[row] = text;
}

// Resets the choice as well, since the old row number would mean nothing in a new list; action()
// is not raised.
void BevelButton::DeleteAllRows()
{
    mRows.clear();
    mMenuValue = 0;
}

void BevelButton::ChooseRow(int row)
{
    // An open menu keeps the row numbers it was built with, so a row may be gone by the time it is
    // picked; such a choice is dropped.
    if (row < 0 || row >= mRows.size())
        return;
    // Set before the signal so that a handler reading MenuValue() sees the new row. Choosing the
    // current row raises action() again.
    mMenuValue = row;
    emit action();
}

void BevelButton::Clicked()
{
    // With a menu, action() comes from ChooseRow() alone; raising it here too would report a click
    // as a choice.
    if (mHasMenu == Menu::None)
        emit action();
}

void BevelButton::ShowMenu()
{
    if (mRows.isEmpty() || mShownMenu)
        return;
    // The chosen row is ticked, unless the button's "marksChoice" property says false: a menu of
    // commands, rather than of states, ticks nothing.
    const QVariant marksChoice = property("marksChoice");
    // A property that was never set gives an invalid QVariant, which counts as true.
    const bool marks = !marksChoice.isValid() || marksChoice.toBool();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < mRows.size(); ++i) {
        QAction* a = menu->addAction(mRows[i]);
        a->setCheckable(marks);
        a->setChecked(marks && i == mMenuValue);
        connect(a, &QAction::triggered, this, [this, i] { ChooseRow(i); });
    }
    // The popup takes over the mouse, so the button may not see its release and would stay drawn
    // pressed. setDown(false) raises it without emitting clicked. Clearing mShownMenu lets the
    // next press open a new menu, while this one deletes itself on closing.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        mShownMenu = nullptr;
        setDown(false);
    });
    mShownMenu = menu;
    menu->popup(mapToGlobal(QPoint(0, height())));
}

QRect BevelButton::ArrowRect() const
{
    // A third of the height, held between 3 and 7 pixels. A button 80 wide and 20 high gets an
    // arrow of 6 at x = 72, y = 7, which leaves 2 pixels at the right.
    const int arrow = qBound(3, height() / 3, 7);
    return QRect(width() - 2 - arrow, (height() - arrow) / 2, arrow, arrow);
}

QRect BevelButton::CaptionRect() const
{
    QRect area = rect().adjusted(2, 0, -2, 0);
    // In that 80 by 20 button the caption area ends at x = 70, clear of the arrow.
    if (mHasMenu != Menu::None)
        area.setRight(ArrowRect().left() - 2);
    return area;
}

void BevelButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Text and menu flag are taken out of the option so that the style draws neither caption nor
    // arrow of its own beneath those painted below.
    option.text.clear();
    option.features &= ~QStyleOptionButton::HasMenu;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);

    if (mHasMenu != Menu::None) {
        QStyleOption indicator;
        indicator.initFrom(this);
        indicator.rect = ArrowRect();
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &indicator, &p, this);
    }
    const QRect area = CaptionRect();
    // Left and System both end up here, as only Right and Centre are told apart below.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (mAlign == Align::Right)
        horizontal = Qt::AlignRight;
    else if (mAlign == Align::Centre)
        horizontal = Qt::AlignHCenter;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(area, horizontal | Qt::AlignVCenter, caption);
}

} // namespace platform
