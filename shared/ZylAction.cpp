/*
 * Holds the run-wide state that the rest of the program reads and writes, and small stateless
 * helpers around it. The program's settings folder is built on the maker folder, which is built on
 * a base folder from the platform layer, each step creating what it needs. The hex, byte, dialog
 * and text helpers touch none of the globals; the dialog and Shift-JIS ones hand their work to the
 * message service and to TextEncoding and reshape the answer.
 */
#include "shared/ZylAction.h"

#include "shared/TextEncoding.h"
#include "platform/NilObjectError.h"
#include "platform/Services.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>

namespace ZylAction {

QString gPrefer;
QStringList gRecent{QString()};
bool gUseMiniWin = false;
std::shared_ptr<SerialPortInfo> gPortInfo;
QPointer<QWidget> gPosWin;

void ReleaseGlobals()
{
    gPrefer.clear();
    gRecent = QStringList{QString()};
    // Clears only the pointer; the palette widget itself is not deleted here.
    gPosWin.clear();
    // The record is freed here only if no one else still shares it.
    gPortInfo.reset();
}

// ---------------------------------------------------------------------------------------------

namespace {
const QString kMakerFolderName = QStringLiteral("Brenmoor Utilities");
const QString kProgramFolderName = QStringLiteral("ZylAction");
} // namespace

QString GetBrenmoorPreferFolder()
{
    using platform::UserFolders;
    QString base = UserFolders::Path(UserFolders::Kind::Preferences);
    // Documents is tried only when the Preferences path is empty, not when that folder turns out
    // to be impossible to create.
    if (base.isEmpty())
        base = UserFolders::Path(UserFolders::Kind::Documents);
    if (base.isEmpty())
        return QString();
    UserFolders::CreateFolder(base);
    // The check on disk decides, not the call above: a folder that already existed passes, a plain
    // file at that path does not.
    if (!QFileInfo(base).isDir())
        return QString();
    const QString maker = QDir(base).filePath(kMakerFolderName);
    UserFolders::CreateFolder(maker);
    return maker;
}

QString GetPreferFolder()
{
    const QString maker = GetBrenmoorPreferFolder();
    if (maker.isEmpty())
        throw platform::NilObjectError("no folder for the settings");
    const QString folder = QDir(maker).filePath(kProgramFolderName);
    platform::UserFolders::CreateFolder(folder);
    return folder;
}

// ---------------------------------------------------------------------------------------------

QString HexStr(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() * 2);
    // Plain char may be signed: without the cast, byte FF would reach FormatHex as -1 and come out
    // as "0FFFFFFFF", breaking the two digits per byte.
    for (char c : bytes)
        text += FormatHex(static_cast<unsigned char>(c));
    return text;
}

QString FormatHex(int32_t value)
{
    const QString digits = QString::number(static_cast<uint32_t>(value), 16).toUpper();
    return value < 16 ? QLatin1Char('0') + digits : digits;
}

QByteArray IntToChrLow(int32_t value)
{
    // The low byte whatever the host's byte order: masking, not a look at memory.
    return QByteArray(1, static_cast<char>(static_cast<uint32_t>(value) & 0xFFu));
}

QByteArray NewString(int32_t count, const QByteArray& text)
{
    if (count < 1)
        return QByteArray();
    // The count is in units, not bytes: "ab" with 3 gives six bytes. An empty unit repeated would
    // stay empty, hence the zero byte.
    const QByteArray unit = text.isEmpty() ? QByteArray(1, '\0') : text;
    return unit.repeated(count);
}

// ---------------------------------------------------------------------------------------------

int32_t MsgDlg(int32_t icon, const QString& action, const QString& cancel, const QString& alternate,
               const QString& message, const QString& explanation, const QString& title)
{
    using platform::MessageService;
    using Answer = MessageService::Answer;
    switch (platform::Services::Messages().AskTitled(title, MessageService::IconOfCode(icon), message, explanation,
                                                      action, cancel, alternate)) {
    case Answer::Action: return 1;
    // Without a caption there is no alternate button, so such an answer counts as cancel.
    case Answer::Alternate: return alternate.isEmpty() ? 0 : 2;
    case Answer::Cancel: return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------

QByteArray UTF8TOSJIS(const QString& text, QString* unmappable, QList<TextEncoding::LookAlike>* lookAlikes)
{
    TextEncoding::ShiftJisText sjis = TextEncoding::EncodeShiftJIS(text);
    // Replaces what the caller's string held, even with an empty result.
    if (unmappable)
        *unmappable = sjis.unmappable;
    if (lookAlikes)
        *lookAlikes = sjis.lookAlikes;
    return sjis.bytes;
}

QString ToUTF8(const QByteArray& bytes)
{
    return TextEncoding::DecodeJapanese(bytes);
}

QString ToUTF8(const QString& text)
{
    // Takes off one mark at most; a second one would stay in the text.
    if (text.startsWith(QChar(0xFEFF)))
        return text.mid(1);
    return text;
}

// ---------------------------------------------------------------------------------------------

QString BoolToStr(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool StrToBool(const QString& text)
{
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

} // namespace ZylAction
