#include "scene3d/Reader3DMF.h"

namespace scene3d {

QString Reader3DMF::TooLargeMessage()
{
    return QStringLiteral("The 3DMF text is larger than %1 MB and is not read.")
        .arg(kMaxInputBytes / (1024 * 1024));
}

Reader3DMF::Result Reader3DMF::Read(const QByteArray& text)
{
    Result r;
    if (text.size() > kMaxInputBytes) {
        r.Error = TooLargeMessage();
        return r;
    }
    r.Error = QStringLiteral("not yet implemented");
    return r;
}

} // namespace scene3d
