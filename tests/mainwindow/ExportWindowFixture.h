#pragma once
// Main windows whose exports are looked at: a recording snapshot module, the movie settings
// dialog answered by the test, and a helper that makes a run of the window's program.
#include "ViewWindowFixture.h"

#include "mainwindow/document/MovieSettingsDialog.h"
#include "menus/SnapshotSeam.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"

#include <QDir>
#include <QImage>
#include <QList>

#include <optional>

namespace mainwindowtest {

// A snapshot module that keeps what the window hands it.
class RecordingSnapshots : public SnapshotLink {
public:
    void DoExpotJPEGImage(const QImage& picture, const QString& code) override
    {
        pictures.append(picture);
        codes.append(code);
    }
    QByteArray JpegComment(const QString&) override { return {}; }

    QList<QImage> pictures;
    QStringList codes;
};

class ExportWindowFixture : public ViewWindowFixture {
protected:
    void SetUp() override
    {
        ViewWindowFixture::SetUp();
        SnapshotLink::Install(&snapshots);
        MovieSettingsDialog::SetAnswer([this](const std::vector<QString>& encoders) {
            offeredEncoders = encoders;
            ++settingsAsked;
            return settingsAnswer;
        });
    }
    void TearDown() override
    {
        MovieSettingsDialog::SetAnswer({});
        MovieSettingsDialog::SetEncoders(std::nullopt);
        SnapshotLink::Install(nullptr);
        ViewWindowFixture::TearDown();
    }

    // A window holding a finished run of the program (its frames analysed, not playing).
    ActionWindow* WindowWithRun(const QString& program)
    {
        ActionWindow* w = OpenWindow();
        w->MoveEF()->SetText(program);
        w->PlayPB_Action(w->PlayPB());
        w->PausePB_Action(w->PausePB());
        return w;
    }

    // Files (hidden ones too) in a folder.
    static QStringList FilesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    RecordingSnapshots snapshots;
    std::optional<MovieSettingsDialog::Choice> settingsAnswer = MovieSettingsDialog::Choice{QString(), 75};
    std::vector<QString> offeredEncoders;
    int settingsAsked = 0;
};

} // namespace mainwindowtest
