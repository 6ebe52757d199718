// The names screen readers find controls by, on controls made from a layout table: the help tag,
// else the caption, following later changes; a name of the window's own stays; controls that
// share a text are told apart by their context, their index, their place.
#include "platform/AccessibleNames.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QString ReaderName(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

struct NamedControls {
    QWidget window;
    ControlRegistry registry;
    ControlTable table;
    QWidget* Make(const ControlSpec& row) { return table.Create(&window, row, registry); }
    // Lets the window's names settle, as its event loop does.
    static void Settle() { QCoreApplication::processEvents(); }
};

TEST(AccessibleNames, TheHelpTagElseTheCaptionFollowingEveryChange)
{
    NamedControls b;
    QWidget* tagged = b.Make({"PlayPB", -1, "PushButton", 0, 0, 40, 20, {{"caption", "Play"}, {"helpTag", "Play the program"}}});
    QWidget* plain = b.Make({"KillPB", -1, "PushButton", 0, 0, 40, 20, {{"caption", "&Kill"}}});
    QWidget* dot = b.Make({"ResetOV", -1, "Oval", 0, 0, 10, 10, {}});
    NamedControls::Settle();
    EXPECT_EQ(ReaderName(tagged), "Play the program");
    EXPECT_EQ(ReaderName(plain), "Kill");
    EXPECT_FALSE(ReaderName(dot).isEmpty()) << "a control with neither still has a name";

    dot->setToolTip("Reset"); // an Open handler gives the tag later
    EXPECT_EQ(ReaderName(dot), "Reset");
    tagged->setToolTip(QString());
    EXPECT_EQ(ReaderName(tagged), "Play");
    static_cast<QPushButton*>(tagged)->setText("Go on");
    EXPECT_EQ(ReaderName(tagged), "Go on");

    // A label reads as its text and is left alone.
    QWidget* label = b.Make({"InfoST", -1, "Label", 0, 0, 40, 20, {{"caption", "...", }, {"helpTag", "Status"}}});
    EXPECT_TRUE(label->accessibleName().isEmpty());
}

TEST(AccessibleNames, AnOwnNameStaysWhateverTheHelpTagSays)
{
    NamedControls b;
    QWidget* slider = b.Make({"ServoSLD", 5, "Slider", 0, 0, 100, 20, {}});
    slider->setToolTip("Servo #5: drag to turn");
    AccessibleNames::SetOwn(slider, "No.5 Hip");
    EXPECT_EQ(ReaderName(slider), "No.5 Hip");
    slider->setToolTip("another tag");
    NamedControls::Settle();
    EXPECT_EQ(ReaderName(slider), "No.5 Hip");
    AccessibleNames::SetOwn(slider, QString());
    EXPECT_EQ(ReaderName(slider), "another tag");
}

TEST(AccessibleNames, SharedTextsAreToldApartAndEveryNameIsUnique)
{
    NamedControls b;
    QList<QWidget*> rowDots, groupDots;
    for (int servo = 0; servo < 3; ++servo) {
        rowDots.append(b.Make({"ServoDV", servo, "Oval", 0, 0, 10, 10, {{"helpTag", "Reset"}}}));
        AccessibleNames::SetContext(rowDots.last(), QStringLiteral("No.%1 Ankle").arg(servo));
    }
    for (int group = 0; group < 3; ++group)
        groupDots.append(b.Make({"DefaultOV", group, "Oval", 0, 0, 10, 10, {{"helpTag", "Reset"}}}));
    QWidget* single = b.Make({"CameraDEFAULT", -1, "Oval", 0, 0, 10, 10, {{"helpTag", "Reset"}}});
    QWidget* other = b.Make({"OtherDEFAULT", -1, "Oval", 0, 0, 10, 10, {{"helpTag", "Reset"}}});
    QWidget* lone = b.Make({"FloorCB", -1, "CheckBox", 0, 0, 60, 20, {{"caption", "Floor"}}});
    NamedControls::Settle();

    EXPECT_EQ(ReaderName(rowDots[1]), "Reset, No.1 Ankle");
    EXPECT_EQ(ReaderName(groupDots[2]), "Reset 2");
    EXPECT_EQ(ReaderName(single), "Reset");
    EXPECT_EQ(ReaderName(other), "Reset (2)");
    EXPECT_EQ(ReaderName(lone), "Floor");
    QSet<QString> names;
    for (QWidget* w : b.window.findChildren<QWidget*>()) {
        EXPECT_FALSE(ReaderName(w).isEmpty()) << w->objectName().toStdString();
        EXPECT_FALSE(names.contains(ReaderName(w))) << ReaderName(w).toStdString();
        names.insert(ReaderName(w));
    }

    // A tag that stops being shared gives the name back plain.
    single->setToolTip("Reset the camera");
    NamedControls::Settle();
    EXPECT_EQ(ReaderName(single), "Reset the camera");
    EXPECT_EQ(ReaderName(other), "Reset");
}

} // namespace
