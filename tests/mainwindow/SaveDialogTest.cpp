// The window's Save As through the real save dialog: a name typed without an extension is saved
// with the one of the document's kind; and where the dialogs start after a save that failed
// (the folder of a failed write is never remembered) or worked.
#include "MainWindowFixture.h"
#include "RealSaveDialog.h"

#include "menus/MenuBar1.h"
#include "menus/MenuRouter.h"
#include "platform/DialogFolder.h"
#include "widgets/MyActionFieldClass.h"

#include <QDir>
#include <QFileInfo>

using mainwindowtest::MainWindowFixture;

namespace {

class SaveDialogTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        platform::DialogFolder::Reset();
    }
    void TearDown() override
    {
        platform::DialogFolder::Reset();
        MainWindowFixture::TearDown();
    }
    void Dispatch(ActionWindow* w, const char* item)
    {
        menus::MenuRouter::Refresh(w);
        menus::MenuRouter::Dispatch(w, *MenuBar1::Instance().FindItem(item, -1));
    }
    // Runs the window's Save As with the real dialog, typing `typed` into its name field in `folder`.
    void SaveAsTyping(ActionWindow* w, const QString& folder, const QString& typed)
    {
        EXPECT_TRUE(mainwindowtest::SaveThroughRealDialog([&] { Dispatch(w, "FileSaveAs"); }, folder, typed))
            << "no save dialog";
    }
};

TEST_F(SaveDialogTest, ANameTypedWithoutAnExtensionIsSavedWithTheKindsOne)
{
    struct Case {
        const char* what;
        QByteArray file; // the document's file, empty for a new one
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {"new program", {}, "walk", "walk.bas"},
        {"roboScript document", "This is roboScripts file!\r\nDo not edit this contents!\r\nEND\r\n", "step", "step.rsf"},
        {"an extension of its own", {}, "notes.txt", "notes.txt"},
    };
    const QString folder = QDir(settings.Root()).filePath("programs");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionWindow* w = NewWindow(c.file.isEmpty() ? QString() : MakeFile("doc.rsf", c.file));
        w->MoveEF()->SetText(QStringLiteral("MOVE G6A,100\rEND"));
        SaveAsTyping(w, folder, c.typed);
        const QString saved = QDir(folder).filePath(c.saved);
        EXPECT_TRUE(QFileInfo(saved).isFile()) << "files: " << QDir(folder).entryList(QDir::Files).join(' ').toStdString();
        EXPECT_EQ(w->mFile, QFileInfo(saved).canonicalFilePath());
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(c.typed)) && QString(c.typed) != c.saved)
            << "also saved without the extension";
    }
}

// A Save As whose write fails (into /proc, where nothing can be made) leaves the dialogs where
// they started; the next save that works moves them to its folder.
TEST_F(SaveDialogTest, OnlyAWriteThatWorkedMovesTheDialogsStart)
{
    const QString start = platform::DialogFolder::Start();
    ActionWindow* w = NewWindow();
    w->MoveEF()->SetText(QStringLiteral("END"));
    services.fileDialogs.answers = {QStringLiteral("/proc/walk.bas")};
    Dispatch(w, "FileSaveAs");
    ASSERT_EQ(services.messages.shown.size(), 1); // the failure is told
    EXPECT_TRUE(w->mFile.isEmpty());
    EXPECT_EQ(platform::DialogFolder::Start(), start);

    const QString folder = QDir(settings.Root()).filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(folder));
    services.fileDialogs.answers = {QDir(folder).filePath("walk.bas")};
    Dispatch(w, "FileSaveAs");
    EXPECT_EQ(w->mFile, QFileInfo(QDir(folder).filePath("walk.bas")).canonicalFilePath());
    EXPECT_EQ(platform::DialogFolder::Start(), QDir::cleanPath(folder));

    // A plain Save of the document's own file is no dialog's choice: the start stays.
    platform::DialogFolder::Reset();
    w->MoveEF()->SetText(QStringLiteral("' edited\rEND"));
    Dispatch(w, "FileSave");
    EXPECT_EQ(platform::DialogFolder::Start(), start);
}

} // namespace
