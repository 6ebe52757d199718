// Pasting into the program editor on X11 (under xvfb-run) with the real X clipboard, where no
// program owns it: with nothing on the clipboard the paste keys and the middle click change
// nothing and end nothing (Qt 6.4's text area crashes on the data of a clipboard nobody owns);
// with text they insert it as plain text with the program's line ends.
#include "widgets/MyActionFieldClass.h"

#include "../PasteGestures.h"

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

} // namespace
