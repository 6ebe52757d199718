/*
 * Runs a handler's body, turns whatever it throws into a readable text and passes that text to the
 * message service unless the same one was reported before. The set of reported texts lasts for the
 * whole process.
 */
#include "platform/HandlerGuard.h"

#include "platform/NilObjectError.h"
#include "platform/Services.h"

#include <QSet>

namespace platform {

namespace {
QSet<QString>& ShownReports()
{
    static QSet<QString> shown;
    return shown;
}
} // namespace

QString HandlerGuard::Describe(const QString& where, const std::exception_ptr& error)
{
    QString what;
    try {
        std::rethrow_exception(error);
    } catch (const NilObjectError& e) {
        // NilObjectError derives from std::exception, so this clause must come first to give its
        // own wording.
        what = QStringLiteral("A missing object was used (%1).").arg(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
        what = QStringLiteral("Unknown error.");
    }
    return QStringLiteral("An unexpected error occurred in %1:\n%2").arg(where, what);
}

bool HandlerGuard::Run(const QString& where, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (...) {
        const QString text = Describe(where, std::current_exception());
        if (!ShownReports().contains(text)) {
            // Marked before showing: a message box runs an event loop, and the same failure there
            // must not open a second box.
            ShownReports().insert(text);
            try {
                Services::Messages().ShowMessage(text);
            } catch (...) {
                // Reporting must never throw out of a handler either.
            }
        }
        return false;
    }
}

void HandlerGuard::ResetShownReports()
{
    ShownReports().clear();
}

} // namespace platform
