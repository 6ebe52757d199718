#include "mainwindow/program/ProgramFileCodec.h"

#include "shared/TextEncoding.h"
#include "shared/ZylAction.h"

namespace {

const QByteArray kForm1Title = "This is roboScript file";
const QByteArray kForm1Warning = "Do not edit this contents !";
const QByteArray kForm2Title = "This is roboScripts file!";
const QByteArray kForm2Warning = "Do not edit this contents!";
constexpr qsizetype kHeaderSearch = 64;

bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool SameAsciiCaseless(const char* at, const QByteArray& needle)
{
    for (qsizetype i = 0; i < needle.size(); ++i) {
        const auto a = static_cast<unsigned char>(at[i]);
        const auto b = static_cast<unsigned char>(needle[i]);
        const auto la = (a >= 'A' && a <= 'Z') ? a + 32 : a;
        const auto lb = (b >= 'A' && b <= 'Z') ? b + 32 : b;
        if (la != lb)
            return false;
    }
    return true;
}

// The first place of needle (ASCII, any case) at or after from and within limit bytes, stepping
// over double-byte characters; -1 when there is none.
qsizetype FindCaseless(const QByteArray& bytes, const QByteArray& needle, qsizetype from = 0, qsizetype limit = -1)
{
    const qsizetype end = limit < 0 ? bytes.size() : std::min(limit, bytes.size());
    const char* data = bytes.constData();
    for (qsizetype i = from; i + needle.size() <= end;) {
        if (SameAsciiCaseless(data + i, needle))
            return i;
        i += IsLeadByte(static_cast<unsigned char>(data[i])) ? 2 : 1;
    }
    return -1;
}

QByteArray ReplaceCaseless(const QByteArray& bytes, const QByteArray& needle, const QByteArray& replacement)
{
    QByteArray out;
    out.reserve(bytes.size());
    qsizetype from = 0;
    for (qsizetype at = FindCaseless(bytes, needle); at >= 0; at = FindCaseless(bytes, needle, from)) {
        out.append(bytes.constData() + from, at - from);
        out.append(replacement);
        from = at + needle.size();
    }
    out.append(bytes.constData() + from, bytes.size() - from);
    return out;
}

void RemoveFirst(QByteArray& bytes, const QByteArray& needle)
{
    const qsizetype at = FindCaseless(bytes, needle);
    if (at >= 0)
        bytes.remove(at, needle.size());
}

void RemoveLeadingLineEnd(QByteArray& bytes)
{
    if (bytes.startsWith("\r\n"))
        bytes.remove(0, 2);
    if (bytes.startsWith('\r'))
        bytes.remove(0, 1);
}

// CR LF, LF and CR all become `end`.
QByteArray ConvertLineEnds(const QByteArray& bytes, const QByteArray& end)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16);
    const qsizetype n = bytes.size();
    const char* data = bytes.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c == '\r') {
            out.append(end);
            if (i + 1 < n && data[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out.append(end);
        } else {
            out.append(c);
        }
    }
    return out;
}

bool Holds(const QByteArray& head, const QByteArray& needle)
{
    return FindCaseless(head, needle) >= 0;
}

} // namespace

QByteArray ProgramFileCodec::Header1()
{
    return kForm1Title + "\r\n" + kForm1Warning + QByteArray("\0\0\3", 3);
}

QByteArray ProgramFileCodec::Header2()
{
    return kForm2Title + "\r\n" + kForm2Warning + "\r\n";
}

ProgramFileCodec::Header ProgramFileCodec::CheckRsfType(const QByteArray& bytes)
{
    Header result;
    result.text = bytes;
    const QByteArray head = bytes.left(kHeaderSearch);
    QByteArray& text = result.text;
    if (Holds(head, kForm1Title) && Holds(head, kForm1Warning)) {
        result.kind = kRoboScript1;
        RemoveFirst(text, kForm1Title);
        RemoveLeadingLineEnd(text);
        RemoveFirst(text, kForm1Warning);
        if (text.startsWith('\0'))
            text.remove(0, 1);
        if (text.startsWith('\0'))
            text.remove(0, 1);
        if (text.startsWith('\3'))
            text.remove(0, 1);
        text = ConvertLineEnds(text, "\r\n");
    } else if (Holds(head, kForm2Title) && Holds(head, kForm2Warning)) {
        result.kind = kRoboScript2;
        RemoveFirst(text, kForm2Title);
        RemoveLeadingLineEnd(text);
        RemoveFirst(text, kForm2Warning);
        RemoveLeadingLineEnd(text);
        result.max1 = true;
    }
    return result;
}

QByteArray ProgramFileCodec::AddRsfHeader(const QByteArray& sjisCrLf, int32_t kind)
{
    if (kind == kRoboScript1)
        return Header1() + ConvertLineEnds(sjisCrLf, "\r");
    if (kind == kRoboScript2)
        return Header2() + ReplaceCaseless(sjisCrLf, "DELAY ", "WAIT ");
    return sjisCrLf;
}

ProgramFileCodec::Loaded ProgramFileCodec::Load(const QByteArray& bytes)
{
    const Header header = CheckRsfType(bytes);
    Loaded loaded;
    loaded.kind = header.kind;
    loaded.max1 = header.max1;
    // Decoded first, then the line ends: in ISO-2022-JP or UTF-16 a CR byte is not a line end.
    QString text = ZylAction::ToUTF8(header.text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    loaded.text = text;
    return loaded;
}

ProgramFileCodec::Saved ProgramFileCodec::Save(const QString& text, int32_t kind)
{
    QString crlf = text;
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    crlf.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    crlf.replace(QLatin1Char('\r'), QLatin1String("\r\n"));
    Saved saved;
    saved.bytes = AddRsfHeader(ZylAction::UTF8TOSJIS(crlf, &saved.unmappable, &saved.lookAlikes), kind);
    return saved;
}
