// Single-line fields: OneLine's line breaks, the validator's rule (typed, inserted as a paste or a
// drop does, set by code), and what a layout table gives each field (its length, its number).
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"
#include "platform/OneLine.h"
#include "platform/SingleLineValidator.h"
#include "platform/TextEntryGuard.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct SingleLineTable {
    QWidget window;
    ControlRegistry registry;
    ControlTable table;
    QLineEdit* Field(const QVariantMap& properties)
    {
        return qobject_cast<QLineEdit*>(table.Create(&window, {"FieldEF", -1, "TextField", 0, 0, 100, 22, properties}, registry));
    }
};

} // namespace

TEST(OneLine, EveryLineBreakBetweenTextBecomesOneSpaceAndTrailingOnesGo)
{
    const struct {
        const char16_t* in;
        const char16_t* out;
    } rows[] = {
        {u"ROBOT#1", u"ROBOT#1"},
        {u"", u""},
        {u"ROBOT#1\rMOVE G6C,100", u"ROBOT#1 MOVE G6C,100"},
        {u"A\nB", u"A B"},
        {u"A\r\nB", u"A B"},       // CR LF is one line break
        {u"A\n\rB", u"A  B"},      // LF CR are two
        {u"A\r\n\r\nB", u"A  B"},  // an empty line between
        {u"WAIT\r", u"WAIT"},      // a line dragged with its line end
        {u"WAIT\r\n\r\n", u"WAIT"},
        {u"\rA", u" A"},
        {u"A\u2028B\u2029C\u0085D\vE\fF", u"A B C D E F"},
        {u"  二号 ", u"  二号 "}, // spaces and the rest as they are
        {u"\t<--", u"\t<--"},
    };
    for (const auto& row : rows) {
        const QString in = QString::fromUtf16(row.in);
        EXPECT_EQ(OneLine(in).toStdString(), QString::fromUtf16(row.out).toStdString()) << in.toStdString();
    }
}

TEST(SingleLineValidator, NumbersTakeOnlyWhatTheirNumberCanBe)
{
    using N = SingleLineValidator::Number;
    const struct {
        N number;
        const char* text;
        bool taken;
    } rows[] = {
        {N::Digits, "1000", true},     {N::Digits, "", true},        {N::Digits, "-1", false},
        {N::Digits, "1.5", false},     {N::Digits, "WAIT 1", false}, {N::Decimal, "20.5", true},
        {N::Decimal, ".", true},       {N::Decimal, "2.0.1", false}, {N::Decimal, "-3", false},
        {N::Decimal, "30a", false},    {N::Signed, "-12.375", true}, {N::Signed, "+1", true},
        {N::Signed, "-", true},        {N::Signed, "1-", false},     {N::Signed, "1e5", false},
        {N::Signed, "0.000MOVE", false}, {N::None, "MOVE G6A,100", true},
    };
    for (const auto& row : rows) {
        SingleLineValidator validator(row.number);
        QString text = QString::fromUtf8(row.text);
        int pos = static_cast<int>(text.size());
        EXPECT_EQ(validator.validate(text, pos) != QValidator::Invalid, row.taken) << row.text;
    }
}

// The field itself: what a paste or a drop inserts, what code sets, what is typed.
TEST(SingleLineValidator, AFieldKeepsOneLineHoweverTheTextComes)
{
    SingleLineTable t;
    QLineEdit* name = t.Field({});
    name->insert(QStringLiteral("ROBOT#1\r\nMOVE G6C,100\r\n"));
    EXPECT_EQ(name->text().toStdString(), "ROBOT#1 MOVE G6C,100");
    name->setText(QStringLiteral("二号\n-->"));
    EXPECT_EQ(name->text().toStdString(), "二号 -->");

    QLineEdit* value = t.Field({{"number", "signed"}});
    value->setText(QStringLiteral("1.5"));
    value->insert(QStringLiteral("MOVE"));
    EXPECT_EQ(value->text().toStdString(), "1.5");
    value->selectAll();
    value->insert(QStringLiteral("-2.25\n"));
    EXPECT_EQ(value->text().toStdString(), "-2.25");
}

TEST(ControlTableSingleLine, EveryFieldHasALengthThatFitsWhatItHolds)
{
    SingleLineTable t;
    const struct {
        const char* what;
        QVariantMap properties;
        int length;
    } rows[] = {
        {"a line", {}, ControlTable::kLineLength},
        {"a number", {{"number", "decimal"}}, ControlTable::kNumberLength},
        {"its own", {{"maxLength", 1000}}, 1000},
        {"never beyond the longest", {{"maxLength", 1 << 30}}, ControlTable::kLongestLine},
    };
    for (const auto& row : rows) {
        QLineEdit* field = t.Field(row.properties);
        EXPECT_EQ(field->maxLength(), row.length) << row.what;
        // A paste of 5 MB keeps the length: what a repaint lays out and an undo restores.
        field->insert(QString(5 << 20, QLatin1Char('7')));
        EXPECT_EQ(field->text().size(), row.length) << row.what;
        field->undo();
        EXPECT_TRUE(field->text().isEmpty()) << row.what;
    }
    ASSERT_LE(ControlTable::kLongestLine, 4096);

    auto* combo = qobject_cast<QComboBox*>(
        t.table.Create(&t.window, {"DelayCB", -1, "ComboBox", 0, 0, 80, 20, {{"items", QStringList{"500", "1000"}}, {"number", "digits"}}},
                       t.registry));
    ASSERT_TRUE(combo && combo->lineEdit());
    EXPECT_EQ(combo->lineEdit()->maxLength(), ControlTable::kNumberLength);
    combo->lineEdit()->setText(QStringLiteral("250"));
    combo->lineEdit()->insert(QStringLiteral("x"));
    EXPECT_EQ(combo->currentText().toStdString(), "250");
}

TEST(ControlTableSingleLine, ARowsAccessibleNameStays)
{
    SingleLineTable t;
    QLineEdit* field = t.Field({{"accessibleName", "Robot name"}});
    field->setToolTip(QStringLiteral("something else"));
    EXPECT_EQ(field->accessibleName().toStdString(), "Robot name");
}

// A line edit made outside the layout tables keeps to one line too; one whose validator is its
// own keeps that.
TEST(TextEntryGuardSingleLine, ALineEditMadeByHandKeepsToOneLine)
{
    TextEntryGuard::Install();
    QWidget window;
    auto* byHand = new QLineEdit(&window);
    auto* own = new QLineEdit(&window);
    auto* digits = new QIntValidator(0, 99, own);
    own->setValidator(digits);
    window.ensurePolished();
    byHand->ensurePolished();
    own->ensurePolished();
    byHand->insert(QStringLiteral("A\nB\n"));
    EXPECT_EQ(byHand->text().toStdString(), "A B");
    EXPECT_EQ(own->validator(), digits);
}
