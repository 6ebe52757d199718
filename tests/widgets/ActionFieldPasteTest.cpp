// Pasting into the program editor with the real clipboard of the platform the tests run on
// (offscreen here, X11 in the window tests under xvfb-run): with nothing on the clipboard the
// paste keys and the middle click change nothing and end nothing; with text they insert it as
// plain text with the program's line ends.
#include "widgets/MyActionFieldClass.h"

#include "PasteGestures.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

using pastetest::PasteGestures;
using pastetest::RealClipboard;

class ActionFieldPaste : public ::testing::Test {
protected:
    ActionFieldPaste()
    {
        field.resize(300, 120);
        field.show();
        field.LoadText(QStringLiteral("MOVE G6A,100\rEND\r"));
        field.SetSelStart(0);
    }
    ~ActionFieldPaste() override { RealClipboard::Empty(); }

    RealClipboard real;
    MyActionFieldClass field;
};

TEST_F(ActionFieldPaste, NothingOnTheClipboardPastesNothing)
{
    for (const auto& gesture : PasteGestures()) {
        SCOPED_TRACE(gesture.name);
        RealClipboard::Empty();
        gesture.send(field);
        EXPECT_EQ(field.Text(), QStringLiteral("MOVE G6A,100\rEND\r"));
    }
    // The menu's Paste and a paste asked of the text area itself take the same way.
    field.DoPaste();
    field.paste();
    EXPECT_EQ(field.Text(), QStringLiteral("MOVE G6A,100\rEND\r"));
}

TEST_F(ActionFieldPaste, ClipboardTextIsPastedAsPlainTextAtTheCaret)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const auto& gesture : PasteGestures()) {
        SCOPED_TRACE(gesture.name);
        if (gesture.source == QClipboard::Selection && !clipboard->supportsSelection())
            continue; // no selection to paste on this platform
        field.LoadText(QStringLiteral("MOVE G6A,100\rEND\r"));
        field.SetSelStart(0);
        // Rich text and a file list beside the text: only the text comes in.
        auto* data = new QMimeData;
        data->setText(QStringLiteral("WAIT\r\nDELAY 100\n"));
        data->setHtml(QStringLiteral("<b>bold</b>"));
        clipboard->setMimeData(data, gesture.source);
        QApplication::processEvents();
        gesture.send(field);
        if (gesture.source == QClipboard::Selection)
            field.SetSelStart(0); // the click placed the caret at the top: the text went there
        EXPECT_EQ(field.Text(), QStringLiteral("WAIT\rDELAY 100\rMOVE G6A,100\rEND\r"));
        RealClipboard::Empty();
    }
}

// What the text area hands on from a paste, a middle click or a drop: data that carries no text
// (a clipboard nobody owns, a picture) inserts nothing; text replaces the selection.
TEST(ActionFieldData, OnlyTextIsInserted)
{
    struct Field : MyActionFieldClass {
        using MyActionFieldClass::canInsertFromMimeData;
        using MyActionFieldClass::insertFromMimeData;
    } field;
    field.LoadText(QStringLiteral("MOVE G6A,100\rEND\r"));
    field.SetSelStart(0);
    field.SetSelLength(4);
    QMimeData nothing;
    QMimeData picture;
    picture.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    const QMimeData* withoutText[] = {nullptr, &nothing, &picture};
    for (const QMimeData* data : withoutText) {
        EXPECT_FALSE(field.canInsertFromMimeData(data));
        field.insertFromMimeData(data);
        EXPECT_EQ(field.Text(), QStringLiteral("MOVE G6A,100\rEND\r"));
    }
    QMimeData text;
    text.setText(QStringLiteral("WAIT"));
    text.setHtml(QStringLiteral("<i>SPEED</i>"));
    EXPECT_TRUE(field.canInsertFromMimeData(&text));
    field.insertFromMimeData(&text);
    EXPECT_EQ(field.Text(), QStringLiteral("WAIT G6A,100\rEND\r"));
}

} // namespace
