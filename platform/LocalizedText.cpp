/*
 * Translates keys through tab-separated tables, one per language code, each read on first use and
 * kept in a shared hash until ClearCache. Lookup settles the language code, then finds or loads
 * its table and searches it; every failure on the way ends in the English text.
 */
#include "platform/LocalizedText.h"

#include "platform/ResourcesFolder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace platform {

namespace {

using Table = QHash<QString, QString>;

QHash<QString, Table>& Tables()
{
    static QHash<QString, Table> tables;
    return tables;
}

Table LoadTable(const QString& language)
{
    Table table;
    const QString folder = ResourcesFolder::Path();
    if (folder.isEmpty())
        return table;
    QFile file(QDir(folder).filePath(QStringLiteral("Localization/%1.txt").arg(language)));
    // A file over 4 MiB or one that cannot be opened leaves the table empty, so all its keys fall
    // back to English.
    if (file.size() > 4 * 1024 * 1024 || !file.open(QIODevice::ReadOnly))
        return table;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Skips a line without a tab (-1) and one with an empty key (0).
        if (tab <= 0)
            continue;
        // Only the first tab separates, so later tabs stay in the text. A key that occurs twice
        // keeps its last text.
        QString value = line.mid(tab + 1);
        value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        table.insert(line.left(tab), value);
    }
    return table;
}

// A language code names a table file: letters, digits, "_" and "-" only, so that no code ever
// reaches outside the Localization folder.
bool IsLanguageCode(const QString& code)
{
    if (code.isEmpty() || code.size() > 16)
        return false;
    for (QChar c : code)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    return true;
}

} // namespace

QString LocalizedText::UserLanguage()
{
    const QByteArray forced = qgetenv("ZYL_LANGUAGE");
    if (!forced.isEmpty())
        return QString::fromLatin1(forced);
    const QString name = QLocale::system().name(); // "ja_JP"
    const QString code = name.section(QLatin1Char('_'), 0, 0);
    return code.isEmpty() || code == QLatin1String("C") ? QStringLiteral("en") : code;
}

QString LocalizedText::Lookup(const QString& key, const QString& english, const QString& language)
{
    const QString code = language.isEmpty() ? UserLanguage() : language;
    // The code must be checked before LoadTable puts it into a file path.
    if (code == QLatin1String("en") || !IsLanguageCode(code))
        return english;
    auto& tables = Tables();
    auto it = tables.find(code);
    // An empty table is stored too, so a missing file is not tried again at each lookup.
    if (it == tables.end())
        it = tables.insert(code, LoadTable(code));
    const auto entry = it->constFind(key);
    return entry == it->constEnd() ? english : *entry;
}

void LocalizedText::ClearCache()
{
    Tables().clear();
}

} // namespace platform
