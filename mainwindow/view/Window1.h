#pragma once
// The part-position list: a small window "Untitled" with one list box of four columns ("#", "X",
// "Y", "Z") that the main window's diagnostic button fills with the positions of two joints'
// parts. One window at most: Instance() makes and shows it on first use; closing it deletes it,
// and the next use makes a fresh one.

#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"

#include <QList>
#include <QWidget>

class QTreeWidget;

class Window1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 655;
    static constexpr int kHeight = 300;
    static constexpr int kFirstColumnWidth = 40;

    /// The list window, made and shown when there is none (an existing one is not raised).
    static Window1* Instance();
    /// The list window when there is one (nothing is made).
    static Window1* Existing();

    ~Window1() override;

    /// The list: one row per part, the cells "#", "X", "Y", "Z".
    QTreeWidget* ListBox1() const;

    const platform::ControlRegistry& Controls() const { return mControls; }
    /// The layout table of the window's controls.
    static const QList<platform::ControlSpec>& ControlsTable();

protected:
    /// The window settings: title, kind, fixed size, title-bar buttons.
    void Layout();
    void CreateControls();
    void _CreateControls0();

    void closeEvent(QCloseEvent* event) override;

private:
    explicit Window1(QWidget* parent = nullptr);

    platform::ControlRegistry mControls;
};
