// The real dialogs, driven on the offscreen platform: where the open and save dialogs start,
// and which button Return presses in a message box.
#include "platform/DialogFolder.h"
#include "platform/RealServices.h"
#include "support/TempSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class RealDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogFolder::Reset();
        // A working folder that is neither Documents nor the folder last used.
        mOldWorking = QDir::currentPath();
        QDir::setCurrent(mWorking.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(mOldWorking);
        DialogFolder::Reset();
    }

    // Runs `open` while a watcher waits for the file dialog it shows, notes the folder the
    // dialog shows and then answers it (an empty `choose` cancels).
    // A non-empty `filter` is picked as the user picks one, before the name is typed.
    QString FolderShownBy(const std::function<QString()>& open, const QString& choose, QString* result = nullptr,
                          const QString& filter = QString())
    {
        QString shown;
        bool answered = false;
        QTimer watch; // runs inside the dialog's own event loop
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&shown, &answered, choose, filter] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog || answered) {
                if (auto* other = qobject_cast<QDialog*>(modal); other && !dialog) {
                    ADD_FAILURE() << "an unexpected dialog: " << other->metaObject()->className();
                    other->reject();
                }
                return;
            }
            answered = true;
            shown = QDir::cleanPath(dialog->directory().absolutePath());
            if (choose.isEmpty()) {
                dialog->reject();
            } else {
                // Typed into the name field, as the user does (selectFile leaves a focused field alone).
                const QFileInfo file(choose);
                dialog->setDirectory(file.absolutePath());
                if (!filter.isEmpty()) {
                    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                    EXPECT_TRUE(types) << "no filter list";
                    const int row = types ? types->findText(filter) : -1;
                    EXPECT_GE(row, 0) << "no filter " << filter.toStdString();
                    if (row >= 0) { // as a choice in the list does
                        types->setCurrentIndex(row);
                        emit types->activated(row);
                        emit types->textActivated(filter);
                    }
                    EXPECT_EQ(dialog->selectedNameFilter(), filter);
                }
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(file.fileName());
                else
                    dialog->selectFile(choose);
                // As the Open or Save button does (a save first adds the filter's extension).
                if (dialog->acceptMode() == QFileDialog::AcceptSave)
                    static_cast<QDialog*>(dialog)->accept();
                else
                    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
            }
        });
        watch.start();
        const QString chosen = open();
        if (result)
            *result = chosen;
        return shown;
    }

    testsupport::TempSettings settings;
    QTemporaryDir mWorking;
    QString mOldWorking;
    RealFileDialogService dialogs;
};

TEST_F(RealDialogsTest, OpenAndSaveStartInDocumentsAndThenInTheFolderLastUsed)
{
    const QString documents = QDir::cleanPath(settings.Documents());
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString elsewhere = QDir(settings.Root()).filePath("programs");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString chosen = QDir(elsewhere).filePath("walk.bas");
    ASSERT_TRUE(testsupport::WriteAll(chosen, "END\r\n"));

    EXPECT_EQ(FolderShownBy([&] { return dialogs.GetOpenFile("Open", {}); }, QString()), documents);
    // A cancel leaves the start where it was.
    EXPECT_EQ(FolderShownBy([&] { return dialogs.GetSaveFile("Save", "Untitled01.bas", {}); }, QString()), documents);

    QString result;
    FolderShownBy([&] { return dialogs.GetOpenFile("Open", {}); }, chosen, &result);
    EXPECT_EQ(QDir::cleanPath(result), chosen);
    // Chosen is not yet used: the folder counts once the file has been read.
    EXPECT_EQ(FolderShownBy([&] { return dialogs.GetOpenFile("Open", {}); }, QString()), documents);
    DialogFolder::NoteUsed(result);
    EXPECT_EQ(FolderShownBy([&] { return dialogs.GetSaveFile("Save", "Untitled01.bas", {}); }, QString()), elsewhere);
    EXPECT_EQ(FolderShownBy([&] { return dialogs.GetOpenFile("Open", {}); }, QString()), elsewhere);
    EXPECT_NE(elsewhere, QDir::cleanPath(mWorking.path()));
}

// A name typed without an extension is saved with the one of the chosen filter; the dialog adds
// it before it looks for a file to replace.
TEST_F(RealDialogsTest, ASaveAddsTheFiltersExtensionToABareName)
{
    const QString folder = QDir(settings.Root()).filePath("programs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList programs = {"rizuRUZAR (*.bas *.BAS)", "roboScript (*.rsf *.RSF)", "All Files (*)"};
    struct Case {
        const char* what;
        QStringList filters;
        int filter; // the filter the user picks
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {"bare name", programs, 0, "walk", "walk.bas"},
        {"another filter picked", programs, 1, "walk", "walk.rsf"},
        {"extension typed", programs, 0, "walk.txt", "walk.txt"},
        {"all files", programs, 2, "walk", "walk"},
        {"picture", {"TIFF picture (*.tif *.TIF *.tiff *.TIFF)"}, 0, "pose", "pose.tif"},
        {"movie", {"QuickTime Movie (*.mov)"}, 0, "run", "run.mov"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString saved;
        FolderShownBy([&] { return dialogs.GetSaveFile("Save", "Untitled01.bas", c.filters); },
                      QDir(folder).filePath(c.typed), &saved, c.filters.value(c.filter));
        EXPECT_EQ(QDir::cleanPath(saved), QDir(folder).filePath(c.saved));
    }

    // An existing "walk.bas": typing "walk" asks before replacing it, and No keeps the dialog up.
    ASSERT_TRUE(testsupport::WriteAll(QDir(folder).filePath("walk.bas"), "END\r\n"));
    QString asked;
    bool typed = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked = box->text();
            box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (!typed) {
                typed = true;
                dialog->setDirectory(folder);
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("walk");
                QMetaObject::invokeMethod(static_cast<QDialog*>(dialog), &QDialog::accept, Qt::QueuedConnection);
            } else if (!asked.isEmpty()) {
                dialog->reject();
            }
        }
    });
    watch.start();
    EXPECT_EQ(dialogs.GetSaveFile("Save", "Untitled01.bas", programs), QString());
    EXPECT_TRUE(asked.contains("walk.bas")) << asked.toStdString();
}

TEST(RealDialogsSuffix, TheFirstPatternOfAFilterGivesTheExtension)
{
    EXPECT_EQ(RealFileDialogService::SuffixOfFilter("rizuRUZAR (*.bas *.BAS)"), "bas");
    EXPECT_EQ(RealFileDialogService::SuffixOfFilter("TIFF picture (*.tif *.TIF *.tiff)"), "tif");
    EXPECT_EQ(RealFileDialogService::SuffixOfFilter("QuickTime Movie (*.mov)"), "mov");
    EXPECT_EQ(RealFileDialogService::SuffixOfFilter("rizuRUZAR, roboScript (*.bas *.rsf)"), "bas");
    EXPECT_EQ(RealFileDialogService::SuffixOfFilter("All Files (*)"), "");
    EXPECT_EQ(RealFileDialogService::SuffixOfFilter(""), "");
}

TEST_F(RealDialogsTest, WithoutADocumentsFolderTheDialogsStartAtHome)
{
    UserFolders::SetOverride(UserFolders::Kind::Documents, QString(), true);
    EXPECT_EQ(DialogFolder::Start(), QDir::homePath());
    EXPECT_EQ(DialogFolder::SaveTarget("a.bas"), QDir(QDir::homePath()).filePath("a.bas"));
    EXPECT_EQ(DialogFolder::SaveTarget("/x/a.bas"), "/x/a.bas");
}

TEST_F(RealDialogsTest, ReturnPressesTheDefaultButtonTheCallerNamed)
{
    using Answer = MessageService::Answer;
    struct Case {
        const char* what;
        Answer defaultButton;
        Answer expected;
    };
    const Case cases[] = {
        {"cancel named", Answer::Cancel, Answer::Cancel},
        {"action named", Answer::Action, Answer::Action},
        {"alternate named", Answer::Alternate, Answer::Alternate},
    };
    RealMessageService messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(messages.AskWithDefault("message", "explanation", "Save Anyway", "Cancel", "Other", c.defaultButton),
                  c.expected);
    }
    // An ordinary question keeps the action as its default.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(messages.Ask("message", "", "OK", "Cancel", ""), Answer::Action);
}

} // namespace
