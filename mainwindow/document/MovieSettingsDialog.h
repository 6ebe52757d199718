#pragma once
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QSlider;

// The movie export's compression settings: which of the installed encoders and how good a
// picture (0 smallest file .. 100 best). A small modal dialog with OK and Cancel.
//
// Tests never see the dialog: SetAnswer puts a function in its place, and SetEncoders pretends
// another set of installed encoders (none, for instance).
class MovieSettingsDialog : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        QString encoder; // an encoder name of MovieWriter ("libx264", "mpeg4", ...)
        int quality = kDefaultQuality;
    };
    static constexpr int kDefaultQuality = 75;

    MovieSettingsDialog(const std::vector<QString>& encoders, QWidget* parent = nullptr);

    // What the controls show now.
    Choice Chosen() const;
    QComboBox* EncoderBox() const { return mEncoder; }
    QSlider* QualitySlider() const { return mQuality; }

    // The caption of an encoder in the list ("H.264 (libx264)").
    static QString EncoderCaption(const QString& encoder);

    // The encoders that can be offered: those of the installed libavcodec, best first, unless a
    // test has set others. Empty when none is installed.
    static std::vector<QString> Encoders();
    // Asks the user (or the test's answer); nullopt when the user cancels.
    static std::optional<Choice> Ask(const std::vector<QString>& encoders, QWidget* parent);

    using Answer = std::function<std::optional<Choice>(const std::vector<QString>& encoders)>;
    // An empty function puts the real dialog back.
    static void SetAnswer(Answer answer);
    // nullopt puts the installed encoders back.
    static void SetEncoders(std::optional<std::vector<QString>> encoders);

private:
    QComboBox* mEncoder = nullptr;
    QSlider* mQuality = nullptr;
};
