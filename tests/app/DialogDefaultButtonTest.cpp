// Every dialog with an OK: Return pressed in one of its fields presses OK, and OK alone (it is
// the dialog's only default button), as on every desktop.
#include "AppTestSupport.h"

#include "controller/PortSettingWindow.h"
#include "controller/SerialPortList.h"
#include "mainwindow/document/MovieSettingsDialog.h"
#include "preferences/PreferWindow.h"
#include "shared/ZylAction.h"
#include "snapshots/PoseShotNameWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>

using apptest::AppFixture;

namespace {

// A fixed pair of ports, so the port dialog lists the same two whatever the machine has. The last
// check of the test relies on ttyS0 being the first of them.
class TwoPorts : public SerialPortList {
public:
    QList<SerialPortInfo> Ports() override
    {
        return {SerialPortInfo(QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS0")),
                SerialPortInfo(QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB0"))};
    }
};

// The OK button of a dialog built without a layout table: the one whose caption reads OK.
QPushButton* ButtonCaptioned(QWidget* dialog, const QString& caption)
{
    // text() returns a copy, so taking out the mnemonic mark leaves the button as it is: "&OK" is
    // compared as "OK".
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == caption)
            return b;
    return nullptr;
}

class DialogDefaultButtonTest : public AppFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, torn down last. The port information
        // is emptied here, so what the test finds in it at the end was stored during the test.
        AppFixture::SetUp();
        mOldPorts = SerialPortList::Install(&mPorts);
        ZylAction::gPortInfo.reset();
    }
    void TearDown() override
    {
        // The dialog goes while the fake port list is still installed; deleting null does nothing
        // if it was never made.
        delete PortSettingWindow::Existing();
        SerialPortList::Install(mOldPorts);
        ZylAction::gPortInfo.reset();
        AppFixture::TearDown();
    }

    // Installed by address, so TearDown has to put the old list back before this member is
    // destroyed.
    TwoPorts mPorts;
    SerialPortList* mOldPorts = nullptr;
};

TEST_F(DialogDefaultButtonTest, ReturnInAFieldPressesTheDialogsOK)
{
    struct Dialog {
        const char* what;
        std::function<QWidget*()> make;
        // ok and field cast the widget without a check: they may only be given what make of the
        // same row returned.
        std::function<QPushButton*(QWidget*)> ok;
        std::function<QWidget*(QWidget*)> field; // where the focus stands when Return is pressed
        // True where make creates a new dialog that the loop must delete; false for those reached
        // through Instance().
        bool owned;
    };
    const std::vector<Dialog> dialogs = {
        {"port settings", [] { return PortSettingWindow::Instance(); },
         [](QWidget* d) { return static_cast<PortSettingWindow*>(d)->PushButton1(); },
         [](QWidget* d) { return static_cast<PortSettingWindow*>(d)->PortPM(); }, false},
        {"preferences",
         [] {
             PreferWindow* p = PreferWindow::Instance();
             p->LoadFields();
             return p;
         },
         [](QWidget* d) { return static_cast<PreferWindow*>(d)->OkBtn(); },
         [](QWidget* d) { return static_cast<PreferWindow*>(d)->AngleUnitEF(); }, false},
        {"pose shot name", [] { return PoseShotNameWindow::Instance(); },
         [](QWidget* d) { return static_cast<PoseShotNameWindow*>(d)->PushButton1(); },
         [](QWidget* d) { return static_cast<PoseShotNameWindow*>(d)->NameEF(); }, false},
        {"movie settings",
         [] { return new MovieSettingsDialog({QStringLiteral("libx264"), QStringLiteral("mjpeg")}); },
         [](QWidget* d) { return ButtonCaptioned(d, QStringLiteral("OK")); },
         [](QWidget* d) { return static_cast<MovieSettingsDialog*>(d)->EncoderBox(); }, true},
    };
    app->Launch({});
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.what);
        // Becomes null by itself if the dialog is destroyed while handling Return, so the hide and
        // delete below never touch a dead widget.
        QPointer<QWidget> shown = dialog.make();
        ASSERT_TRUE(shown);
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        QPushButton* ok = dialog.ok(shown);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(ok->isEnabled());
        // OK is the one default button.
        for (QPushButton* b : shown->findChildren<QPushButton*>())
            EXPECT_EQ(b->isDefault(), b == ok) << b->objectName().toStdString();
        int presses = 0;
        int others = 0;
        // OK and the other buttons are counted apart, so a Return that presses the wrong button,
        // or two at once, shows up.
        QObject::connect(ok, &QPushButton::clicked, [&presses] { ++presses; });
        for (QPushButton* b : shown->findChildren<QPushButton*>())
            if (b != ok)
                QObject::connect(b, &QPushButton::clicked, [&others] { ++others; });

        QWidget* field = dialog.field(shown);
        ASSERT_TRUE(field);
        field->setFocus();
        // The key is sent to the field, not to the button, so a counted press comes from how the
        // dialog handles Return.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(others, 0);
        if (shown)
            shown->hide();
        if (dialog.owned)
            delete shown.data();
        // Lets deferred deletes finish before the next dialog opens.
        Settle();
    }
    // The port dialog's OK stored the port it showed.
    ASSERT_TRUE(ZylAction::gPortInfo);
    EXPECT_EQ(ZylAction::gPortInfo->mName, QStringLiteral("ttyS0"));
}

} // namespace
