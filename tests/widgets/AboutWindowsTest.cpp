/*
 * Checks the layout, texts, drawing and closing of the About box and the splash. Most tests build
 * a window from flat-coloured synthetic pictures, grab it and sample single pixels, whose colour
 * tells what was drawn there and through which part of a mask. The windows live on the heap and
 * are watched through QPointer, because closing one only schedules its deletion;
 * DeleteClosedWindows then carries it out. The splash's timer is fired by hand instead of waited
 * for. The application version, the Resources folder override and the picture catalogue outlast a
 * single window, so the tests that change them put them back.
 */
#include "WidgetTestSupport.h"

#include "catalogue/Pictures.h"
#include "widgets/AboutTexts.h"
#include "widgets/AboutZylActionWindow.h"
#include "widgets/PictureCanvas.h"
#include "widgets/WelcomeWindow.h"
#include "platform/NilObjectError.h"
#include "platform/ResourcesFolder.h"
#include "platform/Timer.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace widgettest;

namespace {

constexpr QRgb kRed = qRgb(200, 30, 30);
constexpr QRgb kBlue = qRgb(30, 30, 200);
constexpr QRgb kGreen = qRgb(30, 180, 30);
// The splash's own window colour, expected wherever a mask or a missing picture keeps its canvases
// from drawing.
const QColor kPale(0xF9, 0xFF, 0xEE);

// The picture: red left half, blue right half. Its mask: rows 0-49 black (the picture shows),
// rows 50-99 white (the background shows), rows from 100 grey (half and half).
QImage Picture() { return MakeImage(200, 200, [](int x, int) { return x < 100 ? kRed : kBlue; }); }
QImage PictureMask()
{
    return MakeImage(200, 200, [](int, int y) {
        if (y < 50)
            return qRgb(0, 0, 0);
        // Grey 128 lets 127/255 of the picture through, just under half, so blended pixels are
        // compared with Near and not for equality.
        return y < 100 ? qRgb(255, 255, 255) : qRgb(128, 128, 128);
    });
}
// The logo: green; its mask black on the left half, white on the right.
QImage Logo() { return Filled(300, 80, kGreen); }
QImage LogoMask() { return MakeImage(300, 80, [](int x, int) { return x < 150 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }); }

// The source owns its image through the captured pointer, so it can outlive the argument and hand
// out the same image however often it is called.
AboutArtwork::Source Give(const QImage& image)
{
    auto shared = std::make_shared<const QImage>(image);
    return [shared] { return shared; };
}
// Answers with a null pointer, the quiet way for a picture to be absent; Failing is the loud one.
AboutArtwork::Source Nothing()
{
    return [] { return std::shared_ptr<const QImage>(); };
}
AboutArtwork::Source Failing()
{
    // The return type has to be spelled out: a body that only throws would deduce void, which does
    // not fit a picture source.
    return []() -> std::shared_ptr<const QImage> { throw platform::NilObjectError("Resources"); };
}

// The sources go in by position: picture, picture mask, logo, logo mask. A swap would still
// compile, since all four have the same type.
AboutArtwork Synthetic()
{
    return {Give(Picture()), Give(PictureMask()), Give(Logo()), Give(LogoMask())};
}

// Compares channel by channel, so a difference of 2 in each of red, green and blue still passes,
// while 3 in one of them fails.
bool Near(QRgb a, QRgb b, int tolerance = 2)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QRgb Half(QRgb a, QRgb b)
{
    return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

// Sends the press straight to the widget, with the position in that widget's coordinates. The call
// returns after the handlers have run, so a test can check the outcome on the next line. A press
// the widget ignores goes on to its parent, which the press on a label relies on.
void Press(QWidget& w, QPoint at)
{
    const QPointF local(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, w.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

// The key goes to the given window itself, whichever widget has the focus, and no release follows.
void Key(QWidget& w, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void DeleteClosedWindows()
{
    // Deferred deletions have to be asked for by type here: the tests run no event loop that would
    // carry them out, and processEvents leaves them pending. The null receiver means the objects
    // of this thread, not one window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One label as the layout places it. The frame's size is a lower bound and fontSize, in pixels, an
// upper bound; the position and the alignment must match exactly.
struct LabelRow {
    const char* name;
    QRect frame;
    int fontSize;
    Qt::Alignment horizontal;
};

void ExpectLabels(const QWidget& window, const std::vector<LabelRow>& rows)
{
    for (const LabelRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(row.name));
        // Stops at a missing label before it is dereferenced. The return leaves only this helper:
        // the remaining rows go unchecked, but the calling test runs on.
        ASSERT_NE(label, nullptr);
        // The layout's place; a label only grows (right and down) or takes a smaller font where
        // this system's fonts need it (see TextsFitTheirLabels).
        EXPECT_EQ(label->geometry().topLeft(), row.frame.topLeft());
        EXPECT_GE(label->width(), row.frame.width());
        EXPECT_GE(label->height(), row.frame.height());
        EXPECT_LE(label->font().pixelSize(), row.fontSize);
        // Shrinking has a floor: below 8 pixels the label counts as unreadable, even if its text
        // would then fit.
        EXPECT_GE(label->font().pixelSize(), 8);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, row.horizontal);
        EXPECT_TRUE(label->wordWrap());
        // Label lines are separated by '\n' alone, the character the tests and LineRects split at.
        EXPECT_FALSE(label->text().contains(QLatin1Char('\r')));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
}

// Sets the application version for one test.
class VersionScope {
public:
    // mOld is initialised before the body runs, so it holds the version from before the change.
    explicit VersionScope(const QString& version) : mOld(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationVersion(version);
    }
    ~VersionScope() { QCoreApplication::setApplicationVersion(mOld); }

private:
    QString mOld;
};

class Windows : public ::testing::Test {
protected:
    // Runs while the members still exist, so windows deleted here go before the fake services and
    // the test's version do.
    void TearDown() override { DeleteClosedWindows(); }
    testsupport::ScopedServices services;
    // The suffix makes the shortening visible: the windows must show "v 2.5.1", not the full
    // string.
    VersionScope version{QStringLiteral("2.5.1-rc1")};
};

} // namespace

TEST(AboutTexts, ShortVersion)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1.0.0", "1.0.0"},   {"2.5.1-rc1", "2.5.1"}, {"2.0.1.77", "2.0.1"}, {" 3.1 ", "3.1"},
        {"7", "7"},           {"beta", "beta"},       {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(AboutTexts::ShortVersion(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(Windows, AboutBoxGeometryAndTexts)
{
    QPointer<AboutZylActionWindow> about = new AboutZylActionWindow(Synthetic());
    EXPECT_EQ(about->size(), QSize(530, 320));
    EXPECT_EQ(about->minimumSize(), QSize(64, 64));
    EXPECT_TRUE(about->windowTitle().isEmpty());
    EXPECT_TRUE(about->isModal());
    // StaticText3 is placed to end at y 244 + 97 = 341, below the window's 320 pixels. Its lower
    // part is cut off by design of the layout, so TextsFitTheirLabels measures only the part that
    // shows.
    ExpectLabels(*about, {{"StaticText2", {275, 141, 237, 74}, 10, Qt::AlignHCenter},
                          {"StaticText3", {36, 244, 500, 97}, 11, Qt::AlignLeft},
                          {"StaticText4", {36, 223, 117, 23}, 14, Qt::AlignLeft},
                          {"StaticText5", {235, 96, 117, 23}, 14, Qt::AlignLeft}});
    EXPECT_EQ(about->Canvas1()->geometry(), QRect(15, 15, 200, 200));
    EXPECT_EQ(about->Canvas2()->geometry(), QRect(215, 14, 300, 80));

    EXPECT_EQ(about->StaticText5()->text(), QStringLiteral("v 2.5.1"));
    EXPECT_EQ(about->StaticText4()->text(), QStringLiteral("Special Thanks:"));
    EXPECT_EQ(about->StaticText3()->text(), AboutTexts::ForLabel(AboutTexts::SpecialThanks()));
    // The comparison above would also hold if both sides were empty; this rules that out.
    EXPECT_FALSE(about->StaticText3()->text().isEmpty());
    const QStringList notice = about->StaticText2()->text().split(QLatin1Char('\n'));
    // Has to be an ASSERT: the lines below index up to 4 and must not run on a shorter list.
    ASSERT_EQ(notice.size(), 5);
    EXPECT_TRUE(notice[2].isEmpty());
    EXPECT_EQ(notice[3], AboutTexts::MakerWebAddress());
    EXPECT_EQ(notice[4], AboutTexts::MakerMailAddress());

    // Resizing leaves every control where it is.
    about->resize(800, 600);
    // Stricter than ExpectLabels: the size must be exactly the layout's, so neither the resize nor
    // a font adjustment may have changed this label.
    EXPECT_EQ(about->StaticText3()->geometry(), QRect(36, 244, 500, 97));
    about->close();
}

TEST_F(Windows, AboutBoxCanvasesDrawThroughTheirMasks)
{
    QPointer<AboutZylActionWindow> about = new AboutZylActionWindow(Synthetic());
    about->show();
    const QImage screen = Grab(*about);
    const QRgb background = about->palette().color(QPalette::Window).rgb();
    // The canvases' corners in the window. Samples are offsets from them: in the first canvas x 50
    // is red and x 150 blue, while y 25, 75 and 150 fall in the black, white and grey bands of the
    // mask.
    const QPoint c1(15, 15);
    const QPoint c2(215, 14);
    EXPECT_EQ(screen.pixel(c1 + QPoint(50, 25)), kRed);
    EXPECT_EQ(screen.pixel(c1 + QPoint(150, 25)), kBlue);
    EXPECT_EQ(screen.pixel(c1 + QPoint(50, 75)), background);
    EXPECT_TRUE(Near(screen.pixel(c1 + QPoint(50, 150)), Half(kRed, background)));
    EXPECT_EQ(screen.pixel(c2 + QPoint(20, 40)), kGreen);
    // x 200 lies in the white right half of the logo's mask, which starts at 150.
    EXPECT_EQ(screen.pixel(c2 + QPoint(200, 40)), background);
    about->close();
}

TEST_F(Windows, AboutBoxWithAMissingPictureLeavesThatCanvasEmpty)
{
    struct Case {
        const char* what;
        AboutArtwork artwork;
        bool pictureDrawn;
        bool logoDrawn;
    };
    const AboutArtwork all = Synthetic();
    // A canvas needs both its picture and its mask. Losing either one, by a null answer or by an
    // exception, empties that canvas and leaves the other as it was.
    const Case cases[] = {
        {"picture missing", {Nothing(), all.ZylAWMSK, all.LogoPic, all.LogoMsk}, false, true},
        {"picture mask missing", {all.ZylAWPIC, Nothing(), all.LogoPic, all.LogoMsk}, false, true},
        {"logo mask missing", {all.ZylAWPIC, all.ZylAWMSK, all.LogoPic, Nothing()}, true, false},
        {"logo fails", {all.ZylAWPIC, all.ZylAWMSK, Failing(), all.LogoMsk}, true, false},
        {"everything fails", {Failing(), Failing(), Failing(), Failing()}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<AboutZylActionWindow> about = new AboutZylActionWindow(c.artwork);
        about->show();
        const QImage screen = Grab(*about);
        const QRgb background = about->palette().color(QPalette::Window).rgb();
        // The same points as in the mask test, where a complete pair shows red and green;
        // background there means the canvas drew nothing.
        EXPECT_EQ(screen.pixel(15 + 50, 15 + 25), c.pictureDrawn ? kRed : background);
        EXPECT_EQ(screen.pixel(215 + 20, 14 + 40), c.logoDrawn ? kGreen : background);
        EXPECT_EQ(about->StaticText5()->text(), QStringLiteral("v 2.5.1"));
        Press(*about, {400, 300});
        EXPECT_FALSE(about->isVisible());
        // Flushed inside the loop, so that this round's box is seen to be destroyed before the
        // next one is built.
        DeleteClosedWindows();
        EXPECT_TRUE(about.isNull());
    }
    EXPECT_TRUE(services.messages.shown.isEmpty()); // silently
}

TEST_F(Windows, AboutBoxClosesOnAPressOrEscapeAndNotOnOtherKeys)
{
    {
        // Escape gets a box of its own, because it closes it; the second box takes the keys that
        // must do nothing and then the press.
        QPointer<AboutZylActionWindow> about = new AboutZylActionWindow(Synthetic());
        about->show();
        Key(*about, Qt::Key_Escape);
        EXPECT_FALSE(about->isVisible());
        EXPECT_TRUE(about->IsClosed());
        DeleteClosedWindows();
        EXPECT_TRUE(about.isNull());
    }
    QPointer<AboutZylActionWindow> about = new AboutZylActionWindow(Synthetic());
    about->show();
    Key(*about, Qt::Key_Return);
    Key(*about, Qt::Key_Space);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->IsClosed());

    Press(*about->StaticText2(), {5, 5}); // the label does nothing with it: the box gets it
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(about->IsClosed());
    DeleteClosedWindows();
    EXPECT_TRUE(about.isNull()); // closing destroys the box
}

TEST_F(Windows, AboutAccessorBuildsANewBoxAfterTheLastClosed)
{
    QTemporaryDir empty;
    // Instance takes no artwork and so uses the real pictures. An empty folder makes the outcome
    // independent of what is installed, and the override is replaced before the temporary folder
    // goes.
    platform::ResourcesFolder::SetOverride(empty.path());
    QPointer<AboutZylActionWindow> first = AboutZylActionWindow::Instance();
    EXPECT_EQ(AboutZylActionWindow::Instance(), first.data());
    const QString version = first->StaticText5()->text();
    first->show();
    first->close();
    QPointer<AboutZylActionWindow> second = AboutZylActionWindow::Instance();
    // The first box is closed but its deletion has not been flushed, so its address cannot have
    // been reused. The accessor must therefore let go of a box when it closes, not when it is
    // destroyed.
    EXPECT_NE(second.data(), first.data());
    EXPECT_EQ(second->StaticText5()->text(), version);
    second->show();
    Press(*second, {10, 300});
    DeleteClosedWindows();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    platform::ResourcesFolder::SetOverride(QString());
}

TEST_F(Windows, SplashGeometryTextsAndCreationOrder)
{
    QPointer<WelcomeWindow> splash = new WelcomeWindow(Synthetic());
    EXPECT_EQ(splash->size(), QSize(560, 210));
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Welcome"));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash->isModal());
    EXPECT_EQ(splash->palette().color(QPalette::Window), kPale);
    // StaticText1 runs from x 215 to 398 and StaticText2 starts at 370, both at y 180, so their
    // frames share 29 columns. Only their texts have to stay apart.
    ExpectLabels(*splash, {{"StaticText3", {215, 110, 500, 70}, 11, Qt::AlignLeft},
                           {"StaticText2", {370, 180, 183, 34}, 10, Qt::AlignHCenter},
                           {"StaticText1", {215, 180, 184, 31}, 10, Qt::AlignLeft},
                           {"StaticText5", {228, 86, 117, 23}, 14, Qt::AlignLeft}});
    EXPECT_EQ(splash->Canvas1()->geometry(), QRect(10, 10, 200, 200));
    EXPECT_EQ(splash->Canvas2()->geometry(), QRect(210, 10, 300, 80));

    QStringList order;
    // children() keeps the order in which the objects were added, and for sibling widgets that is
    // the stacking order too, later ones on top. Objects without a name are left out of the
    // comparison.
    for (const QObject* child : splash->children())
        if (!child->objectName().isEmpty())
            order.append(child->objectName());
    EXPECT_EQ(order, (QStringList{"Canvas1", "StaticText3", "StaticText2", "StaticText1", "Canvas2", "Timer1",
                                  "StaticText5"}));

    EXPECT_EQ(splash->StaticText5()->text(), QStringLiteral("v 2.5.1"));
    EXPECT_EQ(splash->StaticText3()->text(), AboutTexts::ForLabel(AboutTexts::SpecialThanks()));
    EXPECT_EQ(splash->StaticText2()->text().split(QLatin1Char('\n')).size(), 2);
    EXPECT_EQ(splash->StaticText1()->text(),
              AboutTexts::MakerWebAddress() + QLatin1Char('\n') + AboutTexts::MakerMailAddress());
    // The labels show the window's pale colour through them: painting it themselves, the
    // overlapping address and notice labels hid each other's text.
    for (QLabel* label : splash->findChildren<QLabel*>())
        EXPECT_FALSE(label->autoFillBackground()) << label->objectName().toStdString();

    // The splash ignores close(), so firing the timer is what closes it and lets TearDown delete
    // it.
    splash->Timer1()->Fire();
}

// Where each line of a label's text lands, from the label's font and alignment alone.
QList<QRect> LineRects(const QLabel& label)
{
    // Assumes text that starts at the label's top edge and does not wrap; ExpectTextsFit checks
    // the wrapping. The results are in the window's coordinates, because label.x() and label.y()
    // are relative to the parent.
    QList<QRect> rects;
    const QFontMetrics metrics(label.font());
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    const bool centred = (label.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
    for (int i = 0; i < lines.size(); ++i) {
        // An empty line gives no rectangle but still counts in i, so in a notice whose third line
        // is blank the fourth is placed three line spacings down.
        if (lines[i].isEmpty())
            continue;
        const int width = metrics.horizontalAdvance(lines[i]);
        // For a centred label at x 275 that is 237 wide, a line of 137 pixels starts at 275 + (237
        // - 137) / 2 = 325.
        const int x = label.x() + (centred ? (label.width() - width) / 2 : 0);
        rects.append(QRect(x, label.y() + i * metrics.lineSpacing(), width, metrics.height()));
    }
    return rects;
}

// With the fonts Linux gives, every line of every label lies whole in the part of its label the
// window shows (no line wraps, none is cut at an edge), and no line lies under another label's
// text or under a label that paints its own background over it.
void ExpectTextsFit(QWidget& window)
{
    // The window is shown and its pending events handled first, so the fonts and frames measured
    // below are the ones in use on screen.
    window.show();
    QApplication::processEvents();
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    // Without a label the loop would check nothing and the test would pass.
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        // The frame cut to the window: 36,244 500x97 in a 530x320 window leaves 36,244 494x76.
        const QRect shown = label->geometry() & window.rect();
        const QList<QRect> lines = LineRects(*label);
        EXPECT_FALSE(lines.isEmpty());
        for (const QRect& line : lines) {
            EXPECT_TRUE(shown.contains(line)) << "line " << line.x() << "," << line.y() << " " << line.width() << "x"
                                              << line.height() << " outside " << shown.x() << "," << shown.y() << " "
                                              << shown.width() << "x" << shown.height();
            // A line that fits the label's width is never wrapped by it.
            EXPECT_LE(line.width(), label->contentsRect().width());
        }
        const int index = window.children().indexOf(const_cast<QLabel*>(label));
        for (const QLabel* other : labels) {
            if (other == label)
                continue;
            // The later child is painted over the earlier one, so its place in the list tells
            // which label can hide the other.
            const bool above = window.children().indexOf(const_cast<QLabel*>(other)) > index;
            for (const QRect& line : lines) {
                for (const QRect& otherLine : LineRects(*other))
                    EXPECT_FALSE(line.intersects(otherLine)) << "text meets " << other->objectName().toStdString();
                // A label that fills its background covers with its whole frame, not just with its
                // text, hence geometry() here.
                if (above && other->autoFillBackground())
                    EXPECT_FALSE(line.intersects(other->geometry())) << "hidden under " << other->objectName().toStdString();
            }
        }
    }
}

// Beside the general fit, the About box's heading at y 223 must end by 246, two pixels into the
// credits that start at 244, so its font may be at most 23 pixels high.
TEST_F(Windows, TextsFitTheirLabels)
{
    {
        SCOPED_TRACE("About box");
        QPointer<AboutZylActionWindow> about = new AboutZylActionWindow(Synthetic());
        ExpectTextsFit(*about);
        // The heading stays one line above the credits.
        EXPECT_LE(about->StaticText4()->y() + QFontMetrics(about->StaticText4()->font()).height(),
                  about->StaticText3()->y() + 2);
        about->close();
    }
    {
        SCOPED_TRACE("splash");
        QPointer<WelcomeWindow> splash = new WelcomeWindow(Synthetic());
        ExpectTextsFit(*splash);
        // At the layout's own size: no label of the splash had to take a smaller font.
        for (const QLabel* label : splash->findChildren<QLabel*>())
            EXPECT_EQ(label->font().pixelSize(), label == splash->StaticText3() ? 11 : label == splash->StaticText5() ? 14 : 10)
                << label->objectName().toStdString();
        splash->Timer1()->Fire();
    }
}

TEST_F(Windows, SplashClosesByItsTimerOnly)
{
    QPointer<WelcomeWindow> splash = new WelcomeWindow(Synthetic());
    platform::Timer* timer = splash->Timer1();
    // Checked before show(): the countdown belongs to construction, not to the window's
    // appearance.
    EXPECT_EQ(timer->GetMode(), platform::Timer::Mode::Single); // started when built
    EXPECT_EQ(timer->Period(), 3000);
    splash->show();

    // A press, Escape, close() and reject() in a row. One check after all four is enough, since
    // any of them taking effect would leave the splash hidden.
    Press(*splash, {300, 150});
    Key(*splash, Qt::Key_Escape);
    splash->close();
    splash->reject();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(splash->IsClosed());

    // Runs the timer's action at once, in place of the three seconds' wait.
    timer->Fire();
    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(splash->IsClosed());
    EXPECT_EQ(timer->GetMode(), platform::Timer::Mode::Off); // it fires once
    DeleteClosedWindows();
    EXPECT_TRUE(splash.isNull());
}

TEST_F(Windows, SplashCanvasesOnThePaleBackground)
{
    QPointer<WelcomeWindow> splash = new WelcomeWindow(Synthetic());
    splash->show();
    const QImage screen = Grab(*splash);
    const QPoint c1(10, 10);
    const QPoint c2(210, 10);
    EXPECT_EQ(screen.pixel(c1 + QPoint(50, 25)), kRed);
    EXPECT_EQ(screen.pixel(c1 + QPoint(150, 25)), kBlue);
    EXPECT_EQ(screen.pixel(c1 + QPoint(50, 75)), kPale.rgb());
    // For the red channel, blue's 30 over the pale 249 under grey 128 gives 30 * 127/255 + 249 *
    // 128/255, about 140. Half gives (30 + 249) / 2 = 139, within the tolerance.
    EXPECT_TRUE(Near(screen.pixel(c1 + QPoint(150, 150)), Half(kBlue, kPale.rgb())));
    EXPECT_EQ(screen.pixel(c2 + QPoint(20, 40)), kGreen);
    EXPECT_EQ(screen.pixel(c2 + QPoint(200, 40)), kPale.rgb());
    splash->Timer1()->Fire();
}

TEST_F(Windows, SplashWithMissingPicturesStillCloses)
{
    // The first canvas has neither picture nor mask; the second has its mask, but its picture
    // throws. A mask alone must draw nothing.
    QPointer<WelcomeWindow> splash = new WelcomeWindow({Nothing(), Nothing(), Failing(), Give(LogoMask())});
    splash->show();
    const QImage screen = Grab(*splash);
    EXPECT_EQ(screen.pixel(10 + 50, 10 + 25), kPale.rgb());
    EXPECT_EQ(screen.pixel(210 + 20, 10 + 40), kPale.rgb());
    EXPECT_EQ(splash->StaticText5()->text(), QStringLiteral("v 2.5.1"));
    splash->Timer1()->Fire();
    EXPECT_FALSE(splash->isVisible());
    DeleteClosedWindows();
    EXPECT_TRUE(splash.isNull());
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

TEST_F(Windows, SplashShowsOnceBeforeTheFirstMainWindow)
{
    QTemporaryDir empty;
    platform::ResourcesFolder::SetOverride(empty.path());
    // Belongs to the caller and is set by ShowAtFirstDocument. It carries the fact that the splash
    // has been shown from the first call to the second.
    bool appStart = false;
    int shown = 0;
    QStringList events;
    // Stands in for the modal run: the splash is up and modal until its 3,000 ms timer fires.
    auto runModal = [&](WelcomeWindow& splash) {
        ++shown;
        splash.show();
        EXPECT_TRUE(splash.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), &splash);
        EXPECT_EQ(splash.Timer1()->Period(), WelcomeWindow::kShowMs);
        splash.Timer1()->Fire();
        // The closed splash can still be asked here, because its deletion waits for
        // DeleteClosedWindows at the end of the test.
        events.append(splash.isVisible() ? QStringLiteral("splash still up") : QStringLiteral("splash closed"));
    };
    auto openDocument = [&] {
        WelcomeWindow::ShowAtFirstDocument(appStart, runModal);
        // Looks for a splash still visible once the call has returned, which is when the main
        // window would open. Finding one adds an event and so breaks the expected list.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WelcomeWindow*>(w) && w->isVisible())
                events.append(QStringLiteral("splash over the main window"));
        events.append(QStringLiteral("main window"));
    };

    openDocument();
    EXPECT_TRUE(appStart);
    openDocument();
    EXPECT_EQ(shown, 1);
    // The second opening adds only its main window: no splash was run for it.
    EXPECT_EQ(events, (QStringList{"splash closed", "main window", "main window"}));
    DeleteClosedWindows();
    platform::ResourcesFolder::SetOverride(QString());
}

// The real pictures come from the catalogue of the Resources folder.
TEST_F(Windows, CanvasesTakeTheCataloguePictures)
{
    QTemporaryDir folder;
    // The files carry the names of the AboutArtwork members, which is how the catalogue finds
    // them. These ASSERTs come before the override is set, so an early return leaves nothing to
    // undo.
    ASSERT_TRUE(Picture().save(QDir(folder.path()).filePath("ZylAWPIC.bmp"), "BMP"));
    ASSERT_TRUE(PictureMask().save(QDir(folder.path()).filePath("ZylAWMSK.bmp"), "BMP"));
    ASSERT_TRUE(Logo().save(QDir(folder.path()).filePath("LogoPic.bmp"), "BMP"));
    // LogoMsk.bmp is missing.
    platform::ResourcesFolder::SetOverride(folder.path());
    // A reset follows each change to where the folder is found, so pictures kept from the earlier
    // place cannot answer for the new one.
    catalogue::ResetPicturesForTesting();

    // Built without artwork, so its pictures come from the catalogue.
    QPointer<AboutZylActionWindow> about = new AboutZylActionWindow();
    about->show();
    const QImage screen = Grab(*about);
    const QRgb background = about->palette().color(QPalette::Window).rgb();
    EXPECT_EQ(screen.pixel(15 + 50, 15 + 25), kRed);
    EXPECT_EQ(screen.pixel(15 + 50, 15 + 75), background);
    EXPECT_EQ(screen.pixel(215 + 20, 14 + 40), background); // no logo mask: the logo stays out
    about->close();

    // With no executable to find the folder from, the canvases stay empty and nothing is shown.
    platform::ResourcesFolder::SetOverride(QString());
    // From here to the matching call below the state is shared by the whole process; left set, it
    // would carry over into later tests.
    platform::ResourcesFolder::SetExecutableUnavailable(true);
    catalogue::ResetPicturesForTesting();
    QPointer<WelcomeWindow> splash = new WelcomeWindow();
    splash->show();
    EXPECT_EQ(Grab(*splash).pixel(10 + 50, 10 + 25), kPale.rgb());
    splash->Timer1()->Fire();
    platform::ResourcesFolder::SetExecutableUnavailable(false);
    catalogue::ResetPicturesForTesting();
    EXPECT_TRUE(services.messages.shown.isEmpty());
}
