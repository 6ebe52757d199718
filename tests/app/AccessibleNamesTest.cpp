// What a screen reader (or a test driving the app through AT-SPI) finds: every visible control
// of the main window, the body settings palette and the dialogs has a name, and no two controls
// of one window share one. The names are read through Qt's accessibility interface, as the
// AT-SPI bridge reads them.
#include "AppTestSupport.h"

#include "controller/CntlrInfoWindow.h"
#include "controller/PortSettingWindow.h"
#include "controller/TransmitWindow.h"
#include "mainwindow/document/MovieSettingsDialog.h"
#include "palette/PositionEditWindow.h"
#include "palette/PositionPaletteLink.h"
#include "palette/PositionWindow.h"
#include "platform/BevelButton.h"
#include "platform/ShapeControl.h"
#include "platform/UpDownArrows.h"
#include "preferences/PreferWindow.h"
#include "scene3d/view/SceneViewWidget.h"
#include "simulation/window/ConflictWindow.h"
#include "snapshots/PoseShotNameWindow.h"
#include "widgets/MyPicBtnClass.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSlider>
#include <QtTest/QTest>

using apptest::AppFixture;

namespace {

// What a user can operate: buttons, sliders, fields, lists, menus, arrows, dots, the 3D view.
bool IsControl(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractScrollArea*>(w) ||
           qobject_cast<platform::UpDownArrows*>(w) || qobject_cast<platform::ShapeControl*>(w) ||
           qobject_cast<MyPicBtnClass*>(w) || qobject_cast<scene3d::SceneViewWidget*>(w);
}

// The name as the reader gets it. On Linux Qt reports a combo box's current row as its name and
// its name through its label: there the name given to the widget is the one that counts.
QString ReaderName(QWidget* w)
{
    if (qobject_cast<QComboBox*>(w) && !w->accessibleName().isEmpty())
        return w->accessibleName();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// The visible controls of a window with the names a reader finds; the parts of a control (the
// scroll bars of a text area, the field of a combo box) are the control's own business.
QMap<QString, QStringList> NamesOf(QWidget* window, QStringList* unnamed)
{
    QMap<QString, QStringList> byName;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (w->window() != window || !w->isVisibleTo(window) || !IsControl(w))
            continue;
        bool part = false;
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            part = part || IsControl(up);
        if (part)
            continue;
        const QString name = ReaderName(w);
        if (name.trimmed().isEmpty())
            unnamed->append(w->objectName() + QStringLiteral(" (") + w->metaObject()->className() + ')');
        else
            byName[name].append(w->objectName());
    }
    return byName;
}

void ExpectNamedOnce(QWidget* window, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(window);
    QCoreApplication::processEvents(); // names settle once the window is built
    QStringList unnamed;
    const QMap<QString, QStringList> names = NamesOf(window, &unnamed);
    EXPECT_TRUE(unnamed.isEmpty()) << "without a name: " << unnamed.join(", ").toStdString();
    for (auto it = names.begin(); it != names.end(); ++it)
        EXPECT_EQ(it.value().size(), 1) << "\"" << it.key().toStdString()
                                        << "\" is the name of: " << it.value().join(", ").toStdString();
    EXPECT_GT(names.size(), 0);
}

class AccessibleNamesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PositionPaletteLink::InstallDefault();
    }
};

TEST_F(AccessibleNamesTest, TheMainWindowsControlsEachHaveANameOfTheirOwn)
{
    app->Launch({});
    ActionWindow* w = OnlyWindow();
    ExpectNamedOnce(w, "main window");

    // The names the window chooses: a servo slider its row's caption, a camera slider its own,
    // the view and the editor their roles.
    EXPECT_EQ(ReaderName(w->ServoSLD(5)), w->ServoCB(5)->text());
    EXPECT_EQ(ReaderName(w->ServoSLD(18)), "No.18 Ankle");
    EXPECT_EQ(ReaderName(w->CameraSLD(0)), "Pan");
    EXPECT_EQ(ReaderName(w->CameraSLD(1)), "Tilt");
    EXPECT_EQ(ReaderName(w->CameraSLD(2)), "Zoom");
    EXPECT_EQ(ReaderName(w->RoboSpace()), "3D view");
    EXPECT_EQ(ReaderName(w->MoveEF()), "Program editor");
    // A help tag is the name, a caption where there is none.
    EXPECT_EQ(ReaderName(w->RoboBB()), w->RoboBB()->toolTip());
    EXPECT_EQ(ReaderName(w->DirectionBB()), "Type");
    // Shared help tags are told apart by the row.
    EXPECT_TRUE(ReaderName(w->ServoDV(5)).endsWith(w->ServoCB(5)->text())) << ReaderName(w->ServoDV(5)).toStdString();

    // A help tag given later is followed: the type button's tag names the chosen type.
    w->DirectionBB()->ChooseRow(1);
    EXPECT_EQ(ReaderName(w->DirectionBB()), w->DirectionBB()->toolTip());
    EXPECT_FALSE(w->DirectionBB()->toolTip().isEmpty());
    // Hover changes the view's help tag, never its name.
    w->RoboSpace()->setToolTip(QStringLiteral("Knee #2 (Left)"));
    EXPECT_EQ(ReaderName(w->RoboSpace()), "3D view");
    ExpectNamedOnce(w, "main window after a type change");
}

// The dialogs and the other windows a main window opens; owned: made for the test (the others
// are the app's single instances).
struct OtherWindow {
    const char* what;
    std::function<QWidget*()> make;
    bool owned;
};

std::vector<OtherWindow> OtherWindows()
{
    return {
        {"preferences", [] {
             PreferWindow* p = PreferWindow::Instance();
             p->LoadFields();
             return p;
         }, false},
        {"port settings", [] { return PortSettingWindow::Instance(); }, false},
        {"controller information", [] { return CntlrInfoWindow::Instance(); }, false},
        {"transmit", [] { return TransmitWindow::Instance(); }, false},
        {"pose shot name", [] { return PoseShotNameWindow::Instance(); }, false},
        {"conflicts", [] { return ConflictWindow::Instance(); }, false},
        {"movie settings", [] { return new MovieSettingsDialog({QStringLiteral("libx264"), QStringLiteral("mjpeg")}); },
         true},
    };
}

TEST_F(AccessibleNamesTest, ThePaletteAndTheDialogsControlsEachHaveANameOfTheirOwn)
{
    app->Launch({});
    ActionWindow* w = OnlyWindow();
    w->BodyPosBtn_Action(w->BodyPosBtn());
    ExpectNamedOnce(PositionPaletteLink::Palette(), "body settings palette");

    for (const OtherWindow& window : OtherWindows()) {
        QPointer<QWidget> shown = window.make();
        ASSERT_TRUE(shown) << window.what;
        shown->show();
        ExpectNamedOnce(shown, window.what);
        if (shown)
            shown->hide();
        if (window.owned)
            delete shown.data();
        Settle();
    }
}

// The fields and the swatch that show no text of their own are named for what they hold, never
// by their names in the layout.
TEST_F(AccessibleNamesTest, FieldsAndTheSwatchAreNamedForWhatTheyHold)
{
    app->Launch({});
    ActionWindow* w = OnlyWindow();
    w->BodyPosBtn_Action(w->BodyPosBtn());
    PoseShotNameWindow* shot = PoseShotNameWindow::Instance();
    PreferWindow* prefs = PreferWindow::Instance();
    const struct {
        QWidget* control;
        const char* name;
    } rows[] = {
        {shot->ImageEF(), "Stamp text"},
        {shot->NameEF(), "File name"},
        {shot->ColorRT(), "Text color"},
        {PositionPaletteLink::Palette()->RoboNameEF(), "Robot name"},
        {PositionEditWindow::Instance()->NumEF(), "Value"},
        {prefs->PoseSaveFolderEF(), "Snapshot folder"},
    };
    QCoreApplication::processEvents(); // names settle once the windows are built
    for (const auto& row : rows) {
        ASSERT_TRUE(row.control) << row.name;
        EXPECT_EQ(ReaderName(row.control).toStdString(), row.name) << row.control->objectName().toStdString();
    }
    shot->hide();
    prefs->hide();
    PositionEditWindow::Instance()->close();
    Settle();
}

// True when the text holds Japanese script (kana, ideographs, full-width forms).
bool HasJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// In the English interface every control of every window, shown or hidden for now (the pause
// button waits hidden under the play button), is named and tagged in English.
TEST_F(AccessibleNamesTest, InTheEnglishInterfaceEveryControlIsNamedInEnglish)
{
    app->Launch({}); // the fixture's interface is the English one
    ActionWindow* w = OnlyWindow();
    w->BodyPosBtn_Action(w->BodyPosBtn());

    const auto expectEnglish = [](QWidget* window, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(window);
        QCoreApplication::processEvents(); // names settle once the window is built
        int controls = 0;
        const QList<QWidget*> all = window->findChildren<QWidget*>();
        for (QWidget* c : all) {
            if (c->window() != window || !IsControl(c))
                continue;
            ++controls;
            for (const QString& text : {ReaderName(c), c->accessibleName(), c->toolTip()})
                EXPECT_FALSE(HasJapanese(text)) << c->objectName().toStdString() << ": " << text.toStdString();
        }
        EXPECT_GT(controls, 0);
    };
    expectEnglish(w, "main window");
    EXPECT_FALSE(w->PausePB()->toolTip().isEmpty());
    EXPECT_EQ(ReaderName(w->PausePB()), w->PausePB()->toolTip());
    expectEnglish(PositionPaletteLink::Palette(), "body settings palette");
    for (const OtherWindow& window : OtherWindows()) {
        QPointer<QWidget> made = window.make();
        expectEnglish(made, window.what);
        if (window.owned)
            delete made.data();
        Settle();
    }
}

} // namespace
