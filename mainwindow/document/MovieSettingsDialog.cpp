/*
 * Asks for a video encoder and a picture quality and hands both back as one Choice. Ask is the way
 * in: a function stored by SetAnswer replies in place of the dialog, otherwise a modal dialog is
 * built, run and read through Chosen. The stored function and the stored encoder list sit in
 * function-local statics, so they stay in force for the whole process until they are set again.
 */
#include "mainwindow/document/MovieSettingsDialog.h"

#include "mainwindow/export/MovieWriter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QString DialogTr(const char* text)
{
    return QCoreApplication::translate("MovieSettingsDialog", text);
}

MovieSettingsDialog::Answer& TestAnswer()
{
    // Handed out by reference, so that SetAnswer can replace it and Ask can test it; an empty
    // function means that the dialog is shown.
    static MovieSettingsDialog::Answer answer;
    return answer;
}

std::optional<std::vector<QString>>& TestEncoders()
{
    static std::optional<std::vector<QString>> encoders;
    return encoders;
}

} // namespace

MovieSettingsDialog::MovieSettingsDialog(const std::vector<QString>& encoders, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(DialogTr("Movie Settings"));
    mEncoder = new QComboBox(this);
    mEncoder->setObjectName(QStringLiteral("EncoderBox"));
    // The bare encoder name travels as the item's data and Chosen reads that, so a caption can be
    // reworded without changing the name the movie writer gets.
    for (const QString& name : encoders)
        mEncoder->addItem(EncoderCaption(name), name);

    mQuality = new QSlider(Qt::Horizontal, this);
    mQuality->setObjectName(QStringLiteral("QualitySlider"));
    mQuality->setRange(0, 100);
    mQuality->setPageStep(10);
    mQuality->setValue(kDefaultQuality);
    mQuality->setAccessibleName(DialogTr("Quality")); // the compressor's name comes from its row's label
    auto* least = new QLabel(DialogTr("Least"), this);
    auto* best = new QLabel(DialogTr("Best"), this);
    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(least);
    qualityRow->addWidget(mQuality, 1);
    qualityRow->addWidget(best);

    auto* form = new QFormLayout;
    form->addRow(DialogTr("Compressor:"), mEncoder);
    form->addRow(DialogTr("Quality:"), qualityRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!encoders.empty());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

MovieSettingsDialog::Choice MovieSettingsDialog::Chosen() const
{
    return {mEncoder->currentData().toString(), mQuality->value()};
}

QString MovieSettingsDialog::EncoderCaption(const QString& encoder)
{
    // Two encoders share the H.264 caption; the name in brackets keeps them apart when both are in
    // the list.
    if (encoder == QLatin1String("libx264") || encoder == QLatin1String("libopenh264"))
        return QStringLiteral("H.264 (%1)").arg(encoder);
    if (encoder == QLatin1String("mpeg4"))
        return QStringLiteral("MPEG-4 (%1)").arg(encoder);
    if (encoder == QLatin1String("mjpeg"))
        return QStringLiteral("Motion JPEG (%1)").arg(encoder);
    return encoder;
}

std::vector<QString> MovieSettingsDialog::Encoders()
{
    // The optional tells "nothing set" from "set to an empty list": an empty list is returned as
    // it is and does not fall through to the installed encoders.
    if (TestEncoders())
        return *TestEncoders();
    return MovieWriter::AvailableEncoders();
}

std::optional<MovieSettingsDialog::Choice> MovieSettingsDialog::Ask(const std::vector<QString>& encoders,
                                                                  QWidget* parent)
{
    if (TestAnswer())
        return TestAnswer()(encoders);
    MovieSettingsDialog dialog(encoders, parent);
    // With an empty list the box has no current item and Chosen would give an empty name, so even
    // an accepted dialog counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || encoders.empty())
        return std::nullopt;
    return dialog.Chosen();
}

void MovieSettingsDialog::SetAnswer(Answer answer)
{
    TestAnswer() = std::move(answer);
}

void MovieSettingsDialog::SetEncoders(std::optional<std::vector<QString>> encoders)
{
    TestEncoders() = std::move(encoders);
}
