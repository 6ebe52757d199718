// The palette with the real main window: binding on activation, following the front window when
// its own closes, and closing with the last one.
#include "PaletteTestSupport.h"

#include "mainwindow/definition/ActionWindow.h"
#include "menus/ApplicationObject.h"
#include "menus/MenuBar1.h"
#include "menus/ZylRobo.h"
#include "palette/PositionPaletteLink.h"
#include "shared/ZylAction.h"
#include "support/TempSettings.h"
#include "widgets/MyActionFieldClass.h"

namespace {

// Runs the palette with real main windows: it binds to one, follows another when that is
// activated, returns to the front window when its own closes, and closes with the last.
// QuietApplication fills the application's place with empty overrides, so windows can open and
// close without any menu or file work. The fixture creates it before any window and destroys it
// after the windows are closed.
class QuietApplication : public ApplicationObject {
public:
    void OpenThisWindow(QWidget*) override {}
    void CloseThisWindow(QWidget*) override {}
    void ChangeTitleTishWindow(QWidget*) override {}
    void PushOpenRecent(const QString&) override {}
    void DoFileNew() override {}
    void DoFileOpen(const QString&) override {}
    QString ShortVersion() const override { return QStringLiteral("1.0.0"); }
};

class RealMainWindowTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        ZylRobo::ReleaseActiveWindows();
        mApp = std::make_unique<QuietApplication>();
    }
    void TearDown() override
    {
        // The pointers do not own the windows and turn null when one is destroyed, so those closed
        // by the test itself are skipped.
        for (ActionWindow* w : mOpened)
            if (w) {
                w->mPrevSave = w->MoveEF()->Text();
                w->close();
            }
        PaletteTest::TearDown();
        mApp.reset();
        MenuBar1::Release();
    }
    ActionWindow* NewActionWindow()
    {
        auto* w = new ActionWindow;
        w->SetFile(QString());
        mOpened.append(w);
        return w;
    }
    static void Close(ActionWindow* w)
    {
        w->mPrevSave = w->MoveEF()->Text(); // nothing to ask about
        w->close();
        // The palette looks for another window in a check that is queued at the close, so it has
        // to run before the binding is tested.
        Settle();
    }
    testsupport::TempSettings mSettings;
    std::unique_ptr<QuietApplication> mApp;
    QList<QPointer<ActionWindow>> mOpened;
};

TEST_F(RealMainWindowTest, ThePaletteFollowsTheActivatedWindowAndClosesWithTheLast)
{
    ActionWindow* first = NewActionWindow();
    ActionWindow* second = NewActionWindow();
    PaletteLink::Palette()->DoShow(first);
    PositionWindow* palette = Palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->mW.data(), first);
    EXPECT_EQ(palette->mRobo, first->TargetRobot());
    const QRect where = palette->geometry();

    second->Event_Activate();
    EXPECT_EQ(palette->mW.data(), second);
    EXPECT_EQ(palette->geometry(), where);

    // The front window must be set before the close, because the palette asks for it once its own
    // window is gone.
    ZylRobo::SetFrontWindow(first);
    Close(second); // the bound window: the palette takes the front one
    ASSERT_EQ(Palette(), palette);
    EXPECT_EQ(palette->mW.data(), first);

    Close(first);
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_TRUE(ZylAction::gPosWin.isNull());
}

} // namespace
