#pragma once
// Movies read back with libavformat itself, not with the code under test.
#include <QFile>
#include <QString>

#include <cstdint>

extern "C" {
#include <libavformat/avformat.h>
}

namespace testmovies {

// What libavformat reads back of a movie file.
struct MovieFacts {
    bool opened = false;
    QString format;
    int width = 0, height = 0;
    int frames = 0;
    AVRational timeBase{0, 1};
    int64_t duration = 0;
    QString comment;
};

// Reads the file's container, stream and comment, and counts the video packets.
inline MovieFacts ReadBack(const QString& path)
{
    MovieFacts facts;
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return facts;
    avformat_find_stream_info(context, nullptr);
    facts.opened = true;
    facts.format = QString::fromLatin1(context->iformat->name);
    if (const AVDictionaryEntry* e = av_dict_get(context->metadata, "comment", nullptr, 0))
        facts.comment = QString::fromUtf8(e->value);
    const int video = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video >= 0) {
        AVStream* stream = context->streams[video];
        facts.width = stream->codecpar->width;
        facts.height = stream->codecpar->height;
        facts.timeBase = stream->time_base;
        facts.duration = stream->duration;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(context, packet) >= 0) {
            if (packet->stream_index == video)
                ++facts.frames;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&context);
    return facts;
}

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace testmovies
