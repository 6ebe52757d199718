// The properties the creation step sets by code before the designer values: a help tag from one of
// the window's localized texts (looked up as the control is made) and a picture of the Resources
// catalogue.
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/definition/LayoutRows.h"

#include "catalogue/Pictures.h"

#include <QHash>

namespace ActionWindowLayout {

namespace {

using PictureEntry = catalogue::Picture (*)();

const QHash<QString, PictureEntry>& PictureEntries()
{
#define ZYL_PICTURE_ENTRY(entry, file) {QStringLiteral(#entry), &catalogue::entry},
    static const QHash<QString, PictureEntry> entries = {ZYL_PICTURES(ZYL_PICTURE_ENTRY)};
#undef ZYL_PICTURE_ENTRY
    return entries;
}

} // namespace

platform::ControlSpec WithCodeSetProperties(platform::ControlSpec row)
{
    QVariantMap& p = row.properties;
    const QString key = p.take(QStringLiteral("helpTagKey")).toString();
    if (!key.isEmpty())
        p.insert(QStringLiteral("helpTag"), ActionWindow::Text(key.toUtf8().constData()));
    const QString picture = p.take(QStringLiteral("pictureName")).toString();
    if (!picture.isEmpty()) {
        // A picture that cannot be read (no such file, no Resources folder to be found) leaves the
        // button its substitute face: the window still opens.
        const PictureEntry entry = PictureEntries().value(picture);
        catalogue::Picture image;
        try {
            image = entry ? entry() : nullptr;
        } catch (const std::exception&) {
            image = nullptr;
        }
        p.insert(QStringLiteral("picture"), image ? *image : QImage());
    }
    return row;
}

} // namespace ActionWindowLayout
