#include "widgets/AboutTexts.h"

#include "shared/ZylActionTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace AboutTexts {

QString MakerNotice()
{
    // Short enough for the splash's notice label (183 pixels, 10-pixel bold) with the wide
    // fonts Linux gives, so that neither line wraps nor reaches under the address label.
    return QStringLiteral("\u00A9 The ZylAction Developers\rAll rights reserved.");
}

QString MakerWebAddress()
{
    return QStringLiteral("https://zylaction.example/");
}

QString MakerMailAddress()
{
    return QStringLiteral("support@zylaction.example");
}

QString SpecialThanks()
{
    return ZylAction::kSpecialThanks();
}

QString ShortVersion(const QString& applicationVersion)
{
    const QString version = applicationVersion.trimmed();
    static const QRegularExpression leadingNumbers(QStringLiteral("^\\d+(\\.\\d+){0,2}"));
    const QRegularExpressionMatch match = leadingNumbers.match(version);
    return match.hasMatch() ? match.captured(0) : version;
}

QString ShortVersion()
{
    return ShortVersion(QCoreApplication::applicationVersion());
}

QString VersionLabel()
{
    return QStringLiteral("v ") + ShortVersion();
}

QString ForLabel(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

} // namespace AboutTexts
