#include "platform/FramesOnScreen.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

const char* const kCorrectorName = "zylFrameCorrector";

// The frame of the last window seen framed: the estimate for a window not yet framed.
QMargins& KnownFrame()
{
    static QMargins frame;
    return frame;
}

// Whether frames come from a window manager after the window is shown (X11); elsewhere a
// window's frame is what it reads at once.
bool FramesComeLater()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QMargins MarginsOf(const QWidget* w)
{
    const QRect frame = w->frameGeometry();
    const QRect content = w->geometry();
    return QMargins(content.left() - frame.left(), content.top() - frame.top(), frame.right() - content.right(),
                    frame.bottom() - content.bottom());
}

// Whether the window system has put the window on the screen with its frame around it, as far
// as the window knows (a frameless window has none to wait for).
bool Framed(const QWidget* w)
{
    if (!FramesComeLater())
        return true;
    const QWindow* window = w->windowHandle();
    if (!window || !window->isExposed())
        return false;
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return true;
    // A frame surrounds its content: on a busy machine the window can first report a frame that
    // does not (a frame of one pixel, from before the window manager's extents came), which is
    // no frame yet.
    const QRect frame = w->frameGeometry();
    const QRect content = w->geometry();
    return frame != content && frame.contains(content);
}

// The frame to place with: the window's own when known, else the estimate.
QMargins FrameFor(const QWidget* w)
{
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return QMargins();
    if (Framed(w)) {
        const QMargins own = MarginsOf(w);
        if (!own.isNull())
            KnownFrame() = own;
        return own;
    }
    return KnownFrame();
}

// Moves w's content to the chosen place, whole in the monitor of owner (a window's move places
// its frame, as far as the frame is known, so the move is by the content's offset).
void MoveTo(QWidget* w, const QWidget* owner, const FramesOnScreen::Places& places)
{
    const QMargins frame = FrameFor(w);
    const QRect area = FramesOnScreen::AreaOf(owner);
    const QList<QRect> areas = area.isEmpty() ? QList<QRect>() : QList<QRect>{area};
    const QPoint target = FramesOnScreen::Choose(places(frame), w->size(), frame, areas);
    const QPoint content = w->geometry().topLeft();
    if (target != content)
        w->move(w->pos() + (target - content));
}

// The delays after the show at which a window whose frame is not yet known is looked at again
// (its frame extents arrive on their own); at the last one it is placed with what is known, and
// corrected once more if its frame still comes (a window manager held up on a busy machine).
const int kLookAgainMs[] = {25, 50, 100, 200, 400, 800, 1600};

// Watches one window from its placing until its frame is known, corrects its place once, and
// ends itself.
class Corrector : public QObject {
public:
    Corrector(QWidget* w, const QWidget* owner, FramesOnScreen::Places places)
        : QObject(w), mW(w), mOwner(owner), mPlaces(std::move(places))
    {
        setObjectName(QLatin1String(kCorrectorName));
        w->installEventFilter(this);
        if (w->isVisible())
            LookAgain(0);
    }

    void SetPlaces(const QWidget* owner, FramesOnScreen::Places places)
    {
        mOwner = owner;
        mPlaces = std::move(places);
    }
    // Whether the timed looks are over (the window may still wait for a late frame).
    bool Done() const { return mDone || mLate; }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (target != mW)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!mLooking)
                LookAgain(0);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            Look(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Look(bool last)
    {
        if (mDone || !mW || !mW->isVisible())
            return;
        const bool framed = Framed(mW);
        if (!framed && !(last && !mLate))
            return;
        if (!framed) {
            // The last timed look with no frame yet: placed with what is known, and once more
            // when the frame comes.
            mLate = true;
            MoveTo(mW, mOwner, mPlaces);
            return;
        }
        mDone = true; // before the move, whose own events come back here
        setObjectName(QString()); // a later placing gets a corrector of its own
        MoveTo(mW, mOwner, mPlaces);
        mW->removeEventFilter(this);
        deleteLater();
    }

    void LookAgain(size_t step)
    {
        mLooking = true;
        Look(step >= std::size(kLookAgainMs));
        if (mDone || step >= std::size(kLookAgainMs))
            return;
        QPointer<Corrector> self(this);
        QTimer::singleShot(kLookAgainMs[step], this, [self, step] {
            if (self)
                self->LookAgain(step + 1);
        });
    }

    QPointer<QWidget> mW;
    QPointer<const QWidget> mOwner; // gone: the monitor under the pointer
    FramesOnScreen::Places mPlaces;
    bool mDone = false;
    bool mLate = false; // the timed looks are over, the frame not yet known
    bool mLooking = false;
};

Corrector* CorrectorOf(const QWidget* w)
{
    return w ? w->findChild<Corrector*>(QLatin1String(kCorrectorName), Qt::FindDirectChildrenOnly) : nullptr;
}

std::function<QList<QRect>()>& AreasSource()
{
    static std::function<QList<QRect>()> source;
    return source;
}

} // namespace

void FramesOnScreen::SetAreasSource(std::function<QList<QRect>()> source)
{
    AreasSource() = std::move(source);
}

QList<QRect> FramesOnScreen::AvailableAreas()
{
    if (AreasSource())
        return AreasSource()();
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        if (!screen->availableGeometry().isEmpty())
            areas.append(screen->availableGeometry());
    return areas;
}

QRect FramesOnScreen::AreaFor(const QRect& frame, const QList<QRect>& areas)
{
    QRect best;
    qint64 bestOverlap = -1;
    qint64 bestDistance = 0;
    for (const QRect& area : areas) {
        const QRect common = area.intersected(frame);
        const qint64 overlap = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        const QPoint d = area.center() - frame.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (overlap > bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
            best = area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return best;
}

QRect FramesOnScreen::AreaOf(const QWidget* owner)
{
    if (owner) {
        const QRect area = AreaFor(owner->frameGeometry(), AvailableAreas());
        if (!area.isEmpty())
            return area;
    }
    return AreaFor(QRect(QCursor::pos(), QSize(1, 1)), AvailableAreas());
}

QPoint FramesOnScreen::Choose(const QList<QPoint>& places, const QSize& content, const QMargins& frame,
                              const QList<QRect>& areas)
{
    if (places.isEmpty())
        return QPoint();
    if (areas.isEmpty())
        return places.first();
    QRegion all;
    for (const QRect& area : areas)
        all += area;
    // No side of a frame is narrower than nothing.
    const QMargins sides(std::max(frame.left(), 0), std::max(frame.top(), 0), std::max(frame.right(), 0),
                         std::max(frame.bottom(), 0));
    const QSize size = content.grownBy(sides);
    const QPoint offset(sides.left(), sides.top());
    for (const QPoint& place : places) {
        const QRect rect(place - offset, size);
        if (QRegion(rect).subtracted(all).isEmpty())
            return place;
    }
    const QRect rect(places.first() - offset, size);
    const QRect area = AreaFor(rect, areas);
    // The left and top edges win when the frame is larger than the area.
    const int x = std::max(area.left(), std::min(rect.left(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - size.height()));
    return QPoint(x, y) + offset;
}

void FramesOnScreen::Place(QWidget* w, const QWidget* owner, const Places& places)
{
    if (!w || !w->isWindow() || !places)
        return;
    // A window shown but not yet framed is being placed by the window manager: a move asked now
    // could land before or after that placing, so it waits for the frame. A window not shown yet
    // takes its place with it when it is shown.
    const bool beingPlaced = FramesComeLater() && w->isVisible() && !Framed(w);
    if (!beingPlaced)
        MoveTo(w, owner, places);
    if (Framed(w) && w->isVisible()) {
        if (Corrector* pending = CorrectorOf(w))
            pending->deleteLater();
        return;
    }
    if (!FramesComeLater())
        return;
    Corrector* pending = CorrectorOf(w);
    if (pending && !pending->Done()) {
        pending->SetPlaces(owner, places);
        return;
    }
    if (pending)
        delete pending; // one waiting for a late frame: this placing replaces it
    new Corrector(w, owner, places); // a child of w: ends with it at the latest
}

void FramesOnScreen::Place(QWidget* w, const QWidget* owner, QPoint content)
{
    Place(w, owner, [content](const QMargins&) { return QList<QPoint>{content}; });
}

void FramesOnScreen::PlaceCentredOver(QWidget* w, const QWidget* owner)
{
    if (!w)
        return;
    const QRect over = owner ? owner->frameGeometry() : AreaOf(nullptr);
    const QSize size = w->size();
    Place(w, owner, [over, size](const QMargins& frame) {
        const QSize framed = size.grownBy(frame);
        const QPoint frameLeftTop = over.center() - QPoint(framed.width() / 2, framed.height() / 2);
        return QList<QPoint>{frameLeftTop + QPoint(frame.left(), frame.top())};
    });
}

void FramesOnScreen::PlaceNearPointer(QWidget* w)
{
    Place(w, nullptr, QCursor::pos() + QPoint(20, 20));
}

bool FramesOnScreen::Placing(const QWidget* w)
{
    const Corrector* pending = CorrectorOf(w);
    return pending && !pending->Done();
}

} // namespace platform
