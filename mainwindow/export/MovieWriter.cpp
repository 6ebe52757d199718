/*
 * Encodes pictures into a QuickTime movie with FFmpeg's libraries. Open builds the chain of
 * temporary file, encoder, track, header and reusable frame; AppendFrame converts a picture,
 * stamps it with its time and passes it to State::Encode; Finish drains the encoder, writes the
 * trailer and renames the file to its target. The calls must come in that order. The chain lives
 * in mState, whose destructor frees it and deletes the temporary file unless Finish succeeded.
 * Failures come back as false with a text in error.
 */
#include "mainwindow/export/MovieWriter.h"

#include "mainwindow/export/ErrorOut.h"
#include "shared/NumberFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <sys/stat.h>

namespace {

// Encoder names in order of preference; each must be installed and open to be used.
const char* const kEncoderNames[] = {"libx264", "libopenh264", "mpeg4", "mjpeg"};

QString AvError(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

// Takes the first 4:2:0 format in the encoder's list, in normal or full-range (J) form, else the
// list's first entry. The list ends with AV_PIX_FMT_NONE; an encoder without a list is given
// YUV420P.
AVPixelFormat EncoderPixelFormat(const AVCodec* codec) {
    if (!codec->pix_fmts)
        return AV_PIX_FMT_YUV420P;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
        if (*f == AV_PIX_FMT_YUV420P || *f == AV_PIX_FMT_YUVJ420P)
            return *f;
    return codec->pix_fmts[0];
}

} // namespace

// Owns the library objects of one movie. Pointers start as null and are filled step by step in
// Open, so the destructor has to cope with a chain that is only partly built.
struct MovieWriter::State {
    QString target;
    QString temporary;
    QString encoderName;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Time stamp of the next frame, in units of 1/kTimeScale second like frameDuration.
    int64_t nextPts = 0;
    int frameDuration = 1;
    int framesWritten = 0;
    int globalQuality = 0;
    bool headerWritten = false;
    // Set after the rename succeeded; until then the destructor treats the temporary file as
    // rubbish.
    bool finished = false;

    ~State() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            // avformat_free_context does not close the file, so this comes first; the file is also
            // closed before it is removed below.
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
        if (!finished && !temporary.isEmpty())
            QFile::remove(temporary);
    }

    // Sends `input` (nullptr: flush) and writes every packet the encoder gives back.
    bool Encode(AVFrame* input, QString* error) {
        // After the nullptr flush the encoder is draining and takes no more frames, so Finish is
        // the one to send it.
        int rc = avcodec_send_frame(codec, input);
        if (rc < 0) {
            SetError(error, QStringLiteral("The movie frame could not be encoded: %1").arg(AvError(rc)));
            return false;
        }
        for (;;) {
            rc = avcodec_receive_packet(codec, packet);
            // EAGAIN means that the encoder wants more input before it gives another packet, EOF
            // that a flush has drained it. Both are normal ends, and one frame may well yield no
            // packet yet.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return true;
            if (rc < 0) {
                SetError(error, QStringLiteral("The movie frame could not be encoded: %1").arg(AvError(rc)));
                return false;
            }
            // Set before the rescale, which converts the duration along with the time stamps. The
            // rescale is needed because the muxer may change the stream's time base when the
            // header is written.
            packet->duration = frameDuration;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, ready for the
            // next round.
            rc = av_interleaved_write_frame(format, packet);
            if (rc < 0) {
                SetError(error, QStringLiteral("The movie could not be written: %1").arg(AvError(rc)));
                return false;
            }
        }
    }
};

MovieWriter::MovieWriter() = default;
MovieWriter::~MovieWriter() = default;

// Lists what the library knows by name; whether an encoder really opens shows in Open.
std::vector<QString> MovieWriter::AvailableEncoders() {
    std::vector<QString> names;
    for (const char* name : kEncoderNames)
        if (avcodec_find_encoder_by_name(name))
            names.push_back(QString::fromLatin1(name));
    return names;
}

// The limit counts UTF-8 bytes, not characters. Cutting behind a line end also keeps a multi-byte
// character whole. A first line longer than the limit leaves nothing, and a CR LF pair that
// straddles the limit drops its line.
QByteArray MovieWriter::CommentBytes(const QString& text, bool* cut) {
    QByteArray bytes = text.toUtf8();
    const bool tooLong = bytes.size() > kCommentLimit;
    if (cut)
        *cut = tooLong;
    if (!tooLong)
        return bytes;
    // Keep the whole lines that fit, each with its line end.
    qsizetype end = 0;
    for (qsizetype i = 0; i < kCommentLimit; ++i) {
        const char c = bytes[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            end = i + 1;
    }
    bytes.truncate(end);
    return bytes;
}

// Simulation frames per time-scale tick, rounded down but at least 1. With a scale of 600, a unit
// of 0.0005 s gives 3.33 and so 3; a unit of 0.01 s gives 0.17 and so 1.
int MovieWriter::FrameStep(double timeScale, double timeUnit) {
    const double step = std::floor((1.0 / timeScale) / timeUnit);
    const int32_t whole = ZylAction::ToInt32(step);
    return whole < 1 ? 1 : whole;
}

std::vector<int> MovieWriter::FrameNumbers(int totalFrames, int step) {
    std::vector<int> frames;
    if (step < 1)
        step = 1;
    // Frames count from 1: a total of 10 with step 3 gives 1, 4, 7, 10, and a total below 1 gives
    // none. The 64-bit counter cannot overflow when a step passes the largest int.
    for (int64_t n = 1; n <= totalFrames; n += step)
        frames.push_back(int(n));
    return frames;
}

// Time-scale units that one recorded frame lasts: step 1 at 0.01 s and scale 600 gives 6. The
// minimum of 1 keeps the time stamps rising.
int MovieWriter::FrameDuration(int step, double timeUnit, double timeScale) {
    const int32_t units = ZylAction::ToInt32(std::round(double(step) * timeUnit * timeScale));
    return units < 1 ? 1 : units;
}

bool MovieWriter::Open(const QString& path, int width, int height, int quality,
                       const QString& comment, QString* error, const QString& encoder, int frameDuration) {
    // The libraries' progress chatter stays out of the terminal; their errors still show.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
    // Replacing the State drops a movie still in progress, with its temporary file. Until the
    // header is written, AppendFrame and Finish refuse to work on the new one.
    mState = std::make_unique<State>();
    State& s = *mState;
    s.target = path;
    s.frameDuration = std::max(frameDuration, 1);
    // Tested before the rounding to even sizes, which turns 641 into 640 but would turn 1 into 0.
    if (width < 2 || height < 2) {
        SetError(error, QStringLiteral("The movie needs a picture of at least 2 x 2 pixels."));
        return false;
    }
    // 4:2:0 pictures need even sizes.
    width &= ~1;
    height &= ~1;

    // The temporary file beside the target, so that the final rename stays on one file system.
    {
        QTemporaryFile placeholder(QFileInfo(path).absolutePath() + QStringLiteral("/.")
                                   + QFileInfo(path).fileName() + QStringLiteral(".XXXXXX"));
        // The file must outlive this object, which merely reserves a unique name; from here on
        // State's destructor is in charge of removing it.
        placeholder.setAutoRemove(false);
        if (!placeholder.open()) {
            SetError(error, QStringLiteral("The movie file could not be created: %1").arg(placeholder.errorString()));
            return false;
        }
        s.temporary = placeholder.fileName();
    }
    const QByteArray localTemporary = QFile::encodeName(s.temporary);

    int rc = avformat_alloc_output_context2(&s.format, nullptr, "mov", localTemporary.constData());
    if (rc < 0 || !s.format) {
        SetError(error, QStringLiteral("The movie libraries cannot write QuickTime movies: %1").arg(AvError(rc)));
        return false;
    }

    quality = std::clamp(quality, 0, 100);
    const AVCodec* codec = nullptr;
    // A named encoder is the sole candidate, with no fallback to another. Without a name the first
    // installed one that opens is taken, in order of preference.
    const std::vector<QString> names = encoder.isEmpty() ? AvailableEncoders() : std::vector<QString>{encoder};
    for (const QString& name : names) {
        const AVCodec* candidate = avcodec_find_encoder_by_name(name.toLatin1().constData());
        if (!candidate)
            continue;
        AVCodecContext* context = avcodec_alloc_context3(candidate);
        if (!context)
            continue;
        context->width = width;
        context->height = height;
        context->pix_fmt = EncoderPixelFormat(candidate);
        context->time_base = AVRational{1, kTimeScale};
        // Frames per second as a fraction: a duration of 6 at scale 600 is 100. The time stamps
        // still decide when a frame shows.
        context->framerate = AVRational{kTimeScale, s.frameDuration};
        context->gop_size = 12;
        // Without B-frames no picture waits for a later one, so packets leave in display order.
        context->max_b_frames = 0;
        // QuickTime keeps the codec's headers once for the track instead of in the stream; the
        // encoder must be told before it is opened.
        if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        if (candidate->id == AV_CODEC_ID_H264) {
            // Constant quality: 100 gives 5, 0 gives 35.
            const int crf = 35 - quality * 30 / 100;
            av_dict_set_int(&options, "crf", crf, 0);
            av_dict_set(&options, "preset", "veryfast", 0);
        } else {
            // A fixed quantiser: 100 gives 2 (best), 0 gives 31.
            const int q = 2 + (100 - quality) * 29 / 100;
            context->flags |= AV_CODEC_FLAG_QSCALE;
            // The field is in lambda units, hence the factor. Quality 75 gives q = 2 + 25 * 29 /
            // 100 = 9 in whole numbers; for H.264 the same quality gives crf 35 - 22 = 13.
            context->global_quality = FF_QP2LAMBDA * q;
        }
        rc = avcodec_open2(context, candidate, &options);
        av_dict_free(&options);
        if (rc >= 0) {
            codec = candidate;
            s.codec = context;
            break;
        }
        // An encoder can be installed and still refuse to open; it is freed and the next name gets
        // its turn.
        avcodec_free_context(&context);
    }
    if (!codec) {
        SetError(error, QStringLiteral("The movie libraries offer no usable video encoder "
                                       "(H.264, MPEG-4 or Motion JPEG)."));
        return false;
    }
    s.encoderName = QString::fromLatin1(codec->name);
    s.globalQuality = s.codec->global_quality;

    s.stream = avformat_new_stream(s.format, nullptr);
    if (!s.stream) {
        SetError(error, QStringLiteral("The movie's video track could not be made."));
        return false;
    }
    s.stream->time_base = AVRational{1, kTimeScale};
    // Done after the encoder is open, since opening it produces the headers that are copied to the
    // track here.
    rc = avcodec_parameters_from_context(s.stream->codecpar, s.codec);
    if (rc < 0) {
        SetError(error, QStringLiteral("The movie's video track could not be made: %1").arg(AvError(rc)));
        return false;
    }

    const QByteArray commentBytes = CommentBytes(comment);
    av_dict_set(&s.format->metadata, "comment", commentBytes.constData(), 0);

    rc = avio_open(&s.format->pb, localTemporary.constData(), AVIO_FLAG_WRITE);
    if (rc < 0) {
        SetError(error, QStringLiteral("The movie file could not be created: %1").arg(AvError(rc)));
        return false;
    }
    AVDictionary* muxerOptions = nullptr;
    // Makes the track count in the encoder's own units, so that frame times stay exact instead of
    // following a scale the muxer picks.
    av_dict_set_int(&muxerOptions, "video_track_timescale", kTimeScale, 0);
    rc = avformat_write_header(s.format, &muxerOptions);
    av_dict_free(&muxerOptions);
    if (rc < 0) {
        SetError(error, QStringLiteral("The movie could not be started: %1").arg(AvError(rc)));
        return false;
    }
    s.headerWritten = true;

    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.frame || !s.packet) {
        SetError(error, QStringLiteral("Out of memory for the movie."));
        return false;
    }
    s.frame->format = s.codec->pix_fmt;
    s.frame->width = width;
    s.frame->height = height;
    // The buffer is sized from the format, width and height, which therefore have to be set first.
    rc = av_frame_get_buffer(s.frame, 0);
    if (rc < 0) {
        SetError(error, QStringLiteral("Out of memory for the movie: %1").arg(AvError(rc)));
        return false;
    }
    return true;
}

bool MovieWriter::AppendFrame(const QImage& picture, QString* error) {
    if (!mState || !mState->headerWritten || mState->finished) {
        SetError(error, QStringLiteral("The movie is not open."));
        return false;
    }
    if (picture.isNull()) {
        SetError(error, QStringLiteral("There is no picture for the movie frame."));
        return false;
    }
    State& s = *mState;
    // Qt's RGB32 and FFmpeg's AV_PIX_FMT_RGB32 lay out a pixel alike, so the scaler can read the
    // image's memory directly.
    const QImage rgb = picture.format() == QImage::Format_RGB32 ? picture
                                                                : picture.convertToFormat(QImage::Format_RGB32);
    // The scaler is reused while the picture size stays the same and replaced when it changes; a
    // picture of another size is stretched to the movie's size.
    s.scaler = sws_getCachedContext(s.scaler, rgb.width(), rgb.height(), AV_PIX_FMT_RGB32,
                                    s.codec->width, s.codec->height, s.codec->pix_fmt,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        SetError(error, QStringLiteral("The movie frame could not be converted."));
        return false;
    }
    // The encoder may still hold the previous frame's buffer. This gives the frame a fresh one in
    // that case, so it must come before the pixels are written.
    int rc = av_frame_make_writable(s.frame);
    if (rc < 0) {
        SetError(error, QStringLiteral("Out of memory for the movie: %1").arg(AvError(rc)));
        return false;
    }
    const uint8_t* source[4] = {rgb.constBits(), nullptr, nullptr, nullptr};
    const int sourceStride[4] = {int(rgb.bytesPerLine()), 0, 0, 0};
    sws_scale(s.scaler, source, sourceStride, 0, rgb.height(), s.frame->data, s.frame->linesize);
    // With a duration of 6 the frames are stamped 0, 6, 12 and so on.
    s.frame->pts = s.nextPts;
    s.nextPts += s.frameDuration;
    s.frame->quality = s.globalQuality;
    if (!s.Encode(s.frame, error))
        return false;
    ++s.framesWritten;
    return true;
}

bool MovieWriter::Finish(QString* error) {
    if (!mState || !mState->headerWritten || mState->finished) {
        SetError(error, QStringLiteral("The movie is not open."));
        return false;
    }
    State& s = *mState;
    // The encoder may hold back frames; they must be in the file before the trailer, which indexes
    // what was written.
    if (!s.Encode(nullptr, error))
        return false;
    int rc = av_write_trailer(s.format);
    if (rc < 0) {
        SetError(error, QStringLiteral("The movie could not be completed: %1").arg(AvError(rc)));
        return false;
    }
    // Closing writes out buffered data, so a full disk can show up here; it has to succeed before
    // the file takes the target's name. It also clears pb, which keeps the destructor from closing
    // it again.
    rc = avio_closep(&s.format->pb);
    if (rc < 0) {
        SetError(error, QStringLiteral("The movie could not be completed: %1").arg(AvError(rc)));
        return false;
    }
    // The temporary file was made private (0600); the movie gets a new file's usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(s.temporary).constData(), 0666 & ~mask);
    // The rename replaces an existing target in one step, so the old movie stays intact until the
    // new one is complete.
    if (std::rename(QFile::encodeName(s.temporary).constData(), QFile::encodeName(s.target).constData()) != 0) {
        SetError(error, QStringLiteral("The movie could not be put in place as %1.").arg(s.target));
        return false;
    }
    s.finished = true;
    return true;
}

// Empty until Open has found an encoder that opens.
QString MovieWriter::EncoderName() const {
    return mState ? mState->encoderName : QString();
}

// Counts frames handed to the encoder without error, some of which it may hold until Finish; a new
// Open starts again at 0.
int MovieWriter::FramesWritten() const {
    return mState ? mState->framesWritten : 0;
}
