#include "model/Robo3DSupport.h"

#include <QDir>
#include <QStandardPaths>

#include <cmath>

namespace robo3D::detail {

QString Word(BodyWord word)
{
    switch (word) {
    case BodyWord::Left: return QStringLiteral("Left");
    case BodyWord::Right: return QStringLiteral("Right");
    case BodyWord::Ankle: return QStringLiteral("Ankle");
    case BodyWord::Knee: return QStringLiteral("Knee");
    case BodyWord::Hip: return QStringLiteral("Hip");
    case BodyWord::Shoulder: return QStringLiteral("Shoulder");
    case BodyWord::Elbow: return QStringLiteral("Elbow");
    case BodyWord::Hand: return QStringLiteral("Hand");
    case BodyWord::Head: return QStringLiteral("Head");
    case BodyWord::AbdAdd: return QStringLiteral("Abd/Add");
    case BodyWord::FlexExt: return QStringLiteral("Flex/Ext");
    case BodyWord::Rotate: return QStringLiteral("Rotate");
    case BodyWord::Space: return QString();
    }
    return QString();
}

QByteArray FloorPlateText(int)
{
    return QByteArray();
}

QString MakerFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    if (base.isEmpty())
        return QString();
    QDir dir(base);
    if (!dir.mkpath(QStringLiteral("Brenmoor Utilities")))
        return QString();
    return dir.filePath(QStringLiteral("Brenmoor Utilities"));
}

QString FormatNumber(double value)
{
    QString s = QString::number(value, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

double ReadNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    int start = i;
    while (i < t.size() && (t[i].isDigit() || t[i] == QLatin1Char('.')))
        ++i;
    bool ok = false;
    double v = t.left(i).toDouble(&ok);
    if (!ok || i == start)
        return 0;
    return std::isfinite(v) ? v : 0;
}

} // namespace robo3D::detail
