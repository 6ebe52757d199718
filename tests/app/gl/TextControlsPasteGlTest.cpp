// Every editable text control of every window, on X11 (under xvfb-run) with the real X
// clipboard: the paste keys (Ctrl+V, Shift+Insert) and the middle click, sent through the window
// system, with nothing on the clipboard and the selection (no program owns them, as after a
// login) keep the app alive and paste nothing; with text there, they paste the text. Every
// single-line field of every window holds one line of what it means: a 5 MB paste or drop keeps
// no more than the field's fitting length, Undo takes a paste back, no line break is kept, and a
// number field refuses letters.
#include "AppTestSupport.h"

#include "controller/CntlrInfoWindow.h"
#include "controller/PortSettingWindow.h"
#include "controller/TransmitWindow.h"
#include "mainwindow/document/MovieSettingsDialog.h"
#include "palette/PositionEditWindow.h"
#include "palette/PositionPaletteLink.h"
#include "palette/PositionWindow.h"
#include "platform/ControlTable.h"
#include "platform/SingleLineValidator.h"
#include "preferences/PreferWindow.h"
#include "simulation/window/ConflictWindow.h"
#include "snapshots/PoseShotNameWindow.h"
#include "widgets/PasteGestures.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <vector>

using apptest::AppFixture;
using pastetest::RealClipboard;

namespace {

// One editable text control: where keys go, where the middle click goes, its text.
struct TextControl {
    QString name;
    QWidget* keys;
    QWidget* mouse;
    std::function<QString()> text;
    std::function<void(const QString&)> setText;
};

std::vector<TextControl> EditableTextControls(QWidget* window)
{
    std::vector<TextControl> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        TextControl c;
        c.name = w->objectName().isEmpty() ? w->parentWidget()->objectName() : w->objectName();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w); plain && !plain->isReadOnly()) {
            c = {c.name, plain, plain->viewport(), [plain] { return plain->toPlainText(); },
                 [plain](const QString& t) { plain->setPlainText(t); }};
        } else if (auto* rich = qobject_cast<QTextEdit*>(w); rich && !rich->isReadOnly()) {
            c = {c.name, rich, rich->viewport(), [rich] { return rich->toPlainText(); },
                 [rich](const QString& t) { rich->setPlainText(t); }};
        } else if (auto* line = qobject_cast<QLineEdit*>(w); line && !line->isReadOnly()) {
            c = {c.name, line, line, [line] { return line->text(); }, [line](const QString& t) { line->setText(t); }};
        } else {
            continue;
        }
        // Only what a user can reach: the middle click lands on the control itself.
        const QPoint at = c.mouse->mapTo(window, QPoint(4, 4));
        if (window->rect().contains(at) && window->childAt(at) == c.mouse)
            found.push_back(c);
    }
    return found;
}

enum class Gesture { CtrlV, ShiftInsert, MiddleClick };

void Send(const TextControl& c, Gesture g)
{
    switch (g) {
    case Gesture::CtrlV: QTest::keyClick(c.keys, Qt::Key_V, Qt::ControlModifier); break;
    case Gesture::ShiftInsert: QTest::keyClick(c.keys, Qt::Key_Insert, Qt::ShiftModifier); break;
    case Gesture::MiddleClick: QTest::mouseClick(c.mouse, Qt::MiddleButton, {}, QPoint(4, 4)); break;
    }
}

const char* NameOf(Gesture g)
{
    switch (g) {
    case Gesture::CtrlV: return "Ctrl+V";
    case Gesture::ShiftInsert: return "Shift+Insert";
    default: return "middle click";
    }
}

// A drop of text from outside the app onto `target` at `to`: the enter, move and drop events as
// Qt's drag delivers them to the widget under the pointer, through the application (so through
// TextEntryGuard's filter), offering a copy and a move as a text editor's drag does. (Qt's own
// drag, driven by the test's synthetic mouse, crashes inside its xcb code on a second drag into
// a line edit; one real drag into a field is EditorDragGlTest's.)
void DropText(const QString& text, QWidget* target, QPoint to)
{
    QMimeData data;
    data.setText(text);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(to, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return;
    QDragMoveEvent move(to, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return;
    QDropEvent drop(QPointF(to), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The dialogs and the other windows a main window opens.
struct AppWindow {
    const char* what;
    std::function<QWidget*()> make;
    bool owned; // made for the test (the others are the app's single instances)
    const char* oneOfItsControls;
    int pages = 1; // a dialog of pages chosen from a list: each page in turn
};

std::vector<AppWindow> Dialogs()
{
    return {
        {"pose shot name", [] { return PoseShotNameWindow::Instance(); }, false, "CodeEF"},
        {"preferences", [] {
             PreferWindow* p = PreferWindow::Instance();
             p->LoadFields();
             return p;
         }, false, "AngleUnitEF", PreferWindow::kPageCount},
        {"port settings", [] { return PortSettingWindow::Instance(); }, false, nullptr},
        {"controller information", [] { return CntlrInfoWindow::Instance(); }, false, nullptr},
        {"transmit", [] { return TransmitWindow::Instance(); }, false, nullptr},
        {"conflicts", [] { return ConflictWindow::Instance(); }, false, nullptr},
        {"position editor", [] { return PositionEditWindow::Instance(); }, false, "NumEF"},
        {"movie settings", [] { return new MovieSettingsDialog({QStringLiteral("libx264"), QStringLiteral("mjpeg")}); },
         true, nullptr},
    };
}

class TextControlsPasteGlTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PositionPaletteLink::InstallDefault();
    }
    void TearDown() override
    {
        RealClipboard::Empty();
        AppFixture::TearDown();
    }

    // Walks the window's text controls: with the clipboard and the selection empty, then with
    // a number on them (digits, which every field takes). Returns the names of the controls.
    QStringList WalkTextControls(QWidget* window, const char* what)
    {
        SCOPED_TRACE(what);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QStringList names;
        const Gesture gestures[] = {Gesture::CtrlV, Gesture::ShiftInsert, Gesture::MiddleClick};
        for (const TextControl& c : EditableTextControls(window)) {
            names.append(c.name);
            SCOPED_TRACE(c.name.toStdString());
            const QString before = c.text();
            for (Gesture g : gestures) {
                SCOPED_TRACE(NameOf(g));
                RealClipboard::Empty();
                Send(c, g);
                EXPECT_EQ(c.text().toStdString(), before.toStdString()) << "something was pasted";
            }
            for (Gesture g : gestures) {
                SCOPED_TRACE(NameOf(g));
                c.setText(before);
                QGuiApplication::clipboard()->setText(QStringLiteral("47"),
                                                      g == Gesture::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard);
                Send(c, g);
                EXPECT_TRUE(c.text().contains(QStringLiteral("47"))) << "nothing was pasted: " << c.text().toStdString();
                RealClipboard::Empty();
            }
            c.setText(before);
        }
        return names;
    }

    // Walks the window's single-line fields (line edits, combo-box fields) with the real X
    // clipboard and real drags: a paste and a drop of 5 MB keep no more than the field's length,
    // which fits what it holds (what a repaint lays out and an Undo restores, so the app answers
    // at once); Undo takes the paste back; no line break is kept, pasted or dropped; a number
    // field refuses letters, typed or pasted. Returns the names of the fields and, in *numbers,
    // those of the number fields.
    QStringList WalkSingleLineFields(QWidget* window, const char* what, QStringList* numbers)
    {
        SCOPED_TRACE(what);
        window->show();
        window->raise();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QStringList names;
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString huge(5 << 20, QLatin1Char('7'));
        for (const TextControl& c : EditableTextControls(window)) {
            auto* line = qobject_cast<QLineEdit*>(c.keys);
            if (!line)
                continue;
            names.append(c.name);
            SCOPED_TRACE(c.name.toStdString());
            const auto* rule = qobject_cast<const platform::SingleLineValidator*>(line->validator());
            const bool number = rule && rule->Kind() != platform::SingleLineValidator::Number::None;
            if (number)
                numbers->append(c.name);
            const int fits = number ? platform::ControlTable::kNumberLength : platform::ControlTable::kLongestLine;
            const QString before = c.text();
            if (line->maxLength() > fits) { // a paste of 5 MB would keep the app busy for minutes
                ADD_FAILURE() << "a field of " << line->maxLength() << " characters";
                continue;
            }

            line->setFocus(); // where the paste and Undo keys go, as after a click
            // A user's keys arrive where the focus is: the field, or the combo box it belongs to,
            // which hands them on to its field.
            QWidget* keys = line->focusProxy() ? line->focusProxy() : line;
            c.setText(QString());
            clipboard->setText(huge);
            QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(c.text().size(), line->maxLength()) << "the paste of 5 MB";
            // Undo takes the paste back, unless the field's own handler replaced the text (the
            // position editor writes a number of more than three decimals rounded).
            const bool asPasted = c.text() == huge.left(line->maxLength());
            QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
            if (asPasted)
                EXPECT_EQ(c.text().toStdString(), "") << "Undo";

            DropText(huge, line, QPoint(4, 4));
            EXPECT_EQ(c.text().size(), line->maxLength()) << "the drop of 5 MB";

            // Line breaks, pasted (the keys, the middle click) and dropped.
            const struct {
                const char* how;
                std::function<void(const QString&)> give;
            } gives[] = {
                {"Ctrl+V", [&](const QString& t) {
                     clipboard->setText(t);
                     QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
                 }},
                {"middle click", [&](const QString& t) {
                     clipboard->setText(t, QClipboard::Selection);
                     // Sent as the desktop delivers it (QTest's click would leave its own record
                     // of the buttons, which the drags after it go by).
                     const QPointF at(4, 4);
                     QMouseEvent press(QEvent::MouseButtonPress, at, line->mapToGlobal(at), Qt::MiddleButton,
                                       Qt::MiddleButton, Qt::NoModifier);
                     QApplication::sendEvent(line, &press);
                     QMouseEvent release(QEvent::MouseButtonRelease, at, line->mapToGlobal(at), Qt::MiddleButton,
                                         Qt::NoButton, Qt::NoModifier);
                     QApplication::sendEvent(line, &release);
                 }},
                {"drop", [&](const QString& t) {
                     DropText(t, line, QPoint(4, 4));
                 }},
            };
            for (const auto& give : gives) {
                SCOPED_TRACE(give.how);
                c.setText(QString());
                give.give(QStringLiteral("12\r\n34\n"));
                EXPECT_FALSE(c.text().contains(QLatin1Char('\r')) || c.text().contains(QLatin1Char('\n')))
                    << "a line break kept";
                if (!number) {
                    EXPECT_EQ(c.text().toStdString(), "12 34");
                    if (give.how == std::string("Ctrl+V")) { // one edit, which Undo takes back
                        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
                        EXPECT_EQ(c.text().toStdString(), "") << "Undo";
                    }
                }
                c.setText(QString());
                give.give(QStringLiteral("56\r")); // a line dragged with its line end
                EXPECT_EQ(c.text().toStdString(), "56");
                if (number) {
                    give.give(QStringLiteral("WAIT 1"));
                    EXPECT_EQ(c.text().toStdString(), "56") << "letters taken";
                }
            }
            if (number) {
                QTest::keyClicks(keys, QStringLiteral("abc"));
                EXPECT_EQ(c.text().toStdString(), "56") << "letters typed";
            }
            RealClipboard::Empty();
            c.setText(before);
        }
        return names;
    }

    RealClipboard real;
};

TEST_F(TextControlsPasteGlTest, EveryTextControlOfTheMainWindowAndThePalette)
{
    app->Launch({});
    ActionWindow* w = OnlyWindow();
    const QStringList main = WalkTextControls(w, "main window");
    EXPECT_TRUE(main.contains(QStringLiteral("MoveEF"))) << main.join(", ").toStdString();
    EXPECT_TRUE(main.contains(QStringLiteral("WriteDelayCB"))) << main.join(", ").toStdString();

    w->BodyPosBtn_Action(w->BodyPosBtn());
    const QStringList palette = WalkTextControls(PositionPaletteLink::Palette(), "body settings palette");
    EXPECT_TRUE(palette.contains(QStringLiteral("RoboNameEF"))) << palette.join(", ").toStdString();
}

TEST_F(TextControlsPasteGlTest, EveryTextControlOfTheDialogs)
{
    app->Launch({});
    const std::vector<AppWindow> windows = Dialogs();
    for (const AppWindow& window : windows) {
        QPointer<QWidget> shown = window.make();
        ASSERT_TRUE(shown) << window.what;
        QStringList names;
        for (int page = 0; page < window.pages; ++page) {
            if (window.pages > 1)
                shown->findChild<QListWidget*>(QStringLiteral("SelLb"))->setCurrentRow(page);
            names += WalkTextControls(shown, window.what);
        }
        if (window.oneOfItsControls)
            EXPECT_TRUE(names.contains(QLatin1String(window.oneOfItsControls)))
                << window.what << ": " << names.join(", ").toStdString();
        if (shown)
            shown->hide();
        if (window.owned)
            delete shown.data();
        Settle();
    }
}

// Every single-line field of every window: see WalkSingleLineFields. The number fields are
// those whose text is a number.
TEST_F(TextControlsPasteGlTest, EverySingleLineFieldHoldsOneLineOfWhatItMeans)
{
    app->Launch({});
    ActionWindow* w = OnlyWindow();
    QStringList numbers;
    QStringList fields = WalkSingleLineFields(w, "main window", &numbers);
    w->BodyPosBtn_Action(w->BodyPosBtn());
    fields += WalkSingleLineFields(PositionPaletteLink::Palette(), "body settings palette", &numbers);
    PositionPaletteLink::Palette()->hide();
    w->hide();
    for (const AppWindow& window : Dialogs()) {
        QPointer<QWidget> shown = window.make();
        ASSERT_TRUE(shown) << window.what;
        for (int page = 0; page < window.pages; ++page) {
            if (window.pages > 1)
                shown->findChild<QListWidget*>(QStringLiteral("SelLb"))->setCurrentRow(page);
            fields += WalkSingleLineFields(shown, window.what, &numbers);
        }
        if (shown)
            shown->hide();
        if (window.owned)
            delete shown.data();
        Settle();
    }
    for (const char* name : {"RoboNameEF", "NumEF", "ImageEF", "NameEF", "cef", "AngleUnitEF", "ScaleEF(2)"})
        EXPECT_TRUE(fields.contains(QLatin1String(name))) << name << " not reached: " << fields.join(", ").toStdString();
    numbers.sort();
    EXPECT_EQ(numbers.join(", ").toStdString(),
              "AngleUnitEF, HighSpeedEF, NumEF, ScaleEF(0), ScaleEF(1), ScaleEF(2), WriteDelayCB");
}

} // namespace
