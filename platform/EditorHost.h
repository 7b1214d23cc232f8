// The one way the tool windows reach the editor: its panes, the caret
// routines, the preview's reload, the shared dialogs and the main window's
// commands and geometry. The main window is the host; the program's start
// hands it to every tool window it creates (the tool's constructor takes it),
// and a test may host a tool on a bare memo instead.
//
// The page-model state (PageModified, PageFolder, CaretRow, ViewerBusy, the
// wizard flags...) comes with this header: see platform/PageModel.h.
#pragma once

#include "platform/PageModel.h"

#include <QString>
#include <QStringList>

class QAction;
class QWidget;

namespace lunet {

class TColorDialog;
class TEdit;
class TMemo;
class TOpenDialog;

// The filters of the shared open dialog OpenWeb, counted from 1: a caller
// sets OpenWeb->FilterIndex to one of them before Execute.
enum TOpenWebFilter { owWebPage = 1, owGraphic = 2, owHtmlDocument = 3, owExecutable = 4 };

class TEditorHost {
public:
    virtual ~TEditorHost();

    // ---- Panes, controls and shared dialogs (set by the host once it has them) ----
    // The editor pane: the page's text (Lines, SelText, SelStart...).
    TMemo *WebPage = nullptr;
    // The external-source pane, and the edit naming its file: a non-empty
    // OutsideWeb->Text() means an external document is open.
    TMemo *OutsideWebPage = nullptr;
    TEdit *OutsideWeb = nullptr;
    // The shared file chooser (see TOpenWebFilter) and colour dialog.
    TOpenDialog *OpenWeb = nullptr;
    TColorDialog *ColorBox = nullptr;
    // The "New" command (trigger() it as the user's click would: it asks
    // about a modified page, then runs the new-page template modally) and the
    // "Show hints" toggle (isChecked(): whether tool tips are shown).
    QAction *New1 = nullptr;
    QAction *ShowHints1 = nullptr;

    // ---- The caret and insertion at it ----
    // Sets CaretRow and CaretCol (zero-based displayed row and column) from
    // the editor's selection start and shows them.
    void GetLocation();
    // Focuses the editor and puts s in at the selection start; the selection
    // is dropped (its text stays behind s) and the caret ends behind s.
    void InsertText(const QString &s);
    // Puts the tag in front of the selection and its closing tag ("/" after
    // "<") behind it.
    void InsertSelected(const QString &tag);
    // Puts open in front of the selection and close behind it, as one undo
    // step; a selection then covers both tags, no selection leaves the caret
    // between them.
    void InsertSelected2(const QString &open, const QString &close);
    // Puts the lines, each with a line break, in front of displayed row r as
    // one edit: the text of inserting them one by one at r, last first. The
    // caret ends at the start of the row that moved down.
    virtual void InsertLines(int row, const QStringList &lines);
    // The page differs from its file (the editor's change event; tools call
    // it after their insertions).
    virtual void WebPageChange();
    // The process's current folder becomes PageFolder: without its trailing
    // "/" unless it is three characters or fewer (a root); an empty PageFolder
    // leaves it. Throws EInOutError when the folder cannot be entered.
    void EnterPageFolder();
    // The page is no longer its file's: PageFileName empty and the host's
    // caption "Lunet! "; PageFolder stays and the preview is not reloaded.
    void UnnamePage();

    // ---- The host's own parts ----
    // Reloads the preview from the editor, keeping its place; does nothing
    // while ViewerBusy is set.
    virtual void UpdateWebView() = 0;
    // Cuts the selection of the host's active edit control to the clipboard.
    virtual void Cut1Click() = 0;
    // The window that owns the tool windows (the main window); none for a
    // bare host.
    virtual QWidget *HostWindow() = 0;
    // Screen Y of the editor pane's bottom as the main window lays it out:
    // the top of its client area + the splitter's top + the pane's height.
    virtual int EditorPaneBottom() = 0;
    // The settings' browser program, the one "View Page in Browser" starts;
    // empty when none is chosen (and for a bare host).
    virtual QString Browser() const { return {}; }

protected:
    // Shows CaretRow and CaretCol to the user (GetLocation calls it).
    virtual void ShowLocation() {}
};

} // namespace lunet
