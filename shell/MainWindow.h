// The main window: the editor pane, the preview pane and the external-source
// pane in a three-way splitter, three button bars, the main menu and the
// status header. The editor host of the tool windows, the hub that every
// other window reaches through Form1.
#pragma once

#include "platform/EditorHost.h"
#include "platform/Form.h"
#include "ui_MainWindow.h"

#include <QTimer>
#include <array>

namespace lunet {
class TAlignManager;
class TSaveDialog;
class TFontDialog;
class TFindDialog;
class TPrintDialog;
}

class TForm1 : public lunet::TForm, public Ui::TForm1, public lunet::TEditorHost {
    Q_OBJECT
public:
    explicit TForm1(QWidget *owner = nullptr);

    // The window's own controls; the editor host's pointers name the same ones.
    using Ui::TForm1::New1;
    using Ui::TForm1::OutsideWeb;
    using Ui::TForm1::OutsideWebPage;
    using Ui::TForm1::ShowHints1;
    using Ui::TForm1::WebPage;

    // ---- Editor host ----
    QWidget *HostWindow() override { return this; }
    int EditorPaneBottom() override;
    QString Browser() const override { return Ini.Browser; }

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

    // ---- Find, clipboard and printing (shell/FindPrint.cpp) ----
    // The clipboard commands on the focused edit control.
    void Cut1Click() override;
    void Copy1Click();
    void Paste1Click();
    void Find1Click();
    void FindDialog1Find();
    void Print1Click();
    // Made at first use, then kept with their choices.
    lunet::TFindDialog *FindDialog1 = nullptr;
    lunet::TPrintDialog *PrintDialog1 = nullptr;
    // ---- end of find, clipboard and printing ----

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
    // The Save As dialog (the shared file chooser is the editor host's OpenWeb).
    lunet::TSaveDialog *SaveWeb = nullptr;
    // ---- end of page files ----

    // ---- Insertion at the caret (shell/Insertion.cpp) ----
    // (The caret routines are the editor host's.)
    void CreateUnevenTags(const QString &code);
    void WebPageKeyUp();
    void WebPageMouseDown();
    void WebPageKeyPress(char &key);

    // Tag commands of the Edit and Insert menus and the attribute bar.
    void Italics1Click();
    void Bold1Click();
    void Underline1Click();
    void Center1Click();
    void CarriageReturn1Click();
    void CarriageReturn2Click();
    void HorizontalBar1Click();
    void SpeedButton35Click();
    void SpeedButton34Click();
    void SpeedButton39Click();
    void SpeedButton38Click();
    void h1Click(QAbstractButton *button);
    // The special-character buttons.
    void SpeedButton20Click();
    void SpeedButton21Click();
    void SpeedButton22Click();
    void SpeedButton25Click();
    void SpeedButton24Click();
    void SpeedButton23Click();
    void SpeedButton26Click();
    void SpeedButton27Click();
    void SpeedButton28Click();
    void SpeedButton29Click();
    void SpeedButton30Click();
    // Every item of the HTML Codes sub-menus.
    void address1Click(QAction *item);
    // Applies the user code in the box.
    void UserCodesChange();
    // The font tag from the font dialog.
    void SpeedButton36Click();
    // Changes the colour or the image named in the selected tag.
    void SpeedButton32Click();


    // The font dialog (the font tag, the editor font); the colour dialog is
    // the editor host's ColorBox.
    lunet::TFontDialog *FontDialog1 = nullptr;
    // ---- end of insertion ----

    // ---- Preview (shell/Preview.cpp) ----
    // Reloads the preview from the editor, keeping the view's place.
    void UpdateWebView() override;
    // How many reloads were asked for (tests read it).
    int UpdateWebViewRequests = 0;
    QTimer *Timer1 = nullptr;
    void Timer1Timer();
    void Refresh1Click();
    void FwdBackClick(QObject *sender);
    void HistoryClick(QAction *item);
    void HTMLSplitHistoryChange();
    void HTMLSplitHotSpotCovered(const QString &src);
    void View1Click();
    // ---- end of preview ----

    // ---- External source and split screen (shell/ExternalSource.cpp) ----
    void Openexternalsource1Click();
    void Closeexternalsource1Click();
    void RightSideClick();
    void SpeedButton31Click();
    void OutsideWebPageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void WebPageDragDrop(QWidget *source, int x, int y);
    // The text being dragged from the external pane into the editor.
    QString DragText;
    // ---- end of external source ----

    // ---- Settings and browser (shell/Settings.cpp) ----
    // Reads "LUNET.INI" and applies it (once, at creation); writes it back.
    void ReadIni();
    void SaveIni();
    void EditorFontOptions1Click();
    void BackgroundColorChange();
    void ChooseBrowserClick();
    void BrowserViewClick();
    void AutoUpdateHTMLViewer1Click();
    void Viewinlineimages1Click();

    // The settings that "LUNET.INI" keeps: read at start, kept current by the
    // commands and toggles, all written back at the end. The editor's look is
    // kept as the texts stored (empty: the editor's own).
    struct Settings {
        bool AutoLoad = true;
        bool ShowHints = true;
        bool AutoUpdateHTML = true;
        bool ShowImages = true;
        bool MasterBar = true;
        bool AttrBar = true;
        bool CharBar = true;
        QString FontName;
        QString FontSize;
        QString FontColor;
        QString BackgroundColor;
        QString Browser; // full path of the browser program
        int Width = 0;   // the stored outer width; 0 when none was stored
    };
    Settings Ini;
    // ---- end of settings ----

protected:
    // The caret's row and column in the status header.
    void ShowLocation() override;
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose() override;

private:
    void setGlyphs();
    void connectHandlers();
    void connectFileHandlers();
    void connectInsertionHandlers();
    void connectSettingsHandlers();
    void connectPreviewHandlers();
    void connectFindPrintHandlers();
    void connectExternalSourceHandlers();
    // The editor, the external pane or its name box when it has the focus.
    QWidget *clipboardControl() const;
    void shareWithTools();
    void loadUserCodes();
    void createHistoryItems();
    void toggleBar(QAction *item, QWidget *bar, int top);
    // Runs a handler of the window for a menu item or a button, through the guard.
    void onItem(QAction *item, void (TForm1::*handler)());
    void onClick(QAbstractButton *button, void (TForm1::*handler)());

    lunet::TAlignManager *align_ = nullptr;
};

extern TForm1 *Form1;
