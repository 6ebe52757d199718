/*
 * Keeps one in-memory table of file types and answers questions about it by type name or by file
 * path. Find and TypeOf scan the table itself, and the other lookups build on them, so name and
 * extension rules live in one place. A list such as "TiffImage;JPEGImage" is split by Names before
 * each part is compared. The registered flag is the only state that changes; it affects what
 * IsRegistered and All report, never whether a lookup finds a type.
 */
#include "menus/FileTypes.h"

#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <array>

namespace FileTypes {

namespace {

// The table is a local static, built on first use, so lookups work at any point of start-up.
// Pointers handed out by Find point into it and stay valid; they also see later changes of the
// registered flag.
std::array<FileType, 8>& Table()
{
    static std::array<FileType, 8> table{{
        {"any", "", "", "", "All Files", {}, false},
        {"TEXTFILE", ".txt", "TEXT", "????", "Text", {}, false},
        {"ROBOSCRIPT", ".rsf", "TEXT", "????", "roboScript", {}, false},
        {"RIZURUZAR", ".bas", "TEXT", "????", "rizuRUZAR", {}, false},
        {"3DMFFILE", ".3dmf", "3DMF", "????", "3DMF model", {}, false},
        {"BitmapImage", ".bmp", "BMPf", "????", "BMP picture", {}, false},
        {"TiffImage", ".tif", "TIFF", "????", "TIFF picture", {".tiff"}, false},
        {"JPEGImage", ".jpg", "JPEG", "????", "JPEG picture", {".jpeg"}, false},
    }};
    return table;
}

QStringList Names(const QString& typeList)
{
    QStringList names;
    for (const QString& part : typeList.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names.append(part.trimmed());
    return names;
}

QStringList Patterns(const FileType& type)
{
    // The empty extension marks the catch-all type, which becomes a single "*".
    if (type.extension.isEmpty())
        return {QStringLiteral("*")};
    QStringList patterns;
    // Each extension is offered in lower and upper case, for file systems that tell them apart:
    // JPEGImage gives *.jpg *.JPG *.jpeg *.JPEG.
    for (const QString& ext : QStringList{type.extension} + type.alsoMatches) {
        patterns.append(QLatin1Char('*') + ext);
        patterns.append(QLatin1Char('*') + ext.toUpper());
    }
    return patterns;
}

bool Matches(const FileType& type, const QString& fileName)
{
    if (type.extension.isEmpty())
        return false;
    for (const QString& ext : QStringList{type.extension} + type.alsoMatches)
        if (fileName.size() > ext.size() && fileName.endsWith(ext, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

void _Initialize()
{
    for (FileType& type : Table())
        type.registered = true; // a type is registered at most once
}

void Release()
{
    for (FileType& type : Table())
        type.registered = false;
}

QList<FileType> All()
{
    return QList<FileType>(Table().begin(), Table().end());
}

bool IsRegistered(const QString& name)
{
    const FileType* type = Find(name);
    return type && type->registered;
}

const FileType* Find(const QString& name)
{
    for (const FileType& type : Table())
        if (type.name.compare(name, Qt::CaseInsensitive) == 0)
            return &type;
    return nullptr;
}

QString TypeOf(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    for (const FileType& type : Table())
        if (Matches(type, fileName))
            return type.name;
    return QString();
}

// TypeOf never returns "any", so listing "any" here lets no further file through.
bool Accepts(const QString& typeList, const QString& path)
{
    const QString type = TypeOf(path);
    if (type.isEmpty())
        return false;
    for (const QString& name : Names(typeList))
        if (name.compare(type, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList DialogFilters(const QString& typeList)
{
    QStringList filters;
    QStringList labels;
    QStringList allPatterns;
    for (const QString& name : Names(typeList)) {
        const FileType* type = Find(name);
        if (!type)
            continue;
        const QStringList patterns = Patterns(*type);
        filters.append(type->label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
        if (type->extension.isEmpty())
            continue; // "All Files" is offered on its own, never inside the first filter
        labels.append(type->label);
        allPatterns += patterns;
    }
    // Only types with an extension count here: "any;TEXTFILE" yields two filters and no combined
    // one, while "TiffImage;JPEGImage" yields three, led by "TIFF picture, JPEG picture".
    if (labels.size() > 1)
        filters.prepend(labels.join(QStringLiteral(", ")) + QStringLiteral(" (") +
                        allPatterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    return filters;
}

QString Extension(const QString& name)
{
    const FileType* type = Find(name);
    return type ? type->extension : QString();
}

void WriteMacCodes(const QString& path, const QString& typeName, const QString& creator)
{
    const FileType* type = Find(typeName);
    // An unknown type name still writes: the type code is then passed as an empty string, together
    // with the creator.
    platform::MacFileAttributes::Set(path, type ? type->macType : QString(), creator);
}

} // namespace FileTypes
