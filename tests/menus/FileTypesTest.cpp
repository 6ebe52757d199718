/*
 * Checks the file type registry: its table of eight entries, the switch between registered and
 * released, the lookup of a type from a path, the matching of drop lists, the filters of file
 * dialogs and the codes written for a saved file. Type names are the keys throughout, and a list
 * of them is joined by semicolons. Registration is static state shared by the whole process, so
 * the test that changes it releases before it starts and again when done. The last test writes a
 * real file into a temporary folder; the others only pass paths or names as text.
 */
#include "menus/FileTypes.h"
#include "platform/AtomicFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileTypesTest, TheEightTypesInTableOrder)
{
    struct Row {
        const char* name;
        const char* extension;
        const char* macType;
        const char* creator;
    };
    const std::vector<Row> rows = {
        {"any", "", "", ""},
        {"TEXTFILE", ".txt", "TEXT", "????"},
        {"ROBOSCRIPT", ".rsf", "TEXT", "????"},
        {"RIZURUZAR", ".bas", "TEXT", "????"},
        {"3DMFFILE", ".3dmf", "3DMF", "????"},
        {"BitmapImage", ".bmp", "BMPf", "????"},
        {"TiffImage", ".tif", "TIFF", "????"},
        {"JPEGImage", ".jpg", "JPEG", "????"},
    };
    const QList<FileTypes::FileType> all = FileTypes::All();
    ASSERT_EQ(all.size(), 8);
    // Position counts as well as content, since each row is compared with the entry at the same
    // index. The size assertion above ends the test before this loop could index past a shorter
    // list.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(all[i].name, QString::fromLatin1(rows[i].name));
        EXPECT_EQ(all[i].extension, QString::fromLatin1(rows[i].extension));
        EXPECT_EQ(all[i].macType, QString::fromLatin1(rows[i].macType));
        EXPECT_EQ(all[i].macCreator, QString::fromLatin1(rows[i].creator));
    }
}

TEST(FileTypesTest, RegisteredFromStartUpToTheEnd)
{
    // Start from the released state whatever ran earlier in the process, so the check below does
    // not depend on test order.
    FileTypes::Release();
    EXPECT_FALSE(FileTypes::IsRegistered("RIZURUZAR"));
    FileTypes::_Initialize();
    FileTypes::_Initialize(); // never twice
    for (const FileTypes::FileType& type : FileTypes::All())
        EXPECT_TRUE(type.registered) << type.name.toStdString();
    EXPECT_TRUE(FileTypes::IsRegistered("rizuruzar")); // names ignore case
    FileTypes::Release();
    for (const FileTypes::FileType& type : FileTypes::All())
        EXPECT_FALSE(type.registered);
}

TEST(FileTypesTest, AFileReportsTheTypeOfItsExtension)
{
    // Case is ignored and only the last suffix counts, so archive.bas.zip gets no type. The longer
    // spellings .tiff and .JPEG map to the same types as .tif and .jpg. A name that is nothing but
    // .bas has no extension.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"/p/walk.bas", "RIZURUZAR"}, {"/p/WALK.BAS", "RIZURUZAR"}, {"/p/walk.rsf", "ROBOSCRIPT"},
        {"/p/notes.txt", "TEXTFILE"}, {"/p/floor.3dmf", "3DMFFILE"}, {"/p/pic.bmp", "BitmapImage"},
        {"/p/shot.tif", "TiffImage"}, {"/p/shot.tiff", "TiffImage"}, {"/p/snap.jpg", "JPEGImage"},
        {"/p/snap.JPEG", "JPEGImage"}, {"/p/archive.bas.zip", ""}, {"/p/noextension", ""}, {"/p/.bas", ""},
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(FileTypes::TypeOf(QString::fromLatin1(path)), QString::fromLatin1(type)) << path;
}

TEST(FileTypesTest, DropListsAcceptOnlyTheirTypes)
{
    EXPECT_TRUE(FileTypes::Accepts("TiffImage;JPEGImage", "/p/a.jpg"));
    EXPECT_TRUE(FileTypes::Accepts("TiffImage;JPEGImage", "/p/a.tif"));
    EXPECT_FALSE(FileTypes::Accepts("TiffImage;JPEGImage", "/p/a.bmp"));
    EXPECT_FALSE(FileTypes::Accepts("TiffImage;JPEGImage", "/p/a.bas"));
    EXPECT_TRUE(FileTypes::Accepts("ROBOSCRIPT;RIZURUZAR;TEXTFILE", "/p/a.rsf"));
    EXPECT_FALSE(FileTypes::Accepts("ROBOSCRIPT;RIZURUZAR;TEXTFILE", "/p/a.3dmf"));
    // In a drop list "any" is no wildcard: a.bas has the type RIZURUZAR, which the list does not
    // name.
    EXPECT_FALSE(FileTypes::Accepts("any", "/p/a.bas"));
}

TEST(FileTypesTest, OpenDialogOffersProgramsAndTextOnly)
{
    const QStringList filters = FileTypes::DialogFilters("RIZURUZAR;ROBOSCRIPT;TEXTFILE");
    // Three types give four filters: one that combines all patterns, then one for each type in the
    // order asked. A single type gets no combined filter, hence the size of 1 further down.
    ASSERT_EQ(filters.size(), 4);
    for (const char* pattern : {"*.bas", "*.rsf", "*.txt"})
        EXPECT_TRUE(filters[0].contains(QLatin1String(pattern))) << pattern;
    EXPECT_TRUE(filters[1].contains("*.bas"));
    EXPECT_TRUE(filters[2].contains("*.rsf"));
    EXPECT_TRUE(filters[3].contains("*.txt"));
    for (const QString& filter : filters)
        for (const char* pattern : {"*.jpg", "*.tif", "*.3dmf", "*.bmp"})
            EXPECT_FALSE(filter.contains(QLatin1String(pattern))) << filter.toStdString();

    // The Open dialog: the same, and last the way to any file.
    const QStringList open = FileTypes::DialogFilters("RIZURUZAR;ROBOSCRIPT;TEXTFILE;any");
    ASSERT_EQ(open.size(), 5);
    EXPECT_EQ(open.mid(0, 4), filters);
    EXPECT_EQ(open.last(), "All Files (*)");

    const QStringList floor = FileTypes::DialogFilters("3DMFFILE");
    ASSERT_EQ(floor.size(), 1);
    EXPECT_TRUE(floor[0].contains("*.3dmf"));
    EXPECT_TRUE(FileTypes::DialogFilters("NOSUCHTYPE").isEmpty());
}

TEST(FileTypesTest, MacCodesOfASavedProgram)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("walk.bas");
    ASSERT_TRUE(platform::AtomicFile::Write(path, "END\r\n"));
    // The type code comes from the RIZURUZAR row of the table, while the creator given here takes
    // the place of the table's question marks.
    FileTypes::WriteMacCodes(path, "RIZURUZAR", "ZylA");
    const QString type = platform::MacFileAttributes::Type(path);
    if (type.isEmpty())
        GTEST_SKIP() << "the file system keeps no extended attributes here";
    EXPECT_EQ(type, "TEXT");
    EXPECT_EQ(platform::MacFileAttributes::Creator(path), "ZylA");
}

} // namespace
