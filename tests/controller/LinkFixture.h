#pragma once
// What the link tests share: a board peer on a pseudo-terminal listed as the port "ttyZYL0", a
// recording stand-in for the active main window, fake services that record the message boxes
// with their explanations, temporary settings folders and short time-outs.

#include "controller/SerialPortList.h"
#include "controller/TransmitWindow.h"
#include "controller/CntlrInfoWindow.h"
#include "menus/ControllerSeam.h"
#include "menus/ZylRobo.h"
#include "shared/ZylAction.h"
#include "support/BoardPeer.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace linktest {

inline constexpr int kReplyTimeoutMs = 1000;
// One byte on the 9600-baud wire: the peer sends at this pace, as the board does.
inline constexpr int kWireByteUs = 1042;
inline constexpr int kQuietMs = 1200;

// "FA D7 00" -> the bytes.
inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QString HexOf(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Lets the event loop run until `done` or the time is up; true when done.
inline bool RunUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Lets the event loop run for a while.
inline void RunFor(int ms)
{
    RunUntil([] { return false; }, ms);
}

// Message boxes with their texts.
class RecordingMessages : public testsupport::FakeMessages {
public:
    Answer AskTitled(const QString& title, Icon icon, const QString& message, const QString& explanation,
                     const QString& action, const QString& cancel, const QString& alternate) override
    {
        icons.append(icon);
        explanations.append(explanation);
        return Ask(message, explanation, action, cancel, alternate);
    }
    QList<Icon> icons;
    QStringList explanations;
};

// The active main window as the link sees it: sliders, direction boxes, the pending job and
// DoFinishComm, all recorded.
class FakeMainWindow : public QWidget, public LinkWindowSide {
public:
    FakeMainWindow()
    {
        sliders.fill(100);
        boxes.fill(false);
    }
    void SetServoSlider(int32_t channel, int32_t value) override
    {
        sliderWrites.append({channel, value});
        sliders[static_cast<size_t>(channel)] = value;
        if (onSlider)
            onSlider(channel, value);
    }
    bool ServoBox(int32_t channel) const override { return boxes[static_cast<size_t>(channel)]; }
    void SetServoBox(int32_t channel, bool value) override
    {
        boxWrites.append(channel);
        boxes[static_cast<size_t>(channel)] = value;
    }
    QString CommMode() const override { return commMode; }
    void DoFinishComm() override
    {
        ++finishCalls;
        sliderWritesAtFinish = static_cast<int>(sliderWrites.size());
        commMode.clear();
    }

    std::array<int32_t, 24> sliders{};
    std::array<bool, 24> boxes{};
    QString commMode;
    QList<QPair<int32_t, int32_t>> sliderWrites;
    QList<int32_t> boxWrites;
    int finishCalls = 0;
    int sliderWritesAtFinish = -1;
    std::function<void(int32_t, int32_t)> onSlider;
};

class FakePortList : public SerialPortList {
public:
    QList<SerialPortInfo> Ports() override { return ports; }
    QList<SerialPortInfo> ports;
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.Ok()) << "no pseudo-terminal";
        // As with the real board: it gives up a frame cut short after our reply time-out, and
        // before the line's quiet time after it is over.
        peer.SetCutFrameMs(kReplyTimeoutMs + kQuietMs / 2);
        peer.SetPacingUs(kWireByteUs);
        mOldMessages = platform::Services::Install(&messages);
        TransmitWindow::SetReplyTimeoutMs(kReplyTimeoutMs);
        TransmitWindow::SetQuietMs(kQuietMs);
        // Read results wait as long as behind a USB adapter (a byte every 1-16 ms), whatever the
        // load of the machine does to the peer's pace.
        TransmitWindow::SetAdapterBurstMs(16);
        TransmitWindow::SetPortChooser([this] {
            ++chooserCalls;
            if (chooser)
                chooser();
        });
        portList.ports = {SerialPortInfo(QStringLiteral("ttyZYL0"), peer.SlavePath(), peer.SlavePath())};
        mOldList = SerialPortList::Install(&portList);
        ZylAction::gPortInfo = std::make_shared<SerialPortInfo>(QStringLiteral("ttyZYL0"), QString(), QString());
        window = std::make_unique<FakeMainWindow>();
        winID = ZylRobo::AddActiveWindow(window.get());
    }

    void TearDown() override
    {
        if (TransmitWindow* w = TransmitWindow::Existing())
            delete w;
        if (CntlrInfoWindow* w = CntlrInfoWindow::Existing())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZylRobo::ReleaseActiveWindows();
        window.reset();
        ZylAction::gPortInfo.reset();
        SerialPortList::Install(mOldList);
        TransmitWindow::SetPortChooser(nullptr);
        TransmitWindow::SetReplyTimeoutMs(1000);
        TransmitWindow::SetQuietMs(2000);
        TransmitWindow::SetAdapterBurstMs(-1);
        platform::Services::Install(mOldMessages);
    }

    TransmitWindow* Link() { return TransmitWindow::Instance(); }

    // Waits until the link has nothing under way.
    bool WaitIdle(int ms = 5000)
    {
        return RunUntil([] {
            TransmitWindow* w = TransmitWindow::Existing();
            return !w || !w->Busy();
        }, ms);
    }

    // Waits until an exchange started without a task has ended.
    bool WaitFinish(int ms = 5000)
    {
        return RunUntil([] {
            TransmitWindow* w = TransmitWindow::Existing();
            return !w || w->mMcpFinish || !w->ExchangeRunning();
        }, ms);
    }

    // Removes the main window from the list of open windows, as closing it does.
    void CloseMainWindow()
    {
        for (qsizetype i = ZylRobo::gActiveWindow.size() - 1; i >= 1; --i)
            if (ZylRobo::gActiveWindow.at(i) == window.get())
                ZylRobo::gActiveWindow.removeAt(i);
    }

    testsupport::BoardPeer peer;
    testsupport::TempSettings settings;
    testsupport::FakeSound sound;
    RecordingMessages messages;
    FakePortList portList;
    std::unique_ptr<FakeMainWindow> window;
    int32_t winID = 0;
    int chooserCalls = 0;
    std::function<void()> chooser;

private:
    platform::MessageService* mOldMessages = nullptr;
    SerialPortList* mOldList = nullptr;

public:
    // Installed by the fixture's constructor so that sound is recorded from the start.
    struct SoundScope {
        explicit SoundScope(testsupport::FakeSound* s) : old(platform::Services::Install(s)) {}
        ~SoundScope() { platform::Services::Install(old); }
        platform::SoundService* old;
    } soundScope{&sound};
};

} // namespace linktest
