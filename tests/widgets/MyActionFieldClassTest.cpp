#include "widgets/MyActionFieldClass.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// The owner's half of the undo cycle, as the main window does it: every text change starts the
// 800 ms single-shot EditerTimer, whose Action takes the snapshot. Tests fire the timer directly.
class FieldOwner : public ::testing::Test {
protected:
    FieldOwner()
    {
        mEditerTimer.Action = [this] { field.TakeSnapshot(); };
        QObject::connect(&field, &QPlainTextEdit::textChanged,
                         [this] { mEditerTimer.SetMode(platform::Timer::Mode::Single); });
    }

    bool TimerPending() const { return mEditerTimer.GetMode() == platform::Timer::Mode::Single; }
    void TimerFires()
    {
        ASSERT_TRUE(TimerPending());
        mEditerTimer.Fire();
    }
    // The user types at the end of the text.
    void Type(const QString& text)
    {
        field.moveCursor(QTextCursor::End);
        field.insertPlainText(text);
    }

    bool UndoEnabled() const
    {
        QMap<QString, bool> items;
        field.Event_EnableMenuItems([&](const QString& name, bool enabled) { items[name] = enabled; });
        EXPECT_EQ(items.keys(), QStringList{QStringLiteral("EditUndo")});
        return items.value(QStringLiteral("EditUndo"));
    }

    MyActionFieldClass field;
    platform::Timer mEditerTimer{nullptr, 800, platform::Timer::Mode::Off};
};

void SendKey(QWidget& w, const QKeySequence& keys)
{
    const QKeyCombination combo = keys[0];
    QKeyEvent press(QEvent::KeyPress, combo.key(), combo.keyboardModifiers());
    QApplication::sendEvent(&w, &press);
}

} // namespace

TEST_F(FieldOwner, TheUndoCycle)
{
    field.LoadText(QStringLiteral("MOVE G6A,100\r"));
    EXPECT_FALSE(UndoEnabled()); // right after loading

    Type(QStringLiteral("WAIT\r"));
    EXPECT_TRUE(TimerPending());
    EXPECT_FALSE(UndoEnabled()); // not before the timer has fired

    TimerFires();
    EXPECT_EQ(field.mPrevText, QStringLiteral("MOVE G6A,100\r"));
    EXPECT_EQ(field.mNowText, QStringLiteral("MOVE G6A,100\rWAIT\r"));
    EXPECT_TRUE(UndoEnabled());

    EXPECT_FALSE(field._EditUndo_Action()); // counts as not handled
    EXPECT_EQ(field.Text(), QStringLiteral("MOVE G6A,100\r"));
    EXPECT_EQ(field.mPrevText, QStringLiteral("MOVE G6A,100\r")); // undo leaves the snapshots alone
    EXPECT_TRUE(TimerPending()); // the undo is a text change too

    TimerFires();
    EXPECT_TRUE(UndoEnabled()); // undo stays enabled: a second undo redoes
    field._EditUndo_Action();
    EXPECT_EQ(field.Text(), QStringLiteral("MOVE G6A,100\rWAIT\r"));
    TimerFires();
    EXPECT_EQ(field.mPrevText, QStringLiteral("MOVE G6A,100\r"));
    EXPECT_EQ(field.mNowText, QStringLiteral("MOVE G6A,100\rWAIT\r"));
}

TEST_F(FieldOwner, EditsAfterTheLastSnapshotAreLostByAnEarlyUndo)
{
    field.LoadText(QStringLiteral("A"));
    Type(QStringLiteral("B"));
    TimerFires();
    Type(QStringLiteral("C"));
    field.DoUndo();
    EXPECT_EQ(field.Text(), QStringLiteral("A"));
}

TEST_F(FieldOwner, CaseOnlyEditCanBeUndone)
{
    field.LoadText(QStringLiteral("move g24\r"));
    field.SetText(QStringLiteral("MOVE G24\r"));
    TimerFires();
    EXPECT_TRUE(field.CanUndo());
    EXPECT_TRUE(UndoEnabled());
    field.DoUndo();
    EXPECT_EQ(field.Text(), QStringLiteral("move g24\r"));
}

TEST_F(FieldOwner, UndoNeverEmptiesAFreshlyLoadedDocument)
{
    // Typing in the window's first text, then a document dropped in before the timer fired.
    field.LoadText(QStringLiteral("'first\r"));
    Type(QStringLiteral("x"));
    field.LoadText(QStringLiteral("MOVE G24,100\r"));
    TimerFires(); // the pending snapshot comes after the load
    EXPECT_FALSE(field.CanUndo());
    field.DoUndo();
    EXPECT_EQ(field.Text(), QStringLiteral("MOVE G24,100\r"));

    // A field made by the layout starts with its first text as both snapshots.
    platform::ControlTable table;
    MyActionFieldClass::RegisterKind(table);
    platform::ControlRegistry registry;
    QWidget window;
    table.Create(&window,
                 {QStringLiteral("MoveEF"), -1, QStringLiteral("ActionField"), 0, 0, 200, 100,
                  {{QStringLiteral("caption"), QStringLiteral("'program\rEND\r")}}},
                 registry);
    auto* moveEF = registry.Get<MyActionFieldClass>(QStringLiteral("MoveEF"));
    EXPECT_FALSE(moveEF->CanUndo());
    moveEF->TakeSnapshot();
    moveEF->DoUndo();
    EXPECT_EQ(moveEF->Text(), QStringLiteral("'program\rEND\r"));
}

TEST_F(FieldOwner, UndoKeyFollowsTheSameRule)
{
    field.LoadText(QStringLiteral("A"));
    Type(QStringLiteral("B"));
    SendKey(field, QKeySequence::Undo); // nothing to undo yet: the text area's own undo is off too
    EXPECT_EQ(field.Text(), QStringLiteral("AB"));
    TimerFires();
    SendKey(field, QKeySequence::Undo);
    EXPECT_EQ(field.Text(), QStringLiteral("A"));
}

TEST(ActionField, ProgramTextUsesCarriageReturns)
{
    MyActionFieldClass field;
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("A\nB\n"), QStringLiteral("A\rB\r")},
        {QStringLiteral("A\r\nB\r\n"), QStringLiteral("A\rB\r")},
        {QStringLiteral("A\rB"), QStringLiteral("A\rB")},
        {QStringLiteral("\r\r"), QStringLiteral("\r\r")},
        {QString::fromUtf8("'\xE6\xAD\xA9\xE3\x81\x8F\rMOVE"), QString::fromUtf8("'\xE6\xAD\xA9\xE3\x81\x8F\rMOVE")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        field.LoadText(c.in);
        EXPECT_EQ(field.Text(), c.out);
        EXPECT_EQ(field.mNowText, c.out);
        EXPECT_EQ(field.mPrevText, c.out);
        EXPECT_FALSE(field.toPlainText().contains(QLatin1Char('\r')));
    }
    // A line break typed as Shift+Enter in the text area is a line end as well.
    field.SetText(QString());
    field.insertPlainText(QStringLiteral("A") + QChar(QChar::LineSeparator) + QStringLiteral("B"));
    EXPECT_EQ(field.Text(), QStringLiteral("A\rB"));
}

TEST(ActionField, SelectAll)
{
    MyActionFieldClass field;
    field.DoSelectAll();
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 0);
    field.SetText(QStringLiteral("MOVE\rWAIT"));
    EXPECT_TRUE(field._EditSelectAll_Action());
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 9);
}

TEST(ActionField, FocusFlagFollowsTheKeyboardFocus)
{
    MyActionFieldClass field;
    QList<bool> reported;
    QObject::connect(&field, &MyActionFieldClass::focusChanged, [&](bool has) { reported.append(has); });
    EXPECT_FALSE(field.mFocus);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&field, &in);
    EXPECT_TRUE(field.mFocus);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&field, &out);
    EXPECT_FALSE(field.mFocus);
    EXPECT_EQ(reported, (QList<bool>{true, false}));
}
