#pragma once
// Row makers for the main window's layout tables (ControlsBatch0.cpp .. ControlsBatch8.cpp): one
// function per kind of control, so that a table reads as one line per control with the values
// that set it apart. Positions are window coordinates, also for a control inside a group box
// ("parent"). A row that names any edge lock has all four: the ones it does not name are false.
//
// Two properties are not platform properties but are resolved by the window's creation step
// before the row is built, as the creation code sets them: "helpTagKey" (the name of one of the
// window's localized texts, which becomes "helpTag") and "pictureName" (a picture of the
// Resources catalogue, which becomes "picture").

#include "platform/ControlTable.h"

namespace ActionWindowLayout {

using platform::ControlSpec;

// Sizes of the servo rows' controls.
inline constexpr int kSliderWidth = 100;
inline constexpr int kSliderHeight = 23;
inline constexpr int kArrowsWidth = 13;
inline constexpr int kArrowsHeight = 23;
inline constexpr int kDotSize = 10;
inline constexpr int kCopyButtonSize = 16;

// An edge lock or check box that is on, as the tables write it.
inline constexpr bool on = true;

// A spare row's check box, slider and label: beside the window, locked right, hidden until the
// panel shows the spare channels; its arrows are locked to no edge.
inline const QVariantMap kSpare{{"lockRight", true}, {"visible", false}};
inline const QVariantMap kSpareUnlocked{{"visible", false}};

// The dot families' fill colours.
inline constexpr int kRed = 0xFF0000;        // DefaultOV, ServoDV, CameraDV, CameraDEFAULT
inline constexpr int kMagenta = 0xE61FE7;    // ServoMoveOV
inline constexpr int kGreen = 0x00FE00;      // ServoOnOV (not 00FF00)
inline constexpr int kYellow = 0xE7E219;     // ServoOffOV
inline constexpr int kBlue = 0x0000FF;       // ReadServoOV
inline constexpr int kBrown = 0x804000;      // ServoStatusOV

// A framed box without caption (the panel's boxes) or with one (the camera group).
ControlSpec GroupBox(const char* name, const char* parent, int left, int top, int width, int height,
                     int fontSize, int tabIndex, const QString& caption = QString(), QVariantMap more = {});

// A bold caption label of the servo panel ("Right", "Arm").
ControlSpec PanelCaption(const char* name, const char* parent, int left, int top, int width, const QString& text,
                         int tabIndex);

// A label: align 0 left, 2 right.
ControlSpec Label(const char* name, int index, const char* parent, int left, int top, int width, int height,
                  const QString& text, int fontSize, int align, QVariantMap more = {});

// The five controls of a servo row (a tabIndex of -1: none given).
ControlSpec ServoSlider(int servo, const char* parent, int left, int top, int value, int tabIndex,
                        QVariantMap more = {});
ControlSpec ServoLabel(int servo, const char* parent, int left, int top, int height, int value, int tabIndex,
                       QVariantMap more = {});
ControlSpec ServoCheck(int servo, const char* parent, int left, int top, int width, int height, const QString& caption,
                       bool checked, int tabIndex, QVariantMap more = {});
ControlSpec ServoArrows(int servo, const char* parent, int left, int top, QVariantMap more = {});

// An oval dot of a family, with the literal help tag "Reset" its Open handler replaces
// (a tabIndex of -1: none given).
ControlSpec Dot(const char* family, int index, const char* parent, int left, int top, int fill, int tabIndex,
                QVariantMap more = {});

// A picture button; the help tag is a localized text (helpTagKey) or a literal (helpTag).
ControlSpec PictureButton(const char* name, int index, const char* parent, int left, int top, int size,
                          const char* picture, QVariantMap more);

// A copy button of the panel: 16 by 16, its help tag a copy text, its picture an arrow.
ControlSpec CopyButton(int index, const char* parent, int left, int top, const char* helpTagKey,
                       const char* picture);

// A slider or scroll bar with its range and start value; line step 1, page step 20, live scroll.
ControlSpec Slider(const char* kind, const char* name, int index, const char* parent, int left, int top, int width,
                   int height, int minimum, int maximum, int value, QVariantMap more = {});

// The row with its code-set properties resolved: "helpTagKey" becomes the localized "helpTag",
// "pictureName" the catalogue's "picture" (a null picture when the file cannot be read).
ControlSpec WithCodeSetProperties(ControlSpec row);

// A window-level control of any other kind.
ControlSpec Plain(const char* name, int index, const char* kind, int left, int top, int width, int height,
                  QVariantMap properties);

} // namespace ActionWindowLayout
