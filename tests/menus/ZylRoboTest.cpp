/*
 * Checks the list of open main windows that ZylRobo keeps for the whole program. Element 0 is an
 * extra slot for the front window and the open windows follow it, so the list never gets shorter
 * than one. A host enters the list when constructed and leaves it when destroyed, so the tests
 * steer the list through the lifetimes of their hosts.
 */
#include "menus/MainWindowHost.h"
#include "menus/ZylRobo.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Host : public QWidget, public MainWindowHost {
public:
    Host() { mWinID = ZylRobo::AddActiveWindow(this); }
    ~Host() override { ZylRobo::RemoveActiveWindow(mWinID); }
    QWidget* Window() override { return this; }
    int32_t WinID() const override { return mWinID; }
    QString DocumentPath() const override { return {}; }
    void SetFile(const QString&) override {}
    void ApplyPreferenceChanges(bool, bool) override {}
    int32_t mWinID = 0;
};

// The list is static and outlives a test, so it is emptied on both sides.
class ZylRoboTest : public ::testing::Test {
protected:
    void SetUp() override { ZylRobo::ReleaseActiveWindows(); }
    void TearDown() override { ZylRobo::ReleaseActiveWindows(); }
};

TEST_F(ZylRoboTest, StartsWithOneEmptyElementZero)
{
    ASSERT_EQ(ZylRobo::gActiveWindow.size(), 1);
    EXPECT_TRUE(ZylRobo::gActiveWindow[0].isNull());
    EXPECT_TRUE(ZylRobo::OpenMainWindows().isEmpty());
    EXPECT_EQ(ZylRobo::FrontMainWindow(), nullptr);
}

TEST_F(ZylRoboTest, WindowsAreNumberedAndANumberIsNeverReused)
{
    auto first = std::make_unique<Host>();
    auto second = std::make_unique<Host>();
    // Numbers are compared relative to the first one, as the counter may already have moved on in
    // earlier tests.
    const int32_t one = first->WinID();
    EXPECT_EQ(second->WinID(), one + 1);
    EXPECT_EQ(ZylRobo::gActiveWindow[0], second.get()); // the newest is element 0

    second.reset();
    auto third = std::make_unique<Host>();
    EXPECT_EQ(third->WinID(), one + 2);
    ASSERT_EQ(ZylRobo::OpenMainWindows().size(), 2);
    EXPECT_EQ(ZylRobo::OpenMainWindows()[0], first.get());
    EXPECT_EQ(ZylRobo::OpenMainWindows()[1], third.get());
}

TEST_F(ZylRoboTest, ElementZeroOutlivesItsWindowWithoutDangling)
{
    auto a = std::make_unique<Host>();
    auto b = std::make_unique<Host>();
    // The newer b would otherwise be in front, so a is put there explicitly before it is
    // destroyed.
    ZylRobo::SetFrontWindow(a.get());
    EXPECT_EQ(ZylRobo::FrontMainWindow(), a.get());
    a.reset();
    EXPECT_EQ(ZylRobo::gActiveWindow.size(), 2); // element 0 stays
    EXPECT_TRUE(ZylRobo::gActiveWindow[0].isNull());
    EXPECT_EQ(ZylRobo::FrontMainWindow(), nullptr);
}

// The number is padded to two digits but never cut: 1 gives "01", 100 stays "100".
TEST_F(ZylRoboTest, UntitledTitles)
{
    qputenv("ZYL_LANGUAGE", "en");
    EXPECT_EQ(ZylRobo::UntitledTitle(1), "Zyl Action Simulator 01");
    EXPECT_EQ(ZylRobo::UntitledTitle(12), "Zyl Action Simulator 12");
    EXPECT_EQ(ZylRobo::UntitledTitle(100), "Zyl Action Simulator 100");
    qunsetenv("ZYL_LANGUAGE");
}

} // namespace
