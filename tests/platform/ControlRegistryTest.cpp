/*
 * Registers widgets under a name and an optional index, then looks them up again by name, by type
 * and as a whole array. The later part feeds literal rows through a control table, which creates
 * the widgets, applies their properties and enters them in the same kind of registry. Lookups come
 * in two strengths: Find answers null for what is absent, while Get throws.
 */
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"
#include "platform/ShapeControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <gtest/gtest.h>

using namespace platform;

TEST(ControlRegistry, ArraysAndSingleControlsByNameAndIndex)
{
    QWidget window;
    ControlRegistry registry;
    auto* a = new QSlider(&window);
    auto* b = new QSlider(&window);
    auto* label = new QLabel(&window);
    registry.Register("ServoSLD", 5, a);
    registry.Register("ServoSLD", 0, b);
    registry.Register("StatusST", label);

    EXPECT_EQ(registry.Find("ServoSLD", 5), a);
    EXPECT_EQ(registry.Find("ServoSLD", 0), b);
    EXPECT_EQ(registry.Find("ServoSLD", 1), nullptr);
    EXPECT_EQ(registry.Find("StatusST"), label);
    EXPECT_EQ(a->objectName(), "ServoSLD(5)");
    EXPECT_EQ(label->objectName(), "StatusST");
    // The array comes back in index order, not order of registration: b has index 0 and a has
    // index 5, though a went in first.
    EXPECT_EQ(registry.Array("ServoSLD"), (QList<QWidget*>{b, a}));
}

TEST(ControlRegistry, GetRaisesNilObjectForMissingOrWrongKind)
{
    QWidget window;
    ControlRegistry registry;
    registry.Register("Box", new QCheckBox(&window));
    EXPECT_NE(registry.Get<QCheckBox>("Box"), nullptr);
    // A control that exists but has another type raises the same error as a name that was never
    // registered.
    EXPECT_THROW(registry.Get<QSlider>("Box"), NilObjectError);
    EXPECT_THROW(registry.Get<QCheckBox>("Missing"), NilObjectError);
}

TEST(ControlRegistry, DestroyedControlIsNotFound)
{
    ControlRegistry registry;
    auto* w = new QWidget;
    registry.Register("Gone", w);
    // The registry is not told of the deletion, so it has to notice by itself and must not hand
    // out the dead pointer.
    delete w;
    EXPECT_EQ(registry.Find("Gone"), nullptr);
}

TEST(ControlTable, BuildsControlsFromRows)
{
    QWidget window;
    ControlRegistry registry;
    ControlTable table;
    table.Build(&window,
                {
                    {"ServoSLD", 3, "Slider", 10, 20, 100, 16, {{"minimum", 10}, {"maximum", 190}, {"value", 100}}},
                    {"NameST", -1, "Label", 1, 2, 50, 14, {{"caption", "Body"}, {"helpTag", "tip"}, {"visible", false}}},
                    {"LampOV", 0, "Oval", 0, 0, 12, 12, {{"fillColor", 0xFF0000}}},
                    {"Nothing", -1, "NoSuchKind", 0, 0, 1, 1, {}},
                },
                registry);
    auto* slider = registry.Get<QSlider>("ServoSLD", 3);
    EXPECT_EQ(slider->geometry(), QRect(10, 20, 100, 16));
    EXPECT_EQ(slider->minimum(), 10);
    EXPECT_EQ(slider->maximum(), 190);
    EXPECT_EQ(slider->value(), 100);
    auto* label = registry.Get<QLabel>("NameST");
    EXPECT_EQ(label->text(), "Body");
    EXPECT_EQ(label->toolTip(), "tip");
    // The window is never shown, so isVisible would be false for a visible label too; isHidden
    // singles out the explicit hide.
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(registry.Get<ShapeControl>("LampOV", 0)->FillColor(), QColor(255, 0, 0));
    // An unknown kind registers nothing, and Build still returns normally.
    EXPECT_EQ(registry.Find("Nothing"), nullptr);
}
