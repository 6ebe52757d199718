#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The eight file types the program knows. Everything else refers to a type by its name only:
// open dialogs take a list of names ("RIZURUZAR;ROBOSCRIPT;TEXTFILE"), save dialogs one name,
// drop targets a list of names, and a file reports the name of the type it matches. Names are
// compared ignoring case; a file matches a type by its extension, ignoring case.
namespace FileTypes {

struct FileType {
    QString name;         // "RIZURUZAR"
    QString extension;    // ".bas" (empty for "any")
    QString macType;      // "TEXT"
    QString macCreator;   // "????" for any creator
    QString label;        // how a dialog names the type
    QStringList alsoMatches; // further extensions a file of the type may carry (".jpeg")
    bool registered = false;
};

// Start-up: creates and registers the eight types in table order (any, TEXTFILE, ROBOSCRIPT,
// RIZURUZAR, 3DMFFILE, BitmapImage, TiffImage, JPEGImage). A second call registers nothing twice.
void _Initialize();
// End of the run: removes the types from the registry, in table order.
void Release();

// The eight types in table order, with their registered flags.
QList<FileType> All();
bool IsRegistered(const QString& name);

// The type of that name (ignoring case), nullptr when there is none. The table is fixed, so the
// lookups work before registration too.
const FileType* Find(const QString& name);

// The name of the type whose extension the file carries ("RIZURUZAR" for "a.BAS"), empty when
// none matches. "any" matches nothing.
QString TypeOf(const QString& path);

// True when the file's type is one of the listed names ("TiffImage;JPEGImage").
bool Accepts(const QString& typeList, const QString& path);

// Dialog filters in Qt form for a list of type names, in the list's order; with more than one
// type, a first filter offers all of them together. Unknown names are left out. "any" gives
// "All Files (*)" in its place, and is not a part of the first filter.
QStringList DialogFilters(const QString& typeList);

// The extension of a type (".rsf"), empty for an unknown name.
QString Extension(const QString& name);

// Writes the Mac file type of the named type and the given creator ("ZylA") as the file's
// extended attributes, where the file system allows.
void WriteMacCodes(const QString& path, const QString& typeName, const QString& creator);

} // namespace FileTypes
