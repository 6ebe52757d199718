/*
 * Collects libtiff's errors and warnings by giving both one handler, which appends to the caller's
 * string through a raw pointer, so that string must outlive a handle opened with the options.
 */
#include "mainwindow/export/TiffMessages.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Appends one message, a line each; returning 1 tells libtiff the message was handled.
int KeepMessage(TIFF*, void* user, const char* module, const char* fmt, va_list ap)
{
    char buffer[512];
    // A message over 511 bytes is cut, still with its closing zero.
    std::vsnprintf(buffer, sizeof buffer, fmt, ap);
    auto* messages = static_cast<QString*>(user);
    if (!messages->isEmpty())
        messages->append(QLatin1Char('\n'));
    if (module && *module)
        messages->append(QString::fromUtf8(module) + QStringLiteral(": "));
    messages->append(QString::fromUtf8(buffer));
    return 1;
}

} // namespace

TIFFOpenOptions* TiffOptionsKeepingMessages(QString* messages)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, KeepMessage, messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, KeepMessage, messages);
    return options;
}
