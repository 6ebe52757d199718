// The movie writer against the real FFmpeg libraries: movies are read back with libavformat.
#include "mainwindow/export/MovieWriter.h"

#include "TestMovies.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>


#include <climits>
#include <cmath>
#include <limits>

namespace {

// The expected steps agree with 1 / (timeScale * timeUnit) brought to a whole number and held at 1
// or more: 10 * 0.03 gives 3.33, so 3, while 600 * 0.03 gives 0.06, so 1. A time unit of zero ends
// at INT_MAX and NaN at 1, so the result stays usable as a loop step. No case here tells rounding
// from truncation.
TEST(MovieFrameStep, StepFollowsTheTimeScale) {
    const struct {
        double timeScale, timeUnit;
        int step;
    } cases[] = {
        {600, 0.03, 1}, {10, 0.03, 3}, {1, 0.03, 33}, {30, 0.03, 1},
        {600, 0.0, INT_MAX},                                    // saturates, never wraps
        {600, std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        EXPECT_EQ(MovieWriter::FrameStep(c.timeScale, c.timeUnit), c.step);
    }
}

// Frame numbers count from 1, and the last frame is taken only when the step lands on it: 10 by 3
// ends at 10, but 10 by 4 ends at 9. In the INT_MAX case the next number, 1 + INT_MAX, does not
// fit an int, so the loop has to stop before that addition overflows.
TEST(MovieFrameStep, FramesRunFromOneByTheStepUpToTheTotal) {
    const struct {
        int total, step;
        std::vector<int> frames;
    } cases[] = {
        {10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {10, 3, {1, 4, 7, 10}},
        {10, 4, {1, 5, 9}},
        {1, 4, {1}},
        {0, 1, {}},
        {INT_MAX, INT_MAX, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " by " << c.step);
        EXPECT_EQ(MovieWriter::FrameNumbers(c.total, c.step), c.frames);
    }
}

// The counterpart of FrameStep: step * timeUnit * timeScale, rounded to whole units and held
// between 1 and INT_MAX. Rounding matters for 33 * 0.03 * 1 = 0.99, and the lower bound for 2 *
// 0.0001 * 600 = 0.12; both give 1.
TEST(MovieFrameStep, EachFrameLastsItsStepOfSimulationTime) {
    const struct {
        int step;
        double timeUnit, timeScale;
        int units;
    } cases[] = {
        {1, 0.03, 600, 18},            // the default: 30 ms is 18 units of 1/600 s
        {3, 1.0 / 1800.0, 600, 1},     // three short frames make one unit
        {33, 0.03, 1, 1},              // 0.99 s rounds to 1 unit of a second
        {1, 0.025, 600, 15},
        {2, 0.0001, 600, 1},           // never shorter than one unit
        {INT_MAX, 1.0, 600, INT_MAX},  // saturates, never wraps
        {1, std::numeric_limits<double>::quiet_NaN(), 600, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " x " << c.timeUnit << " at " << c.timeScale);
        EXPECT_EQ(MovieWriter::FrameDuration(c.step, c.timeUnit, c.timeScale), c.units);
    }
}

TEST(MovieComment, LongProgramsAreCutAtALineEnd) {
    // Starts as true so that the first EXPECT_FALSE proves the call writes the flag even when
    // nothing is cut.
    bool cut = true;
    EXPECT_EQ(MovieWriter::CommentBytes(QStringLiteral("MOVE G24,100\r'ポーズ"), &cut),
              QStringLiteral("MOVE G24,100\r'ポーズ").toUtf8());
    EXPECT_FALSE(cut);

    // The limit itself still fits: a text of exactly kCommentLimit one-byte characters comes back
    // whole.
    const QString fits(MovieWriter::kCommentLimit, QLatin1Char('a'));
    EXPECT_EQ(MovieWriter::CommentBytes(fits, &cut).size(), MovieWriter::kCommentLimit);
    EXPECT_FALSE(cut);

    const struct {
        const char* name;
        QString lineEnd;
    } ends[] = {{"CR", "\r"}, {"LF", "\n"}, {"CR LF", "\r\n"}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        // 40-byte lines: the limit falls inside a line, and for CR LF the limit may split a pair.
        const QString line = QString(40 - e.lineEnd.size(), QLatin1Char('x')) + e.lineEnd;
        // Comparing characters with a byte limit works here because the text is ASCII. 1750 lines
        // of 40 bytes make exactly 70000, which has to stay above kCommentLimit for the cut to
        // happen.
        QString text;
        while (text.size() < 70000)
            text += line;
        const QByteArray bytes = MovieWriter::CommentBytes(text, &cut);
        EXPECT_TRUE(cut);
        EXPECT_LE(bytes.size(), MovieWriter::kCommentLimit);
        // Together with the multiple of 40 below, this pins the result to the last whole line that
        // fits, so no more than needed is dropped. A cut between CR and LF would leave a remainder
        // of 39.
        EXPECT_GT(bytes.size(), MovieWriter::kCommentLimit - 40);
        EXPECT_EQ(bytes.size() % 40, 0);
        EXPECT_TRUE(bytes.endsWith(e.lineEnd.toUtf8()));
    }

    // Multi-byte text: never cut inside a character.
    QString japanese;
    // Measured in UTF-8 because the limit is in bytes: one of these lines is 7 QChars but 17
    // bytes, as each kana or kanji takes three.
    while (japanese.toUtf8().size() < 70000)
        japanese += QStringLiteral("'ポーズ一覧\r");
    const QByteArray bytes = MovieWriter::CommentBytes(japanese, &cut);
    EXPECT_TRUE(cut);
    // A character cut in half would decode to a replacement character, and the result would no
    // longer be a prefix of the text.
    EXPECT_TRUE(japanese.startsWith(QString::fromUtf8(bytes)));
    EXPECT_TRUE(bytes.endsWith('\r'));

    // One line longer than the limit leaves nothing rather than half a line.
    EXPECT_TRUE(MovieWriter::CommentBytes(QString(70000, QLatin1Char('x')), &cut).isEmpty());
    // The flag is what tells a program too long to keep from one that was empty.
    EXPECT_TRUE(cut);
}

TEST(MovieEncoders, AnInstalledEncoderIsFound) {
    const std::vector<QString> encoders = MovieWriter::AvailableEncoders();
    // The tests need an FFmpeg build with at least one of the four encoders named below; without
    // one this stops here.
    ASSERT_FALSE(encoders.empty());
    for (const QString& name : encoders)
        EXPECT_TRUE(name == "libx264" || name == "libopenh264" || name == "mpeg4" || name == "mjpeg")
            << name.toStdString();
}

using testmovies::MovieFacts;
using testmovies::ReadBack;

QImage Frame(int width, int height, int n) {
    QImage image(width, height, QImage::Format_RGB32);
    // Each n moves the hue by 36 degrees, so frames 1 to 10 all differ; the modulo keeps the hue
    // below 360, as fromHsv needs, and turns n = 10 into 0.
    image.fill(QColor::fromHsv((n * 36) % 360, 200, 200));
    return image;
}

class MovieWriterTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return QDir(dir.path()).filePath(name); }
    // Hidden files are listed too, so a leftover temporary with a leading dot would also be
    // noticed.
    QStringList Entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Each test gets its own folder, deleted with the fixture.
    QTemporaryDir dir;
};

TEST_F(MovieWriterTest, TenFramesReadBackWithTheirSizeAndComment) {
    const QString program = QStringLiteral("'ポーズ\rMOVE G24,100,100\rEND\r");
    const QString path = Path("Movie.mov");
    MovieWriter writer;
    QString error;
    ASSERT_TRUE(writer.Open(path, 160, 120, 75, program, &error, QString(), 18)) << error.toStdString();
    for (int n = 1; n <= 10; ++n)
        ASSERT_TRUE(writer.AppendFrame(Frame(160, 120, n), &error)) << error.toStdString();
    // Nothing is at the target until the movie is complete.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(writer.Finish(&error)) << error.toStdString();
    EXPECT_EQ(writer.FramesWritten(), 10);

    const MovieFacts facts = ReadBack(path);
    ASSERT_TRUE(facts.opened);
    EXPECT_TRUE(facts.format.contains("mov")) << facts.format.toStdString();
    EXPECT_EQ(facts.width, 160);
    EXPECT_EQ(facts.height, 120);
    EXPECT_EQ(facts.frames, 10);
    // The duration below is counted in this time base, so 180 means 0.3 s only if both checks
    // hold.
    EXPECT_EQ(facts.timeBase.num, 1);
    EXPECT_EQ(facts.timeBase.den, MovieWriter::kTimeScale);
    EXPECT_EQ(facts.duration, 180); // 18 units a frame: 0.3 s at 1/600 s
    EXPECT_EQ(facts.comment, program);

    // The comment is the QuickTime ©cmt user data item holding the program's UTF-8 bytes.
    const QByteArray bytes = testmovies::FileBytes(path);
    // The literal is split because c is a hex digit: written in one piece, the escape would run on
    // into the tag's letters.
    const qsizetype item = bytes.indexOf(QByteArray("\xA9" "cmt"));
    ASSERT_GE(item, 0);
    EXPECT_GT(bytes.indexOf(program.toUtf8(), item), item);
    // Only the movie is left in the folder, with the permissions any new file gets there.
    EXPECT_EQ(Entries(), QStringList{"Movie.mov"});
    // Made only after the folder listing was checked, since it would count as a second entry. It
    // shows which permissions the current umask gives.
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(QFileInfo(path).permissions(), QFileInfo(plain).permissions());
}

// Odd sizes lose one pixel each way, 161 x 121 becoming 160 x 120, yet frames of the size given to
// Open are still accepted.
TEST_F(MovieWriterTest, OddSizesAndOddFramesAreTakenIn) {
    const QString path = Path("odd.mov");
    MovieWriter writer;
    QString error;
    ASSERT_TRUE(writer.Open(path, 161, 121, 0, QString(), &error)) << error.toStdString();
    ASSERT_TRUE(writer.AppendFrame(Frame(161, 121, 1), &error));
    // A frame of another size or format is scaled to the movie.
    QImage other(40, 30, QImage::Format_ARGB32);
    other.fill(Qt::red);
    ASSERT_TRUE(writer.AppendFrame(other, &error));
    // A null image is refused without spoiling the movie: Finish still succeeds and the count
    // stays at 2.
    EXPECT_FALSE(writer.AppendFrame(QImage(), &error));
    ASSERT_TRUE(writer.Finish(&error)) << error.toStdString();
    const MovieFacts facts = ReadBack(path);
    EXPECT_EQ(facts.width, 160);
    EXPECT_EQ(facts.height, 120);
    EXPECT_EQ(facts.frames, 2);
}

TEST_F(MovieWriterTest, EveryInstalledEncoderWritesAReadableMovie) {
    for (const QString& encoder : MovieWriter::AvailableEncoders()) {
        SCOPED_TRACE(encoder.toStdString());
        const QString path = Path("encoder.mov");
        MovieWriter writer;
        QString error;
        ASSERT_TRUE(writer.Open(path, 96, 64, 50, QStringLiteral("END"), &error, encoder, 18))
            << error.toStdString();
        // Guards against a silent fallback to another encoder, which would make the loop test the
        // same one twice.
        EXPECT_EQ(writer.EncoderName(), encoder);
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(writer.AppendFrame(Frame(96, 64, n), &error)) << error.toStdString();
        ASSERT_TRUE(writer.Finish(&error)) << error.toStdString();
        const MovieFacts facts = ReadBack(path);
        EXPECT_EQ(facts.frames, 3);
        // Three frames of 18 units each.
        EXPECT_EQ(facts.duration, 54); // every encoder keeps the frames' spacing
        EXPECT_EQ(facts.width, 96);
        EXPECT_EQ(facts.comment, QStringLiteral("END"));
    }
    MovieWriter writer;
    QString error;
    // An unknown encoder name is an error with a message, not a reason to pick another one.
    EXPECT_FALSE(writer.Open(Path("none.mov"), 96, 64, 50, QString(), &error, QStringLiteral("no-such-encoder")));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(MovieWriterTest, AnUnfinishedMovieLeavesTheOldFileAndNoTemporary) {
    const QString path = Path("Movie.mov");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old movie");
    }
    {
        // The writer goes out of scope without Finish, so its destructor has to drop the
        // temporary. The error pointer may be null or left out.
        MovieWriter writer;
        ASSERT_TRUE(writer.Open(path, 64, 64, 50, QStringLiteral("END"), nullptr));
        ASSERT_TRUE(writer.AppendFrame(Frame(64, 64, 1)));
        EXPECT_EQ(Entries().size(), 2); // the old file and the temporary
    }
    EXPECT_EQ(testmovies::FileBytes(path), QByteArray("old movie"));
    EXPECT_EQ(Entries(), QStringList{"Movie.mov"});
}

TEST_F(MovieWriterTest, FailuresSayWhy) {
    MovieWriter writer;
    QString error;
    EXPECT_FALSE(writer.Open(Path("no/such/folder/Movie.mov"), 64, 64, 50, QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // After the failed Open the same writer has no movie, so appending and finishing must both
    // fail with a message. The text is cleared before each call so that an earlier message cannot
    // satisfy the check.
    EXPECT_FALSE(writer.AppendFrame(Frame(64, 64, 1), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(writer.Finish(&error));
    EXPECT_FALSE(error.isEmpty());

    MovieWriter tiny;
    error.clear();
    // A width of 1 has no even size to shrink to, so Open refuses it.
    EXPECT_FALSE(tiny.Open(Path("tiny.mov"), 1, 64, 50, QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    // Neither failed Open may leave a file behind, hidden ones included.
    EXPECT_TRUE(Entries().isEmpty());
}

} // namespace
