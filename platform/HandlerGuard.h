#pragma once
#include <exception>
#include <functional>
#include <QString>

namespace platform {

// Every event handler boundary runs its body through GuardHandler: an exception never leaves a
// handler. An unexpected one is shown once, in a message box, and the app goes on.
class HandlerGuard {
public:
    // Runs body; returns false when it threw. `where` names the handler in the report.
    static bool Run(const QString& where, const std::function<void()>& body);

    // The text shown for a failure (also used by tests).
    static QString Describe(const QString& where, const std::exception_ptr& error);

    // Reports already shown in this run (each distinct text once).
    static void ResetShownReports();
};

} // namespace platform
