#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

// Writes a QuickTime movie (.mov) with the FFmpeg libraries: one video track at time scale 600,
// each appended frame lasting the frame duration given to Open, and a text as the movie's comment (the mov muxer
// writes it as the ©cmt user data item, UTF-8). The movie is written to a temporary file beside
// the target, which replaces the target only when `Finish` has completed; a writer destroyed
// before that removes its temporary file and leaves the target untouched.
class MovieWriter {
public:
    static constexpr int kTimeScale = 600;
    // The comment item stores its length in 16 bits.
    static constexpr int kCommentLimit = 65535;

    MovieWriter();
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    // The encoders of the installed libavcodec that a movie can use, best first (H.264, then
    // MPEG-4, then Motion JPEG); empty when none is installed.
    static std::vector<QString> AvailableEncoders();

    // `text` as UTF-8, cut at the end of its last whole line (CR, LF or CR LF) so that it fits
    // in kCommentLimit bytes; `cut` says whether anything was left out.
    static QByteArray CommentBytes(const QString& text, bool* cut = nullptr);

    // The frame step for a track of `timeScale` units a second and a simulation time unit of
    // `timeUnit` seconds: max(floor((1 / timeScale) / timeUnit), 1), saturated to Int32.
    static int FrameStep(double timeScale, double timeUnit);
    // The frames 1, 1 + step, 1 + 2 step, ... up to `totalFrames`.
    static std::vector<int> FrameNumbers(int totalFrames, int step);
    // How long one appended frame lasts, in units of `timeScale`, when it stands for `step`
    // simulation frames of `timeUnit` seconds each: step x timeUnit x timeScale, rounded, at
    // least 1 and saturated to Int32 (18 for step 1, 0.03 s and 600).
    static int FrameDuration(int step, double timeUnit, double timeScale = kTimeScale);

    // Starts a movie of `width` x `height` pixels at `path` (odd sizes are taken one pixel
    // smaller) with `encoder`, or when it is empty with the first encoder of AvailableEncoders
    // that opens. `quality` runs from 0 (smallest) to 100 (best). `comment` is cut as
    // CommentBytes says. Each frame lasts `frameDuration` units of kTimeScale (at least 1).
    // False with `error` set when the movie cannot be started.
    bool Open(const QString& path, int width, int height, int quality, const QString& comment,
              QString* error = nullptr, const QString& encoder = QString(), int frameDuration = 1);
    // Appends a picture as the next frame (scaled to the movie's size when it differs).
    bool AppendFrame(const QImage& picture, QString* error = nullptr);
    // Ends the movie and moves it into place; false with `error` set (and no file at the target
    // changed) when anything failed.
    bool Finish(QString* error = nullptr);

    // The encoder in use after Open ("libx264", "mpeg4", ...).
    QString EncoderName() const;
    int FramesWritten() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};
