#pragma once
// Text in any encoding ICU knows, for the tests of the encoding guess: the bytes another editor
// would have written.
#include <QByteArray>
#include <QString>

#include <unicode/ucnv.h>

#include <memory>

namespace testsupport {

// The text in the encoding ICU names `converter`, or nothing when it cannot hold all of it.
inline QByteArray IcuEncoded(const QString& text, const char* converter)
{
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> cnv(ucnv_open(converter, &err), ucnv_close);
    if (U_FAILURE(err))
        return {};
    ucnv_setFromUCallBack(cnv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    QByteArray out(text.size() * 8 + 16, Qt::Uninitialized);
    err = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(cnv.get(), out.data(), static_cast<int32_t>(out.size()),
                                      reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()), &err);
    if (U_FAILURE(err))
        return {};
    out.truncate(n);
    return out;
}

} // namespace testsupport
