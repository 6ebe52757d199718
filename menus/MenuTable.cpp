/*
 * Turns table rows into menu items and hangs each under the parent its path names. Rows are
 * handled strictly in order, so a menu's row must stand before the rows of its entries.
 */
#include "menus/MenuTable.h"

#include "platform/NilObjectError.h"

#include <QStringList>

namespace menus {

QString Caption::Text() const
{
    if (localized)
        return localized(QString());
    return QString::fromUtf8(fixed ? fixed : "");
}

void BuildMenuRows(MenuItem& root, std::initializer_list<MenuRow> rows)
{
    for (const MenuRow& row : rows) {
        auto item = std::make_unique<MenuItem>(QString::fromLatin1(row.name), row.kind);
        item->SetAutoEnable(row.autoEnable);
        item->SetEnabled(row.autoEnable);
        item->SetIndex(row.index);
        item->SetText(row.caption.Text());
        if (row.shortcut)
            item->SetKeyboardShortcut(QString::fromLatin1(row.shortcut));

        MenuItem* parent = &root;
        const QString path = QString::fromLatin1(row.parent);
        if (!path.isEmpty()) {
            // FileMenu/FileExport goes from the root to FileMenu, then to FileExport. On a missing
            // name the exception leaves the earlier rows attached.
            for (const QString& name : path.split(QLatin1Char('/'))) {
                parent = parent->Child(name);
                if (!parent)
                    throw platform::NilObjectError("menu " + name.toStdString());
            }
        }
        parent->Append(std::move(item));
    }
}

} // namespace menus
