#pragma once
#include <QString>

// The texts that the About box and the splash window show. Line breaks are CRs, as everywhere in
// the app's own texts; the windows turn them into label line breaks.
namespace AboutTexts {

// The maker's rights notice, two lines.
QString MakerNotice();
QString MakerWebAddress();
QString MakerMailAddress();

// The credits text (the localized constant ZylAction.kSpecialThanks).
QString SpecialThanks();

// The application's short version: the leading "major.minor.patch" numbers of the application
// version ("1.2.3-beta" gives "1.2.3", "2.0.1.77" gives "2.0.1"); a version that does not start
// with a number is taken whole, trimmed.
QString ShortVersion(const QString& applicationVersion);
QString ShortVersion(); // of QCoreApplication::applicationVersion()

// The version label's text: "v " and the short version.
QString VersionLabel();

// Carriage returns (and CR LF) as label line breaks.
QString ForLabel(const QString& text);

} // namespace AboutTexts
