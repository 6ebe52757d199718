// What the program editor takes from a paste or a drop, whatever platform the tests run on
// (the paste gestures with the real X clipboard are in gl/ActionFieldPasteGlTest.cpp).
#include "widgets/MyActionFieldClass.h"

#include <QMimeData>
#include <gtest/gtest.h>

namespace {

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
