#pragma once
#include "widgets/AboutArtwork.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QDialog>
#include <QList>
#include <functional>

class PictureCanvas;
class QLabel;
namespace platform {
class Timer;
}

// The splash window: a plain box on a pale background with the program's picture and logo drawn
// through their masks, the version, the credits and the maker's notice and addresses. Its timer,
// started when the box is built, closes it after 3,000 ms; nothing else closes it (no click, no
// key, no close request). It destroys itself when it closes.
class WelcomeWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShowMs = 3000;

    explicit WelcomeWindow(AboutArtwork artwork = AboutArtwork::FromCatalogue(), QWidget* parent = nullptr);

    // The open splash made by this accessor, or a new one (whose timer starts now).
    static WelcomeWindow* Instance();

    // The application's first document event: unless `appStart` is already set, shows the splash
    // modally until its timer closes it and then sets `appStart`. `runModal` shows it; by default
    // that is the modal event loop (exec), tests pass one that does not block.
    static void ShowAtFirstDocument(bool& appStart, const std::function<void(WelcomeWindow&)>& runModal = {});

    // The controls, in creation order (the timer is made after them).
    static const QList<platform::ControlSpec>& ControlLayout();

    PictureCanvas* Canvas1() const;
    QLabel* StaticText3() const;
    QLabel* StaticText2() const;
    QLabel* StaticText1() const;
    PictureCanvas* Canvas2() const;
    platform::Timer* Timer1() const { return mTimer1; }
    QLabel* StaticText5() const;

    void Canvas1_Paint(PictureCanvas& canvas, QPainter& g);
    void Canvas2_Paint(PictureCanvas& canvas, QPainter& g);
    void Timer1_Action();
    void StaticText5_Open(QLabel& label);

    bool IsClosed() const { return mClosed; }

public slots:
    // Only the timer ends the splash; every other close or reject is refused.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    AboutArtwork mArtwork;
    platform::ControlTable mTable;
    platform::ControlRegistry mControls;
    platform::Timer* mTimer1 = nullptr;
    bool mClosingByTimer = false;
    bool mClosed = false;
};
