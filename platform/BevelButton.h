#pragma once
#include <QPushButton>
#include <QStringList>

class QMenu;

namespace platform {

// The framework's bevel button: a small button whose caption may stand left, right or centred,
// that is plain or a toggle, and that may carry a menu. A button with a menu shows it when
// pressed; choosing row i sets MenuValue to i and raises action(). Without a menu a click raises
// action() (a toggle flips its Value first). Rows may be added at any time.
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    // HasMenu: no menu, a menu below the button, a menu with its arrow at the right.
    enum class Menu { None = 0, Normal = 1, ArrowRight = 2 };
    // CaptionAlign as the framework numbers it.
    enum class Align { Left = 0, Right = 1, System = 2, Centre = 3 };

    explicit BevelButton(const QString& caption = QString(), QWidget* parent = nullptr);

    void SetHasMenu(Menu menu);
    Menu HasMenu() const { return mHasMenu; }
    void SetCaptionAlign(Align align);
    Align CaptionAlign() const { return mAlign; }
    // ButtonType: 0 plain, 1 toggle.
    void SetToggle(bool toggle) { setCheckable(toggle); }
    bool IsToggle() const { return isCheckable(); }
    bool Value() const { return isChecked(); }
    void SetValue(bool value) { setChecked(value); }

    void AddRow(const QString& text);
    // Renames a row; a row that does not exist is left alone.
    void SetRow(int row, const QString& text);
    void DeleteAllRows();
    int RowCount() const { return static_cast<int>(mRows.size()); }
    QString List(int row) const { return mRows.value(row); }

    // The chosen row, from 0 (0 before any choice). Setting it raises nothing.
    int MenuValue() const { return mMenuValue; }
    void SetMenuValue(int row) { mMenuValue = row; }

    // Chooses a row as the user does from the menu: sets MenuValue and raises action().
    void ChooseRow(int row);

    // Where the caption is drawn: the button less its margins and the menu arrow.
    QRect CaptionRect() const;

    // The menu while it is shown (tests close it); nullptr otherwise.
    QMenu* ShownMenu() const { return mShownMenu; }

signals:
    void action();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect ArrowRect() const;
    void Clicked();
    void ShowMenu();

    Menu mHasMenu = Menu::None;
    Align mAlign = Align::Centre;
    QStringList mRows;
    int mMenuValue = 0;
    QMenu* mShownMenu = nullptr;
};

} // namespace platform
