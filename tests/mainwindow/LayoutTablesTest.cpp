// The main window's layout tables built into a plain widget: the invariants the window relies on,
// independent of the window class.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

using platform::ControlSpec;
using LayoutTable = QList<ControlSpec>;

namespace {

QList<LayoutTable> Batches()
{
    using namespace ActionWindowLayout;
    return {Batch0(), Batch1(), Batch2(), Batch3(), Batch4(), Batch5(), Batch6(), Batch7(), Batch8()};
}

// The rows of plain controls: neither timers nor the 3D view and the editor.
bool IsPlainControl(const ControlSpec& row)
{
    return row.kind != "Timer" && row.kind != "SceneView" && row.kind != "ActionField";
}

QList<ControlSpec> AllRows()
{
    QList<ControlSpec> all;
    for (const LayoutTable& t : Batches())
        for (const ControlSpec& row : t)
            if (IsPlainControl(row))
                all += row;
    return all;
}

QString Key(const ControlSpec& row)
{
    return platform::ControlRegistry::ObjectName(row.name, row.index);
}

QRect Frame(const ControlSpec& row)
{
    return QRect(row.left, row.top, row.width, row.height);
}

// Every table built into one plain widget of the design size; picture buttons as canvases.
struct PlainWindow {
    QWidget window;
    platform::ControlRegistry registry;
    PlainWindow()
    {
        window.resize(800, 645);
        platform::ControlTable table;
        table.RegisterKind("PictureButton", [](QWidget* p, const ControlSpec&) { return new QWidget(p); });
        table.Build(&window, AllRows(), registry);
    }
    QRect InWindow(const QString& name, int index = -1) const
    {
        QWidget* w = registry.Find(name, index);
        return w ? QRect(w->mapTo(&window, QPoint(0, 0)), w->size()) : QRect();
    }
};

} // namespace

TEST(LayoutTables, BatchSizesAndNoControlTwice)
{
    // Every batch holds 30 controls and timers, the last the remaining 9.
    const QList<int> expected{30, 30, 30, 30, 30, 30, 30, 30, 9};
    QList<int> sizes;
    for (const LayoutTable& t : Batches())
        sizes << static_cast<int>(t.size());
    EXPECT_EQ(sizes, expected);

    QSet<QString> seen;
    for (const ControlSpec& row : AllRows()) {
        EXPECT_FALSE(seen.contains(Key(row))) << Key(row).toStdString();
        seen.insert(Key(row));
    }
    EXPECT_EQ(seen.size(), 240); // 249 less the view, the editor and seven timers
}

TEST(LayoutTables, EveryControlLiesInsideItsBoxAndComesAfterIt)
{
    QHash<QString, QRect> boxes;
    int inBoxes = 0;
    for (const ControlSpec& row : AllRows()) {
        const QString parent = row.properties.value("parent").toString();
        if (!parent.isEmpty()) {
            ASSERT_TRUE(boxes.contains(parent)) << Key(row).toStdString() << " before " << parent.toStdString();
            EXPECT_TRUE(boxes[parent].contains(Frame(row))) << Key(row).toStdString();
            ++inBoxes;
        }
        if (row.kind == "GroupBox")
            boxes.insert(row.name, Frame(row));
    }
    EXPECT_EQ(boxes.size(), 8);
    // Panel: 16 rows of 5, dots 7 + 4 x 5 + the status dot, 6 copy buttons, 6 boxes, 6 captions,
    // 7 robot bar buttons; camera group: 3 x 5 row controls and its reset-all dot.
    EXPECT_EQ(inBoxes, 80 + 28 + 6 + 6 + 6 + 7 + 16);

    PlainWindow w; // built, the window coordinates hold as well
    EXPECT_EQ(w.InWindow("ServoDV", 12), QRect(572, 105, 10, 10));
    EXPECT_EQ(w.InWindow("ServoLA", 0), QRect(735, 432, 13, 23));
    EXPECT_EQ(w.registry.Find("ServoLA", 0)->parentWidget(), w.registry.Find("LeftGB"));
}

TEST(LayoutTables, RightColumnRowsAreLevelWithTheLeftColumn)
{
    PlainWindow w;
    const QList<QPair<int, int>> facing{{12, 6}, {13, 7}, {14, 8}, {22, 4}, {21, 3}, {20, 2}, {19, 1}, {18, 0}};
    for (const auto& [right, left] : facing)
        for (const char* array : {"ServoCB", "ServoSLD", "ServoST", "ServoLA", "ServoDV"}) {
            const QRect r = w.InWindow(array, right);
            const QRect l = w.InWindow(array, left);
            ASSERT_TRUE(r.isValid() && l.isValid()) << array << right;
            EXPECT_EQ(r.top(), l.top()) << array << " " << right << "/" << left;
            EXPECT_GE(l.left() - r.left(), 180) << array << right;
            EXPECT_LE(l.left() - r.left(), 184) << array << right;
        }
    // The limb and side boxes are shifted by 182 pixels; the side captions face each other.
    for (const auto& [right, left] : QList<QPair<const char*, const char*>>{
             {"RightGB", "LeftGB"}, {"RightArmGB", "LeftArmGB"}, {"RightLegGB", "LeftLegGB"},
             {"RightArmST", "LeftArmST"}, {"RightLegST", "LeftLegST"}}) {
        EXPECT_EQ(w.InWindow(left), w.InWindow(right).translated(182, 0)) << left;
    }
    EXPECT_EQ(w.InWindow("DefaultOV", 1).top(), w.InWindow("DefaultOV", 2).top());
}

TEST(LayoutTables, LimbDotsStand18PixelsApart)
{
    PlainWindow w;
    const char* families[] = {"DefaultOV", "ServoMoveOV", "ServoOnOV", "ServoOffOV", "ReadServoOV"};
    // (DefaultOV member, group member) per limb box, and the all-servo row of the robot bar.
    const QList<QPair<int, int>> rows{{3, 3}, {5, 4}, {4, 2}, {6, 1}, {0, 0}};
    for (const auto& [reset, group] : rows) {
        const QRect first = w.InWindow("DefaultOV", reset);
        for (int i = 1; i < 5; ++i) {
            const QRect dot = w.InWindow(families[i], group);
            EXPECT_EQ(dot.top(), first.top()) << families[i] << group;
            EXPECT_EQ(dot.left() - first.left(), 18 * i) << families[i] << group;
        }
    }
    EXPECT_EQ(w.InWindow("ServoStatusOV").left() - w.InWindow("ReadServoOV", 0).left(), 18);
}

TEST(LayoutTables, HidingTheRightSideBoxHidesOnlyWhatItHolds)
{
    PlainWindow w;
    w.window.show();
    w.registry.Find("RightGB")->hide();
    for (const auto& [name, index] : QList<QPair<const char*, int>>{
             {"RightST", -1}, {"ServoLA", 14}, {"ServoLA", 18}, {"DefaultOV", 1}, {"LRCopyCB", 1},
             {"ServoSLD", 12}, {"ServoDV", 18}, {"ReadServoOV", 4}, {"RightLegST", -1}})
        EXPECT_FALSE(w.registry.Find(name, index)->isVisible()) << name << index;
    for (const auto& [name, index] : QList<QPair<const char*, int>>{
             {"BodyGB", -1}, {"RoboBB", -1}, {"DefaultOV", 0}, {"ServoSLD", 6}, {"LeftGB", -1}})
        EXPECT_TRUE(w.registry.Find(name, index)->isVisible()) << name << index;
    // The spare rows belong to the window, not to a box.
    EXPECT_EQ(w.registry.Find("ServoSLD", 15)->parentWidget(), &w.window);
}

TEST(LayoutTables, SpareAndParkedControlsStartHidden)
{
    PlainWindow w;
    w.window.show();
    for (int servo : {5, 9, 10, 11, 15, 16, 17, 23})
        for (const char* array : {"ServoCB", "ServoSLD", "ServoST", "ServoLA", "ServoDV"})
            EXPECT_FALSE(w.registry.Find(array, servo)->isVisible()) << array << servo;
    for (const auto& [name, index] : QList<QPair<const char*, int>>{
             {"AmbientSlider", -1}, {"StaticText2", -1}, {"StaticText3", -1}, {"StaticText9", -1},
             {"PopupMenu4", -1}, {"WriteCB", 2}, {"ReverseSpeedCB", -1}, {"BevelButton1", -1}, {"LRCopyCB", 0}}) {
        EXPECT_FALSE(w.registry.Find(name, index)->isVisible()) << name << index;
        EXPECT_LT(w.InWindow(name, index).top(), 0) << name << index; // parked above the window
    }
}
