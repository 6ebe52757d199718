#pragma once
// The collision window: the self-collision report of a robot as text in the field `cef` and as
// a front view of the robot made of 17 lamps `crt(0..16)`. Any change of the text, typed or
// written by the program, fills red every lamp whose two-digit part number followed by "/" the
// text holds, and white every other lamp from 1 to 16; lamp 0 is a box apart and never changes.
//
// One window at most: Instance() makes and shows it on first use; closing it deletes it, and
// the next use makes a fresh one with every lamp white.

#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QList>
#include <QWidget>

class QLineEdit;

namespace platform {
class ShapeControl;
}

class ConflictWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLampCount = 17;
    static constexpr int kWidth = 434;
    static constexpr int kHeight = 347;
    static inline const QColor kLit = QColor(0xFF, 0x00, 0x00);
    static inline const QColor kDark = QColor(0xFF, 0xFF, 0xFF);

    /// The collision window, made and shown when there is none.
    static ConflictWindow* Instance();
    /// The collision window when there is one (nothing is made).
    static ConflictWindow* Existing();

    ~ConflictWindow() override;

    /// The report field.
    QLineEdit* cef() const;
    /// Lamp index (0..16); null for any other index.
    platform::ShapeControl* crt(int index) const;

    /// The text-change handler of `cef`: recolours lamps 1 to 16 from the field's text.
    void cef_TextChange(QLineEdit* field);

    const platform::ControlRegistry& Controls() const { return mControls; }
    /// The layout table of the window's controls.
    static const QList<platform::ControlSpec>& ControlsTable();

protected:
    /// The window settings: title, kind, fixed size, title-bar buttons.
    void Layout();
    void CreateControls();
    void CreateControls0();

    void closeEvent(QCloseEvent* event) override;

private:
    explicit ConflictWindow(QWidget* parent = nullptr);

    platform::ControlRegistry mControls;
};
