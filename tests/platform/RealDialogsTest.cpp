// The real dialogs, driven on the offscreen platform: where the open and save dialogs start,
// and which button Return presses in a message box.
#include "platform/DialogFolder.h"
#include "platform/RealServices.h"
#include "support/TempSettings.h"

#include <QApplication>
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
    QString FolderShownBy(const std::function<QString()>& open, const QString& choose, QString* result = nullptr)
    {
        QString shown;
        bool answered = false;
        QTimer watch; // runs inside the dialog's own event loop
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&shown, &answered, choose] {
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
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(file.fileName());
                else
                    dialog->selectFile(choose);
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted); // as the Open button does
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
    EXPECT_EQ(FolderShownBy([&] { return dialogs.GetSaveFile("Save", "Untitled01.bas", {}); }, QString()), elsewhere);
    EXPECT_EQ(FolderShownBy([&] { return dialogs.GetOpenFile("Open", {}); }, QString()), elsewhere);
    EXPECT_NE(elsewhere, QDir::cleanPath(mWorking.path()));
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
