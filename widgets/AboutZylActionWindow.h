#pragma once
#include "widgets/AboutArtwork.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QDialog>
#include <QList>

class PictureCanvas;
class QLabel;

// The About box: the program's picture and logo drawn through their masks, the version, the
// maker's notice with web and mail address, and the credits. A press on the box (or its close box)
// closes it; no key does. It is built on demand and destroys itself when it closes.
class AboutZylActionWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutZylActionWindow(AboutArtwork artwork = AboutArtwork::FromCatalogue(), QWidget* parent = nullptr);

    // The open box made by this accessor, or a new one.
    static AboutZylActionWindow* Instance();

    // The About command's modal showing: returns when the box has closed (and is gone).
    void ShowModal();

    // The controls, in creation order.
    static const QList<platform::ControlSpec>& ControlLayout();

    QLabel* StaticText2() const;
    QLabel* StaticText3() const;
    QLabel* StaticText4() const;
    QLabel* StaticText5() const;
    PictureCanvas* Canvas1() const;
    PictureCanvas* Canvas2() const;

    void StaticText5_Open(QLabel& label);
    void Canvas1_Paint(PictureCanvas& canvas, QPainter& g);
    void Canvas2_Paint(PictureCanvas& canvas, QPainter& g);
    // Any press that reaches the box closes it; the position is not used.
    bool Event_MouseDown(int x, int y);

    bool IsClosed() const { return mClosed; }

public slots:
    void done(int result) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    AboutArtwork mArtwork;
    platform::ControlTable mTable;
    platform::ControlRegistry mControls;
    bool mClosed = false;
};
