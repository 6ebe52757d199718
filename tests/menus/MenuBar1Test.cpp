// The menu model as data: every menu, item name, caption, shortcut, kind and auto-enable flag.
#include "menus/MenuBar1.h"
#include "menus/MenuItemAccessors.h"
#include "menus/MenuTable.h"
#include "platform/LocalizedText.h"
#include "platform/NilObjectError.h"
#include "platform/ResourcesFolder.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using menus::MenuItem;
using K = menus::MenuItemKind;

namespace {

// One expected menu entry. An empty shortcut means that the item must have none.
struct Row {
    const char* name;
    K kind;
    const char* caption; // UTF-8
    const char* shortcut;
    bool autoEnable;
};

// Builds a new English bar for each test and holds the row comparison that the menu tests share.
class MenuBar1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        qunsetenv("ZYL_LANGUAGE");
        qputenv("ZYL_LANGUAGE", "en");
        MenuBar1::Release();
    }
    void TearDown() override
    {
        MenuBar1::Release();
        qunsetenv("ZYL_LANGUAGE");
        // One test loads texts from a temporary folder; without this they could stay cached and
        // turn up in the captions of a later test.
        platform::LocalizedText::ClearCache();
    }

    // Compares the direct children of one menu, in order. It does not go down into submenus, which
    // need a call of their own. The assertion on the count protects the access to the rows, but it
    // leaves only this helper; the calling test carries on.
    static void ExpectRows(const MenuItem& menu, const std::vector<Row>& rows)
    {
        ASSERT_EQ(menu.Count(), static_cast<int>(rows.size())) << menu.Name().toStdString();
        for (int i = 0; i < menu.Count(); ++i) {
            const MenuItem& item = *menu.Item(i);
            const Row& row = rows[static_cast<size_t>(i)];
            SCOPED_TRACE(row.name);
            EXPECT_EQ(item.Name(), QString::fromLatin1(row.name));
            EXPECT_EQ(item.Kind(), row.kind);
            EXPECT_EQ(item.Text(), QString::fromUtf8(row.caption));
            EXPECT_EQ(item.KeyboardShortcut(), QString::fromLatin1(row.shortcut));
            // The flag in a separator's row is only there to fill the struct and is not compared.
            if (row.kind != K::Separator) {
                EXPECT_EQ(item.AutoEnable(), row.autoEnable);
            }
            // Holds for items outside the template family, which carry no index of their own. The
            // template submenus of the Insert menu would fail here.
            EXPECT_EQ(item.Index(), -1);
        }
    }
};

TEST_F(MenuBar1Test, SixMenusInOrderWithTheirTitles)
{
    MenuBar1& bar = MenuBar1::Instance();
    // The bar is itself passed as a menu item, so its six titles go through the same comparison as
    // the entries of a menu.
    ExpectRows(bar, {
        {"FileMenu", K::Menu, "File", "", false},
        {"EditMenu", K::Menu, "Edit", "", false},
        {"InsertMenu", K::Menu, "Insert", "", true},
        {"ControllerMenu", K::Menu, "Control", "", true},
        {"SpecialMenu", K::Menu, "Special", "", true},
        {"WindowMenu", K::Menu, "Window", "", false},
    });
    EXPECT_EQ(bar.Child("WindowMenu")->Count(), 0);
}

TEST_F(MenuBar1Test, FileMenu)
{
    const MenuItem* file = MenuBar1::Instance().Child("FileMenu");
    ASSERT_NE(file, nullptr);
    // Submenus appear here as single rows of the kind Menu, and their contents are checked below.
    // Preferences and Quit have kinds of their own, so turning them into plain items would fail
    // even with name and caption unchanged.
    ExpectRows(*file, {
        {"FileNew", K::Item, "New", "Cmd+N", false},
        {"FileOpen", K::Item, "Open...", "Cmd+O", true},
        {"FileOpenRecent", K::Menu, "Open Recent...", "", true},
        {"FileShowSnapshotFolder", K::Item, "Show Snapshot Folder...", "", true},
        {"FileClose", K::Item, "Close", "Cmd+W", true},
        {"UntitledMenu4", K::Separator, "-", "", true},
        {"FileSave", K::Item, "Save", "Cmd+S", true},
        {"FileSaveAs", K::Item, "Save As...", "", true},
        {"UntitledMenu3", K::Separator, "-", "", true},
        {"FileExport", K::Menu, "Export", "", false},
        {"UntitledMenu5", K::Separator, "-", "", true},
        {"FilePreferences", K::PreferencesItem, "Preferences...", "Cmd+,", true},
        {"UntitledMenu2", K::Separator, "-", "", true},
        {"FileQuit", K::QuitItem, "Quit ZylAction", "Cmd+Q", true},
    });
    // These two captions are expected in Japanese although the language is English: they are fixed
    // texts that no language setting changes.
    ExpectRows(*file->Child("FileExport"), {
        {"FileExportPictureExport", K::Item, "静止画...", "", false},
        {"FileExportMovieExport", K::Item, "ムービー...", "", false},
    });
    EXPECT_EQ(file->Child("FileOpenRecent")->Count(), 0);
}

TEST_F(MenuBar1Test, EditMenu)
{
    // The About entry is built as the last one of this menu and is marked by its own kind. Undo
    // and Redo have auto-enable off, unlike the other commands here.
    ExpectRows(*MenuBar1::Instance().Child("EditMenu"), {
        {"EditUndo", K::Item, "Undo", "Cmd+Z", false},
        {"EditRedo", K::Item, "Redo", "Cmd+Shift+Z", false},
        {"UntitledMenu1", K::Separator, "-", "", true},
        {"EditCut", K::Item, "Cut", "Cmd+X", true},
        {"EditCopy", K::Item, "Copy", "Cmd+C", true},
        {"EditPaste", K::Item, "Paste", "Cmd+V", true},
        {"EditClear", K::Item, "Clear", "", true},
        {"UntitledMenu0", K::Separator, "-", "", true},
        {"EditSelectAll", K::Item, "Select All", "Cmd+A", true},
        {"UntitledSeparator", K::Separator, "-", "", true},
        {"AboutZylAction", K::ApplicationItem, "About ZylAction...", "", true},
    });
}

TEST_F(MenuBar1Test, ControllerAndSpecialMenus)
{
    // Write DIRs stands above Read DIRs.
    ExpectRows(*MenuBar1::Instance().Child("ControllerMenu"), {
        {"ControllerInformation", K::Item, "Controller Information...", "", true},
        {"UntitledSeparator2", K::Separator, "-", "", true},
        {"ControllerPortSetting", K::Item, "Port Setting...", "", true},
        {"UntitledSeparator0", K::Separator, "-", "", true},
        {"ControlWriteDirection", K::Item, "Write DIRs to the MR-C3024...", "", true},
        {"ControlReadDirection", K::Item, "Read DIRs from the MR-C3024...", "", true},
    });
    ExpectRows(*MenuBar1::Instance().Child("SpecialMenu"), {
        {"SpecialWaittoDelay", K::Item, "Change \"Wait\" to \"Delay\"", "", true},
        {"SpecialSpeedValue", K::Item, "Convert the Speed value of the PROGRAMING SIMULATOR.", "", true},
    });
}

TEST_F(MenuBar1Test, AccessorBuildsOnceAndNamesAreUnique)
{
    MenuBar1& first = MenuBar1::Instance();
    MenuBar1& second = MenuBar1::Instance();
    EXPECT_EQ(&first, &second);
    // The counts would show a second build that added its rows to the same bar: 14 would become
    // 28, even though both addresses are equal.
    EXPECT_EQ(first.Child("FileMenu")->Count(), 14);
    EXPECT_EQ(first.Child("EditMenu")->Count(), 11);

    // Apart from the indexed template family, every name appears once in the whole bar.
    QHash<QString, int> seen;
    first.ForEachDescendant([&](MenuItem& item) {
        if (item.Name() != "kMenu_InsertCommand")
            ++seen[item.Name()];
    });
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

TEST_F(MenuBar1Test, NamedAccessorsFindTheirItems)
{
    // Plain function pointers, so one loop can call them all. Comparing the name afterwards
    // catches an accessor that returns some other existing item.
    const std::vector<std::pair<MenuItem* (*)(), const char*>> accessors = {
        {&AboutZylAction, "AboutZylAction"}, {&EditUndo, "EditUndo"}, {&FilePreferences, "FilePreferences"},
        {&FileClose, "FileClose"}, {&FileShowSnapshotFolder, "FileShowSnapshotFolder"},
        {&FileOpenRecent, "FileOpenRecent"}, {&FileOpen, "FileOpen"}, {&FileNew, "FileNew"},
    };
    for (const auto& [accessor, name] : accessors) {
        MenuItem* item = accessor();
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->Name(), QString::fromLatin1(name));
    }
    // A name that is not in the bar gives a null pointer, not an exception.
    EXPECT_EQ(MenuBar1::Instance().FindItem("SpecialSerialPortSetting"), nullptr);
}

TEST_F(MenuBar1Test, MissingParentStopsTheBuildingWithNilObjectError)
{
    // An empty bar of its own, so the shared one is not touched. The only row names a parent that
    // does not exist; the count of 0 afterwards shows that the failed row left nothing behind.
    menus::MenuBar bar;
    EXPECT_THROW(menus::BuildMenuRows(bar, {{"NoSuchMenu", "Item", K::Item, menus::Fixed("x")}}),
                 platform::NilObjectError);
    EXPECT_EQ(bar.Count(), 0);
}

TEST_F(MenuBar1Test, TranslatedCaptionsChangeButTemplatesAndFixedTextsDoNot)
{
    QTemporaryDir resources;
    // Each line of the table is a key, a tab and the translation. Keys start with the module name;
    // the last line leaves it out and so must not be found.
    ASSERT_TRUE(testsupport::WriteAll(resources.filePath("Localization/ja.txt"),
                                      "# test table\n"
                                      "ZylAction.kMenu_FileMenu\tファイル\n"
                                      "ZylAction.kMenu_Insert\t挿入\n"
                                      "ZylAction.kMenu_InsertOther\tその他\n"
                                      "kMenu_FileNew\tnot found without the module name\n"));
    // Folder, cache and language are all changed before the Instance() below, because the bar
    // takes its captions when it is built.
    platform::ResourcesFolder::SetOverride(resources.path());
    platform::LocalizedText::ClearCache();
    qputenv("ZYL_LANGUAGE", "ja");

    MenuBar1& bar = MenuBar1::Instance();
    EXPECT_EQ(bar.Child("FileMenu")->Text(), QString::fromUtf8("ファイル"));
    // Without a matching key the item keeps its English caption. The same goes for EditRedo below,
    // which has no line in the table at all.
    EXPECT_EQ(bar.FindItem("FileNew")->Text(), "New");
    EXPECT_EQ(bar.Child("InsertMenu")->Text(), QString::fromUtf8("挿入"));
    // One line of the table serves both submenus titled "Other", this one and the one with the
    // marker lines.
    EXPECT_EQ(bar.FindItem("InsertMenu_Other")->Text(), QString::fromUtf8("その他"));
    EXPECT_EQ(bar.FindItem("InsertkMenu_InsertSpecficOther")->Text(), QString::fromUtf8("その他"));
    EXPECT_EQ(bar.FindItem("kMenu_InsertCommand", 14)->Text(), "WAIT");
    EXPECT_EQ(bar.FindItem("FileExportPictureExport")->Text(), QString::fromUtf8("静止画..."));
    EXPECT_EQ(bar.FindItem("EditRedo")->Text(), "Redo");

    // The folder set above is deleted when the test returns, so it must not stay in use for later
    // tests.
    platform::ResourcesFolder::SetOverride(QString());
}

} // namespace
