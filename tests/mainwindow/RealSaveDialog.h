#pragma once
// Runs `run` with the real save dialog in place of the test's fake file dialogs: once the dialog
// is up it goes to `folder`, `typed` is typed into its name field and the Save button pressed.
// True when a save dialog came up and took the name.
#include "platform/Services.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace mainwindowtest {

inline bool SaveThroughRealDialog(const std::function<void()>& run, const QString& folder, const QString& typed)
{
    platform::FileDialogService* fake = platform::Services::Install(static_cast<platform::FileDialogService*>(nullptr));
    bool answered = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        dialog->setDirectory(folder);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        answered = true;
        name->setText(typed);
        static_cast<QDialog*>(dialog)->accept(); // as the Save button does
    });
    watch.start();
    run();
    platform::Services::Install(fake);
    return answered;
}

} // namespace mainwindowtest
