// The controller information: the decoding as a pure function, and the window that shows it.
#include "controller/CntlrInfoDecoding.h"
#include "controller/CntlrInfoWindow.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <gtest/gtest.h>

namespace {

// Takes ints so that a value above 127, such as 0xED or 190, can stand in the list; in a list of
// char it could be a narrowing error. The cast keeps the low eight bits.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// Carries its own leading space, because the decoding appends it as it is: 64 becomes "64K" and
// then "64K Byte".
const QString kUnit = QStringLiteral(" Byte");

TEST(CntlrInfoDecoding, TheWorkedExample)
{
    // Eight name bytes, then year, month, day, hour, minute, second and the size with its low byte
    // first: 0, 1 gives 0 + 1 * 256 = 256.
    const QByteArray program = QByteArray("ROBOT01 ") + Bytes({7, 6, 23, 12, 58, 34, 0, 1});
    const auto f = CntlrInfoDecoding::Decode(Bytes({2, 2, 5, 64, 190, 5}), Bytes({0x3F, 0xED}), program, kUnit);
    const std::array<QString, 10> expected = {"2", "2.5", "64K Byte", "190 Byte", "5", "3FED", "ROBOT01 ",
                                              "2007/06/23", "12:58:34", "256 Byte"};
    EXPECT_EQ(f, expected);
}

// One input triple and the single field, by its index in the decoded array, that the case looks
// at.
struct FieldCase {
    const char* name;
    QByteArray controller, checksum, program;
    int field;
    const char* text;
};

TEST(CntlrInfoDecoding, EdgeCases)
{
    const QByteArray c6 = Bytes({1, 2, 0, 4, 5, 6});
    // Day 0 is no real date, yet it must come out as "00": the numbers are formatted, not
    // validated. The size bytes 255, 255 give 65535.
    const QByteArray p16 = QByteArray(8, 'A') + Bytes({9, 5, 0, 9, 5, 0, 255, 255});
    // The year is "20" followed by at least two digits, so 9 gives 2009 and 100 gives 20100. The
    // explicit length 3 keeps the zero byte inside the name, which would otherwise end it.
    const std::vector<FieldCase> cases = {
        {"minor version 0", c6, Bytes({0, 0}), p16, 1, "2.0"},
        {"minor version 10", Bytes({1, 2, 10, 4, 5, 6}), Bytes({0, 0}), p16, 1, "2.10"},
        {"checksum digits", c6, Bytes({0x00, 0x0A}), p16, 5, "000A"},
        {"date below ten", c6, {}, p16, 7, "2009/05/00"},
        {"time below ten", c6, {}, p16, 8, "09:05:00"},
        {"date of 100 and more", c6, {}, QByteArray(8, 'A') + Bytes({100, 12, 31}), 7, "20100/12/31"},
        {"largest size", c6, {}, p16, 9, "65535 Byte"},
        {"size zero", c6, {}, QByteArray(8, 'A') + Bytes({1, 1, 1, 1, 1, 1, 0, 0}), 9, "0 Byte"},
        {"stack is bare", c6, {}, p16, 4, "6"},
        {"memory size", c6, {}, p16, 2, "4K Byte"},
        {"name with filler", c6, {}, QByteArray("AB      ") + Bytes({1, 1, 1, 1, 1, 1, 0, 0}), 6, "AB      "},
        {"name with control bytes", c6, {}, QByteArray("A\0B", 3), 6, "A\u00B7B"},
        {"short controller bytes", Bytes({7}), {}, {}, 1, ""},
        {"short checksum", c6, Bytes({1}), {}, 5, ""},
        {"short program", c6, {}, QByteArray("XY"), 6, "XY"},
        {"short program date", c6, {}, QByteArray("XY"), 7, ""},
    };
    for (const FieldCase& c : cases) {
        const auto f = CntlrInfoDecoding::Decode(c.controller, c.checksum, c.program, kUnit);
        // The expected text is read as UTF-8 because the dot that replaces a control byte is not
        // ASCII.
        EXPECT_EQ(f[static_cast<size_t>(c.field)], QString::fromUtf8(c.text)) << c.name;
    }
}

class CntlrInfoWindowTest : public ::testing::Test {
protected:
    // A test may leave its window open, and Instance would then hand the filled window to the next
    // test.
    void TearDown() override
    {
        if (CntlrInfoWindow* w = CntlrInfoWindow::Existing())
            delete w;
    }
};

TEST_F(CntlrInfoWindowTest, LayoutHiddenUntilFilled)
{
    CntlrInfoWindow* w = CntlrInfoWindow::Instance();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Controller Information"));
    EXPECT_EQ(w->size(), QSize(270, 455));
    for (const platform::ControlSpec& row : CntlrInfoWindow::ControlsTable()) {
        QWidget* control = w->Controls().Find(row.name, row.index);
        // Stops the test here, since the lines below dereference the control.
        ASSERT_NE(control, nullptr) << row.name.toStdString();
        EXPECT_EQ(control->geometry(), QRect(row.left, row.top, row.width, row.height)) << row.name.toStdString();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight)) << row.name.toStdString();
            // A caption wider than its label would be cut off, so its width is measured in the
            // label's own font.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << row.name.toStdString();
        }
    }
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(w->CtrlrEF(i), nullptr);
        EXPECT_TRUE(w->CtrlrEF(i)->isReadOnly());
        EXPECT_TRUE(w->CtrlrEF(i)->text().isEmpty());
        EXPECT_TRUE(w->CtrlrEF(i)->font().bold());
    }
    // One past the last field gives null, not a read out of bounds.
    EXPECT_EQ(w->CtrlrEF(10), nullptr);
}

TEST_F(CntlrInfoWindowTest, OpenWithDataFillsAndShowsWithoutAModalLoop)
{
    CntlrInfoWindow* w = CntlrInfoWindow::Instance();
    // Returns with the window still open; a modal loop would hold the test here until someone
    // closed it.
    w->OpenWithData(Bytes({2, 2, 5, 64, 190, 5}), Bytes({0x3F, 0xED}), QByteArray("ROBOT01 ") + Bytes({7, 6, 23, 12, 58, 34, 0, 1}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->CtrlrEF(2)->text(), QStringLiteral("64K Byte"));
    EXPECT_EQ(w->CtrlrEF(9)->text(), QStringLiteral("256 Byte"));
}

TEST_F(CntlrInfoWindowTest, CtrlWAndTheCloseButtonCloseItAndTheNextOneIsFresh)
{
    CntlrInfoWindow* w = CntlrInfoWindow::Instance();
    w->OpenWithData(Bytes({1, 1, 1, 1, 1, 1}), Bytes({1, 1}), QByteArray(16, 'A'));
    QShortcut* close = w->findChild<QShortcut*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->key(), QKeySequence(QStringLiteral("Ctrl+W")));
    // Emitting the signal directly spares the test a real key press, which would depend on the
    // window having the focus.
    emit close->activated();
    // The test runs no event loop, so a deferred deletion would stay pending; this carries it out
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CntlrInfoWindow::Existing(), nullptr);

    CntlrInfoWindow* fresh = CntlrInfoWindow::Instance();
    EXPECT_TRUE(fresh->CtrlrEF(0)->text().isEmpty());
    // One controller byte is enough for field 0, while field 1 needs the second and third bytes
    // and stays empty.
    fresh->OpenWithData(Bytes({3}), {}, {});
    EXPECT_EQ(fresh->CtrlrEF(0)->text(), QStringLiteral("3"));
    EXPECT_TRUE(fresh->CtrlrEF(1)->text().isEmpty());
    fresh->Controls().Get<QPushButton>(QStringLiteral("PushButton1"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CntlrInfoWindow::Existing(), nullptr);
}

} // namespace
