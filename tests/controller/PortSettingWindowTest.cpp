// The port dialog on the offscreen platform: its layout and texts, the list of ports, OK storing
// the chosen port with its six preferences lines, Cancel keeping the stored one.
#include "controller/PortSettingWindow.h"
#include "controller/SerialPortList.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionPrefer.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The tests put a fixed list of two ports in place of the system's, open the dialog and look at
// what it leaves behind: its result, ZylAction::gPortInfo and the lines of ZylAction.prf.
// FixedPorts reaches the dialog through SerialPortList::Install, so a test changes what the dialog
// can see by editing ports before opening it. The window and gPortInfo both outlive a test body,
// and TearDown therefore removes the window, hands back the earlier list and clears the port, in
// that order.
class FixedPorts : public SerialPortList {
public:
    QList<SerialPortInfo> Ports() override { return ports; }
    QList<SerialPortInfo> ports;
};

class PortSettingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ports.ports = {SerialPortInfo(QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS0")),
                       SerialPortInfo(QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB0"))};
        // Install returns the list it replaces, which TearDown needs to put back.
        mOld = SerialPortList::Install(&ports);
        ZylAction::gPortInfo.reset();
    }
    void TearDown() override
    {
        // A window opened with Instance() stays until it is deleted; left alone, the next test
        // would get it with the old rows. It goes while the fixture's list is still installed.
        if (PortSettingWindow* w = PortSettingWindow::Existing())
            delete w;
        SerialPortList::Install(mOld);
        ZylAction::gPortInfo.reset();
    }

    QStringList PreferLines() const
    {
        // A file that cannot be opened gives an empty list, which is how the Cancel test sees that
        // nothing was saved. Blank lines are dropped, so an empty value would shift the positions
        // of the lines after it.
        QFile file(QDir(ZylAction::GetPreferFolder()).filePath(QStringLiteral("ZylAction.prf")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    testsupport::ScopedServices services;
    testsupport::TempSettings settings;
    FixedPorts ports;

private:
    // Not owned, only kept between SetUp and TearDown so that no pointer to the fixture's ports
    // stays installed once they are destroyed.
    SerialPortList* mOld = nullptr;
};

TEST_F(PortSettingWindowTest, LayoutAndTexts)
{
    PortSettingWindow* w = PortSettingWindow::Instance();
    EXPECT_EQ(services.sound.beeps, 1); // every opening beeps once
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Serial Setting..."));
    EXPECT_EQ(w->size(), QSize(360, 180));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    for (const platform::ControlSpec& row : PortSettingWindow::ControlsTable()) {
        // The name alone does not identify a control, so the row's index goes into the lookup too.
        // The assertion after it ends the test before a null control is used.
        QWidget* control = w->Controls().Find(row.name, row.index);
        ASSERT_NE(control, nullptr) << row.name.toStdString();
        EXPECT_EQ(control->geometry(), QRect(row.left, row.top, row.width, row.height)) << row.name.toStdString();
    }
    const auto label = [&](const char* name) { return qobject_cast<QLabel*>(w->Controls().Find(QString::fromLatin1(name))); };
    EXPECT_EQ(label("StaticText2")->text(), QStringLiteral("Please select the port where MR-C3024 is connected..."));
    EXPECT_EQ(label("StaticText1")->text(), QStringLiteral("Serial Port: "));
    EXPECT_EQ(w->PushButton1()->text(), QStringLiteral("OK"));
    EXPECT_EQ(w->PushButton2()->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(w->PushButton1()->isDefault()); // Return presses OK
    EXPECT_FALSE(w->PushButton2()->isDefault());
    // Texts fit their labels with the fonts Linux gives.
    for (const char* name : {"StaticText1", "StaticText2"}) {
        QLabel* l = label(name);
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << name;
    }
    // The speed controls are never seen.
    for (const char* name : {"StaticText3", "ComboBox1", "Slider1"})
        EXPECT_TRUE(w->Controls().Find(QString::fromLatin1(name))->isHidden()) << name;
}

TEST_F(PortSettingWindowTest, ListsThePortsInOrderWithTheFirstSelectedAlsoWhenAnotherIsHeld)
{
    // The held port is the second in the list, yet row 0 has to be selected: the dialog does not
    // preselect the port in use.
    ZylAction::gPortInfo = std::make_shared<SerialPortInfo>(QStringLiteral("ttyUSB0"), QString(), QString());
    PortSettingWindow* w = PortSettingWindow::Instance();
    ASSERT_EQ(w->PortPM()->count(), 2);
    EXPECT_EQ(w->PortPM()->itemText(0), QStringLiteral("ttyS0"));
    EXPECT_EQ(w->PortPM()->itemText(1), QStringLiteral("ttyUSB0"));
    EXPECT_EQ(w->PortPM()->currentIndex(), 0);
    EXPECT_TRUE(w->PushButton1()->isEnabled());
}

TEST_F(PortSettingWindowTest, OKStoresTheRowsPortAndWritesSixLines)
{
    PortSettingWindow* w = PortSettingWindow::Instance();
    w->PortPM()->setCurrentIndex(1);
    // The system's list changes while the dialog is open: the row keeps the port it showed.
    ports.ports.clear();
    // With the list already empty, an OK that searched the ports again would find nothing for row
    // 1.
    w->PushButton1()->click();
    ASSERT_NE(ZylAction::gPortInfo, nullptr);
    EXPECT_EQ(ZylAction::gPortInfo->mName, QStringLiteral("ttyUSB0"));
    EXPECT_EQ(ZylAction::gPortInfo->mInputDriverName, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(ZylAction::gPortInfo->mOutputDriverName, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const QStringList lines = PreferLines();
    // The file alternates names and values. With gUseMiniWin at index at, its value is at at + 1,
    // so the three port pairs fill at + 2 to at + 7.
    const qsizetype at = lines.indexOf(QStringLiteral("gUseMiniWin"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at + 2, 6),
              (QStringList{"gPortInfo.mName", "ttyUSB0", "gPortInfo.mInputDriverName", "/dev/ttyUSB0",
                           "gPortInfo.mOutputDriverName", "/dev/ttyUSB0"}));
}

TEST_F(PortSettingWindowTest, CancelKeepsTheStoredPort)
{
    auto held = std::make_shared<SerialPortInfo>(QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS0"));
    ZylAction::gPortInfo = held;
    PortSettingWindow* w = PortSettingWindow::Instance();
    w->PortPM()->setCurrentIndex(1);
    w->PushButton2()->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    // This compares shared pointers, so an equal copy of the port would fail: Cancel must leave
    // the very same object.
    EXPECT_EQ(ZylAction::gPortInfo, held);
    EXPECT_TRUE(PreferLines().isEmpty()); // nothing written
}

TEST_F(PortSettingWindowTest, OKIsDisabledWithoutAPort)
{
    // The list is emptied before the window is built, because the rows are filled at that moment.
    ports.ports.clear();
    PortSettingWindow* w = PortSettingWindow::Instance();
    EXPECT_EQ(w->PortPM()->count(), 0);
    EXPECT_FALSE(w->PushButton1()->isEnabled());
    // A disabled button ignores click(), so the handler is called directly: it has to cope with no
    // selected row by itself and store nothing.
    w->PushButton1_Action();
    EXPECT_EQ(ZylAction::gPortInfo, nullptr);
}

TEST_F(PortSettingWindowTest, ShowModalReturnsWhenClosedAndEachOpeningIsFresh)
{
    // ShowModal blocks until the dialog closes, so the click is queued beforehand and runs in the
    // dialog's own event loop, where Existing() already gives the window.
    QTimer::singleShot(0, [] {
        PortSettingWindow* w = PortSettingWindow::Existing();
        ASSERT_NE(w, nullptr);
        w->PortPM()->setCurrentIndex(0);
        w->PushButton1()->click();
    });
    PortSettingWindow::ShowModal();
    EXPECT_EQ(PortSettingWindow::Existing(), nullptr);
    ASSERT_NE(ZylAction::gPortInfo, nullptr);
    EXPECT_EQ(ZylAction::gPortInfo->mName, QStringLiteral("ttyS0"));

    ports.ports.append(SerialPortInfo(QStringLiteral("ttyACM0"), QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyACM0")));
    // ShowModal has removed its window, so this one is new and reads the list again: two ports
    // plus the appended one make three, and the second opening makes the second beep.
    PortSettingWindow* again = PortSettingWindow::Instance();
    EXPECT_EQ(again->PortPM()->count(), 3); // a port that appeared since is listed
    EXPECT_EQ(services.sound.beeps, 2);
}

} // namespace
