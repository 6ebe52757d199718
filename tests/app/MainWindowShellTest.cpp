// What the shell gives every main window, shown on the real one: Return at the Shift-JIS loss
// warning keeps the file as it was, Alt and a title's letter opens that menu, and a program file
// opened and saved without an edit is the file it was.
#include "AppTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

using apptest::AppFixture;
using Answer = platform::MessageService::Answer;

namespace {

using MainWindowShellTest = AppFixture;

// The real message box: a reflex Return at the warning before a Shift-JIS save must not give
// characters up, neither those Shift-JIS cannot hold nor a look-alike, which would read back as
// another character (the box names it with that character).
TEST_F(MainWindowShellTest, ReturnAtTheShiftJisWarningWritesNothing)
{
    struct Row {
        const char* program;
        const char* shown;  // what the box's text names
    };
    const Row rows[] = {
        {"' caf\u00e9 \ud55c\nEND", "Shift-JIS"},
        {"'Папуа — Новая Гвинея\nEND", "— as ―"},
    };
    for (const Row& row : rows) {
        const QString file = MakeFile("walk.bas", "END\r\n");
        app->Launch({file});
        ActionWindow* w = OnlyWindow();
        w->MoveEF()->setPlainText(QString::fromUtf8(row.program));
        platform::MessageService* fake = platform::Services::Install(static_cast<platform::MessageService*>(nullptr));
        QString shownText;
        QTimer::singleShot(0, [&shownText] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shownText = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const bool saved = w->DoSave(w->mFile);
        platform::Services::Install(fake);
        EXPECT_TRUE(shownText.contains(QString::fromUtf8(row.shown))) << shownText.toStdString();
        EXPECT_FALSE(saved) << row.program;
        EXPECT_EQ(testsupport::ReadAll(file), "END\r\n") << row.program;
        w->setWindowModified(false);
        w->close();
    }
}

TEST_F(MainWindowShellTest, SaveAnywayAtTheShiftJisWarningWritesQuestionMarks)
{
    const QString file = MakeFile("walk.bas", "END\r\n");
    app->Launch({file});
    ActionWindow* w = OnlyWindow();
    w->MoveEF()->setPlainText(QString::fromUtf8("' caf\u00e9\nEND"));
    services.messages.answers = {Answer::Action};
    EXPECT_TRUE(w->DoSave(w->mFile));
    EXPECT_EQ(testsupport::ReadAll(file), "' caf?\r\nEND");
}

// Alt+F opens the File menu of the real window; nothing reaches the program text.
TEST_F(MainWindowShellTest, AltAndATitleLetterOpensTheMenuInsteadOfTyping)
{
    app->Launch({});
    ActionWindow* w = OnlyWindow();
    w->MoveEF()->setPlainText("END");
    w->activateWindow();
    w->MoveEF()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->MoveEF(), Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << "no menu opened";
    EXPECT_EQ(popup->objectName(), "FileMenu");
    popup->close();
    EXPECT_EQ(w->MoveEF()->toPlainText(), "END");

    // Every title, and every entry within its menu, has a letter of its own.
    const QMenuBar* bar = w->menuBar();
    std::function<void(const QList<QAction*>&, const QString&)> check = [&](const QList<QAction*>& actions,
                                                                              const QString& where) {
        QSet<int> keys;
        for (const QAction* action : actions) {
            if (action->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (key.isEmpty())
                continue;
            EXPECT_FALSE(keys.contains(key[0].toCombined())) << where.toStdString() << ": " << action->text().toStdString();
            keys.insert(key[0].toCombined());
            if (action->menu())
                check(action->menu()->actions(), action->text());
        }
    };
    check(bar->actions(), "menu bar");
    for (const QAction* title : bar->actions())
        EXPECT_FALSE(QKeySequence::mnemonic(title->text()).isEmpty()) << title->text().toStdString();
}

// A Shift-JIS (or plain ASCII) program with CR LF line ends, opened in the real window and saved
// without an edit, is byte for byte the file it was.
TEST_F(MainWindowShellTest, AFileOpenedAndSavedWithoutAnEditIsTheFileItWas)
{
    const QDir fixtures(QStringLiteral(ZYL_SOURCE_DIR "/tests/shared/data/encodings"));
    for (const char* name : {"sjis.txt", "ascii.txt", "sjis-kana-utf8like.txt", "sjis-kana-euclike.txt",
                             "sjis-controls.txt"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = testsupport::ReadAll(fixtures.filePath(QLatin1String(name)));
        ASSERT_FALSE(bytes.isEmpty());
        const QString file = MakeFile(QString::fromLatin1(name).replace(".txt", ".bas"), bytes);
        app->DoFileOpen(file);
        ActionWindow* w = Windows().last();
        ASSERT_EQ(w->mFile, QFileInfo(file).canonicalFilePath());
        ASSERT_TRUE(w->DoSave(w->mFile));
        EXPECT_EQ(testsupport::ReadAll(file).toHex(), bytes.toHex());
        EXPECT_TRUE(services.messages.asked.isEmpty());
    }
}

} // namespace
