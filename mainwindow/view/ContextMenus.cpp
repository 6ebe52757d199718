/*
 * Composes the contextual menus' texts as plain string lists, turns such a list into Qt menu
 * items, and recovers from an item the text it was built with. ViewMenuTexts and PanelMenuTexts
 * share the limb block and add their own entries around it. AddMenuItems stores each text in its
 * action's data, so ItemText can return exactly the string that DirectionPresetOf compares with
 * the localized texts.
 */
#include "mainwindow/view/ContextMenus.h"

#include "mainwindow/definition/ActionWindow.h"

#include <QAction>
#include <QMenu>

namespace mainwindowview {

namespace {

const QString kSeparator = QStringLiteral("-");

QString MotorText(int32_t n) { return QStringLiteral("MOTOR #") + QString::number(n); }

} // namespace

QStringList LimbBlockTexts()
{
    using W = ActionWindow;
    return {
        W::k右腕から左腕へコピーE(), W::k左腕から右腕へコピーE(), W::k左右の腕を入れ替えるE(), kSeparator,
        W::k右足から左足へコピーE(), W::k左足から右足へコピーE(), W::k左右の足を入れ替えるE(), kSeparator,
        W::k右から左へコピーE(), W::k左から右へコピーE(), kSeparator,
        W::k全モータをリセットE(), kSeparator,
        W::k右モータをリセットE(), W::k左モータをリセットE(), kSeparator,
        W::k右腕モータをリセットE(), W::k左腕モータをリセットE(), kSeparator,
        W::k右足モータをリセットE(), W::k左足モータをリセットE(), kSeparator,
    };
}

// Servos 0 to 11 get the copy-to-the-right text and 12 to 23 the copy-to-the-left one, so 11 and
// 12 differ although they are neighbours.
QString MotorCopyText(int32_t n)
{
    if (n < 0 || n > 23)
        return QString();
    return MotorText(n) + (n <= 11 ? ActionWindow::kの角度を右へコピーE() : ActionWindow::kの角度を左へコピーE());
}

QString MotorClipboardText(int32_t n)
{
    if (n < 0 || n > 23)
        return QString();
    return MotorText(n) + ActionWindow::kの角度をクリップボードにコピーE();
}

QStringList ViewMenuTexts(int32_t n, int32_t grounding)
{
    using W = ActionWindow;
    QStringList texts;
    if (n >= 0 && n <= 23)
        texts << MotorCopyText(n) << MotorClipboardText(n) << kSeparator;
    texts << LimbBlockTexts();
    // Only the two states other than the current one are offered: with 1 (right foot grounded) the
    // items are left foot and none. Any other value adds no grounding item, but the camera items
    // still follow.
    switch (grounding) {
    case 0: texts << W::k右足を接地E() << W::k左足を接地E(); break;
    case 1: texts << W::k左足を接地E() << W::k接地なしE(); break;
    case 2: texts << W::k右足を接地E() << W::k接地なしE(); break;
    default: break;
    }
    texts << kSeparator << W::kCameraPositionLeft90E() << W::kCameraPositionFrontE() << W::kCameraPositionRight90E();
    return texts;
}

QStringList PanelMenuTexts()
{
    using W = ActionWindow;
    return LimbBlockTexts() << W::k回転方向を_初期の設定に戻すE() << W::k回転方向を_ヨー軸の設定にするE()
                            << W::k回転方向を_すべてオンにするE() << W::k回転方向詳細設定E();
}

int32_t DirectionPresetOf(const QString& text)
{
    using W = ActionWindow;
    if (text == W::k回転方向を_初期の設定に戻すE())
        return 0;
    if (text == W::k回転方向を_ヨー軸の設定にするE())
        return 1;
    if (text == W::k回転方向を_すべてオンにするE())
        return 2;
    // The fourth direction item, the detailed settings, also ends here, so a caller has to
    // recognise it by its text.
    return -1;
}

void AddMenuItems(QMenu* menu, const QStringList& texts, const QStringList& disabledTexts)
{
    if (!menu)
        return;
    for (const QString& text : texts) {
        if (text == kSeparator) {
            menu->addSeparator();
            continue;
        }
        // "&" in a caption would mark an accelerator; the kept text is the text itself.
        QAction* item = menu->addAction(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setData(text);
        // The comparison uses the raw text, before "&" is doubled, so disabledTexts must hold the
        // same strings as texts.
        if (disabledTexts.contains(text))
            item->setEnabled(false);
    }
}

QString ItemText(const QAction* item)
{
    if (!item)
        return QString();
    // Only items whose data is a string take this path; others fall back to the caption, where a
    // doubled "&" would remain.
    if (item->data().typeId() == QMetaType::QString)
        return item->data().toString();
    return item->text();
}

} // namespace mainwindowview
