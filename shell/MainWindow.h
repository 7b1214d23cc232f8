// The main window: the editor pane, the preview pane and the external-source
// pane in a three-way splitter, three button bars, the main menu and the
// status header. The hub that every other window reaches through Form1.
#pragma once

#include "platform/Form.h"
#include "ui_MainWindow.h"

#include <array>

namespace lunet {
class TAlignManager;
class TOpenDialog;
class TSaveDialog;
}

class TForm1 : public lunet::TForm, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget *owner = nullptr);

    // The ten run-time items of the History menu.
    std::array<QAction *, 10> HistoryItems{};

    // Button bars.
    void MasterButtonBar1Click();
    void AttrButtonBar1Click();
    void CharButtonBar1Click();
    void ShowHints1Click();
    void Contents1Click();
    void About1Click();
    void Exit1Click();

    // Commands that only open another window.
    void Heading1Click();
    void InsertClick();
    void ListType1Click();
    void Image1Click();
    void SomeText1Click();
    void URLReference1Click();
    void Evaluate1Click();
    void WiseGuy1Click();
    void FormWiseGuy1Click();
    void FrameWiseGuy1Click();
    void TextRollUp1Click();
    void HeadingRollUpClick();
    void TablesRollUpClick();
    void ListsRollUpClick();
    void HorizontalRuleRollUpClick();
    void TableCellAttributes1Click();
    void AddUserCodes1Click();

    // The top of a bar in the stack (its place among the visible bars).
    int barTop(QWidget *bar) const;

    // ---- Page files (shell/PageFiles.cpp) ----
    void New1Click();
    void OpenWeb1Click();
    void Save1Click();
    void SaveAs1Click();
    void CloseWeb1Click();
    void CreateIndexofImages1Click();
    void AutoLoadLastOpened1Click();
    void Last4Click(QAction *item);

    // Loads a page file (as a rule a full path) into the editor. An empty
    // name only scrolls the preview to its top; a name that finds no file or a
    // file over 32,758 bytes is refused before anything changes.
    void LoadFile(const QString &name);
    // Starts an empty, unnamed page; PageFolder stays.
    void ClearPage();
    // Records name as the newest of the last four pages.
    void SetLastFiles(const QString &name);
    // Shows the non-empty entries in the Last1 to Last4 items.
    void SetLastFilesMenu();

    // The last four pages as full paths, newest first (entry 1 at index 0);
    // an empty entry is unused.
    std::array<QString, 4> LastFileList{};
    // The shared file chooser (each caller sets FilterIndex first) and the
    // Save As dialog.
    lunet::TOpenDialog *OpenWeb = nullptr;
    lunet::TSaveDialog *SaveWeb = nullptr;
    // ---- end of page files ----

    // ---- Insertion at the caret (shell/Insertion.cpp) ----
    void GetLocation();
    void InsertText(const QString &s);
    void InsertSelected(const QString &tag);
    void InsertSelected2(const QString &open, const QString &close);
    void CreateUnevenTags(const QString &code);
    void WebPageChange();
    // ---- end of insertion ----

    // ---- Settings and browser (shell/Settings.cpp) ----
    void ReadIni();
    void SaveIni();
    // ---- end of settings ----

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose() override;

private:
    void connectHandlers();
    void connectFileHandlers();
    void connectInsertionHandlers();
    void connectSettingsHandlers();
    void loadUserCodes();
    void createHistoryItems();
    void toggleBar(QAction *item, QWidget *bar, int top);

    lunet::TAlignManager *align_ = nullptr;
};

extern TForm1 *Form1;
