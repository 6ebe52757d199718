// The layout kinds of the main window: the platform's own, the picture button, the program
// editor field, the 3D view and the progress wheel that serves the simulation runs.
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/definition/MoveAnaWheel.h"

#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QColor>
#include <QPalette>

namespace {

// Layout colours are plain 0xRRGGBB numbers. fromRgb ignores the top byte and makes the colour
// opaque, so 0xC8C8FF becomes red 200, green 200, blue 255. A value that does not convert to a
// number counts as 0, which is black.
QColor Colour(const QVariant& value)
{
    return QColor::fromRgb(value.toUInt());
}

// A property missing from the row falls back to the default beside its key, so a row with an empty
// property map gets the complete default scene. A key that is present but does not convert yields
// 0 or false, not that default.
QWidget* MakeSceneView(QWidget* parent, const platform::ControlSpec& row)
{
    auto* view = new scene3d::SceneViewWidget(parent);
    scene3d::SceneView* scene = view->Scene();
    const QVariantMap& p = row.properties;
    scene->SetHither(p.value(QStringLiteral("hither"), 5).toDouble());
    scene->SetYon(p.value(QStringLiteral("yon"), 5000).toDouble());
    scene->SetFieldOfView(p.value(QStringLiteral("fieldOfView"), 50).toDouble());
    scene->SetSkyColor(Colour(p.value(QStringLiteral("skyColor"), 0xC8C8FF)));
    scene->SetAmbientLight(p.value(QStringLiteral("ambientLight"), 50).toInt());
    scene->SetAmbientColor(Colour(p.value(QStringLiteral("ambientColor"), 0xFFFFFF)));
    scene->SetFloodLight(p.value(QStringLiteral("floodLight"), 90).toInt());
    scene->SetFloodColor(Colour(p.value(QStringLiteral("floodColor"), 0xFFFFFF)));
    scene->SetDebugCube(p.value(QStringLiteral("debugCube"), false).toBool());
    return view;
}

QWidget* MakeActionField(QWidget* parent, const platform::ControlSpec& row)
{
    auto* field = new MyActionFieldClass(parent);
    const QVariantMap& p = row.properties;
    field->setLineWrapMode(p.value(QStringLiteral("wrap"), false).toBool() ? QPlainTextEdit::WidgetWidth
                                                                            : QPlainTextEdit::NoWrap);
    // Qt's switch is the reverse of the property, hence the negation: with acceptTabs true, Tab is
    // typed into the program instead of moving the focus.
    field->setTabChangesFocus(!p.value(QStringLiteral("acceptTabs"), true).toBool());
    // Working on a copy of the field's own palette keeps its other colour roles; the two changes
    // take effect with setPalette.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, Colour(p.value(QStringLiteral("textColor"), 0x000000)));
    palette.setColor(QPalette::Base, Colour(p.value(QStringLiteral("backColor"), 0xFFFFFF)));
    field->setPalette(palette);
    // The initial text goes in as a loaded document: Undo never goes back before it.
    field->LoadText(p.value(QStringLiteral("caption")).toString());
    return field;
}

} // namespace

const platform::ControlTable& ActionWindow::LayoutKinds()
{
    // Built on the first call and shared by later ones. The makers are registered here, not run.
    static const platform::ControlTable table = [] {
        platform::ControlTable kinds;
        MyPicBtnClass::RegisterKind(kinds);
        kinds.RegisterKind(QStringLiteral("ActionField"), &MakeActionField);
        kinds.RegisterKind(QStringLiteral("SceneView"), &MakeSceneView);
        // The wheel ignores its row's properties, so values written there have no effect on it.
        kinds.RegisterKind(QStringLiteral("ProgressWheel"),
                           [](QWidget* parent, const platform::ControlSpec&) { return new MoveAnaWheel(parent); });
        return kinds;
    }();
    return table;
}
