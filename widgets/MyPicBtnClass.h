#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {
class ControlTable;
}

// The picture button of the whole app: a canvas that paints itself from one source picture
// holding the face (left half) and its mask (right half). On opening it derives the hover,
// pressed and disabled faces and keeps all four ready; pointer feedback only shows ready faces.
//
// The owner gets two events: Open (while the button opens, before the faces exist) and Action
// (a press released inside an enabled button). Both are std::function members run inside a
// handler guard, and are also emitted as the signals opened() and action().
class MyPicBtnClass : public QWidget {
    Q_OBJECT
public:
    explicit MyPicBtnClass(QWidget* parent = nullptr);

    // The picture the window layout gives the button; Event_Open takes it over as BtnPic.
    void SetBackdrop(const QImage& picture) { mBackdrop = picture; }
    void SetBackdrop(const std::shared_ptr<const QImage>& picture);
    const QImage& Backdrop() const { return mBackdrop; }

    // Runs once: takes the backdrop, raises Open, builds the substitute picture when there is
    // still none, and derives the faces. A button that is shown without having been opened
    // opens then.
    void Event_Open();
    bool IsOpened() const { return mOpened; }

    // Stores the source and derives the four faces, then re-applies Value and the enabled state.
    // A null picture empties BtnPic, keeps the faces and raises NilObjectError.
    void SetPic(const QImage& source);
    void SetPic(const std::shared_ptr<const QImage>& source);

    void SetEnable(bool enabled);
    void SetValue(bool value);

    // The canvas events, as the framework delivered them (positions in button pixels).
    void Event_Paint(QPainter& painter);
    void Event_MouseEnter();
    void Event_MouseExit();
    bool Event_MouseDown(int x, int y);
    void Event_MouseUp(int x, int y);

    // The face on screen now: a face drawn directly (hover, held) until the next redraw, else mPic.
    const QImage& ShownFace() const { return mDirect ? *mDirect : mPic; }

    // Registers the layout kind "PictureButton". Properties: "picture" (QImage), "toggle",
    // "over", "value" (booleans).
    static void RegisterKind(platform::ControlTable& table);

    // Faces and state, named as the app names them.
    QImage mUp;
    QImage mOvr;
    QImage mDwn;
    bool Toggle = false;
    bool Over = false;
    bool Value = false;
    QImage mPic;
    QImage BtnPic;
    QImage mDis;

    std::function<void()> Action;
    std::function<void()> Open;

signals:
    void action();
    void opened();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Repaints the whole button with the current face; a directly drawn face is forgotten.
    void Redraw();
    // Shows a face at once without remembering it: the next redraw shows mPic again.
    void DrawDirectly(const QImage* face);
    void RaiseOpen();
    void RaiseAction();

    QImage mBackdrop;
    const QImage* mDirect = nullptr;
    bool mOpened = false;
};
