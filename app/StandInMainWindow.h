#pragma once
#include "menus/CommandTarget.h"
#include "menus/MainWindowHost.h"

#include <QMainWindow>
#include <QString>

class QPlainTextEdit;

// The main window until the real one (ActionWindow) is there: titled as the real one ("Zyl
// Action Simulator 01"), numbered and listed in ZylRobo::gActiveWindow and the Window menu, with
// its own menu bar from MenuBar1 and a plain editor holding the document's text. Closing it with
// unsaved changes asks Save / Don't Save / Cancel. Save writes the text as the program files are
// written (Shift-JIS, CR LF, atomically, Mac creator "ZylA").
class StandInMainWindow : public QMainWindow, public MainWindowHost, public menus::CommandTarget {
    Q_OBJECT
public:
    StandInMainWindow();
    ~StandInMainWindow() override;

    // MainWindowHost
    QWidget* Window() override { return this; }
    int32_t WinID() const override { return mWinID; }
    QString DocumentPath() const override { return mFile; }
    void SetFile(const QString& path) override;
    void ApplyPreferenceChanges(bool floorChanged, bool bracketChanged) override;

    // CommandTarget
    void Event_EnableMenuItems() override;

    QPlainTextEdit* Editor() const { return mEditor; }
    // True when the editor's text differs from the last loaded or saved text.
    bool IsModified() const;
    // Puts a line into the editor as a line of its own, in place of the selection: at the caret
    // when it stands at the start of a line, else at the start of the next line (the caret's line
    // gets a line end first when it is the last one).
    void DoCommandWrite(const QString& line);
    // Saves the document (asking for a file when it has none); false when nothing was saved.
    bool DoSave(bool askForFile);

    int32_t mWinID = 0;
    QString mFile;     // canonical path; empty while untitled
    QString mPrevSave; // the text as last loaded or saved

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AddMenuHandlers();
    bool AskToSaveBeforeClosing();
    void Event_Close();

    QPlainTextEdit* mEditor = nullptr;
    bool mClosed = false;
};
