// The multi-line edit of the class library on a QPlainTextEdit.
//
// Positions count every line break as two characters (CR LF), as the edit
// control of the original platform counts them: a memo position is Qt's
// position plus the number of breaks in front of it.
//
// Two views of the text:
// - logical lines, split at hard breaks only (Text, logicalLines): what the
//   viewer, the evaluator and Save read;
// - displayed rows, the lines as word-wrapped at the pane's width (Lines,
//   LineIndex, LineFromChar): what the caret location, row insertion and
//   page-text printing use. A word longer than a row wraps anywhere.
// A memo that has never been shown has no width yet and does not wrap.
//
// Hooks are std::function members, each call runs inside lunet::guard:
// - OnChange runs after every change of the text, by the user or the program
//   (typing, cut, paste, drop, undo, SelText, Lines.Insert, setText), once per
//   routine and after the caret has reached its place; never for Clear, for a
//   write that changes nothing, nor for a change of font, colours, wrap width
//   or selection.
// - OnKeyPress gets each typed character as its 8-bit code and may replace
//   it or swallow it (Key = 0); characters committed by an input method (dead
//   keys, compose) arrive the same way, one after the other.
// - OnKeyUp runs on key release, and after an input-method commit (no key
//   release follows one) with key 0.
// - OnMouseDown runs after the control has moved the caret.
// - OnDblClick runs after the control has handled a double click (the caret
//   stands in the word clicked).
// - OnDragOver / OnDragDrop: a control drag (platform/DragManager.h) started
//   from another control ends on the left button's release over this memo;
//   OnDragOver answers whether it takes the source, at a point of the memo.
// A character the 8-bit set cannot hold (typed, committed, pasted by key,
// menu or middle button, dropped) goes in as its "&#N;" reference.
//
// A memo may be given a text limit, as an edit control is (setMaxLength).
#pragma once

#include "platform/EditKeys.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace lunet {

class TMemo;

// The displayed rows of a memo, as the class library's Lines object.
class TMemoLines {
public:
    explicit TMemoLines(TMemo &memo) : memo_(memo) {}

    // The rows shown, without the empty row after a final break (an empty
    // memo has 0).
    int Count() const;
    // Row i's text, empty for a row that does not exist.
    QString Strings(int i) const;
    QString operator[](int i) const { return Strings(i); }
    // Puts T and a line break in front of row r (the empty row after a final
    // break counts as a row); the caret ends at the start of the row that
    // moved down. At r = the number of rows T goes on a new last row.
    void Insert(int r, const QString &text);
    void Add(const QString &text) { Insert(Count(), text); }

private:
    TMemo &memo_;
};

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);
    ~TMemo() override;

    TMemoLines Lines;

    // The selection in memo positions. SelStart is the lower end whichever way
    // the user dragged; setting it drops the selection and scrolls the caret
    // into view (the window need not be active). A position between CR and LF
    // stands for the one in front of the break.
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection; the caret ends behind the new text.
    void setSelText(const QString &text);

    // The whole text with CR LF breaks, and its length. Setting it puts in a
    // new text: the undo history starts afresh there (ClearUndo), so undo
    // never brings back what the memo held before.
    QString Text() const;
    void setText(const QString &text);
    int GetTextLen() const;

    // The most bytes the 8-bit text may hold, counted as GetTextLen counts
    // them; 0 (the default) is no limit. With a limit, an edit that would
    // take the text past it is refused whole before anything changes: the
    // user's (typing, an input-method commit, paste, drop) with a beep, the
    // program's (SelText, Lines.Insert, setText) by throwing
    // EOutOfResources "Text greater than 32K" without a change event. A write
    // refused inside an EditStep leaves the step's earlier writes in place.
    // Edits that shrink the text or keep its size always go in, even past
    // the limit, and undo and redo are never limited.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int bytes) { maxLength_ = std::max(0, bytes); }
    // Throws as a refused write does when text, added with nothing taken
    // out, would take the text past the limit: a command that writes several
    // times checks its whole addition first, so that it goes in whole or not
    // at all.
    void checkRoomFor(const QString &text) const;

    // The logical lines; joined with CR LF they give Text() (a final break
    // shows as a last empty line). Setting them is setText.
    QStringList logicalLines() const;
    void setLogicalLines(const QStringList &lines);

    // Whether long lines wrap at the memo's width (they do by default); without
    // wrapping, the displayed rows are the logical lines.
    void setWordWrap(bool on);
    // Whether Tab goes into the text (it does by default) or moves the focus on.
    void setWantTabs(bool on) { setTabChangesFocus(!on); }

    // Empties the memo without a change event; the undo history starts
    // afresh at the empty memo.
    void Clear();
    // Forgets the undo history: undo goes back to the text as it now stands,
    // never past it. Changes no text and reports no change.
    void ClearUndo();

    // Memo position of a displayed row's first character (-1 for no such row).
    int LineIndex(int row) const;
    // Memo position of logical line k's first character (-1 for no such line).
    int LogicalLineIndex(int k) const;
    // The displayed row holding a memo position; a position at a soft wrap
    // belongs to the row that starts there.
    int LineFromChar(int pos) const;

    // Starts a control drag of this memo at once (platform/DragManager.h).
    void BeginDrag();
    bool Dragging() const;

    std::function<void()> OnChange;
    std::function<void(char &key)> OnKeyPress;
    std::function<void(int key, Qt::KeyboardModifiers shift)> OnKeyUp;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;
    std::function<void()> OnDblClick;
    // Answers whether a drop from source is accepted; no hook accepts none.
    std::function<bool(QWidget *source, int x, int y)> OnDragOver;
    std::function<void(QWidget *source, int x, int y)> OnDragDrop;

    // Groups the memo's writes made while it lives into one undo step with
    // one change event at its end.
    class EditStep {
    public:
        explicit EditStep(TMemo &memo);
        ~EditStep();
        EditStep(const EditStep &) = delete;
        EditStep &operator=(const EditStep &) = delete;

    private:
        TMemo &memo_;
    };

    // Qt position <-> memo position.
    int toMemoPosition(int qtPos) const;
    int toQtPosition(int memoPos) const;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
    // Cut, copy and drag carry the selection exactly: breaks as "\n", every
    // other character (the no-break space included) as it stands.
    QMimeData *createMimeDataFromSelection() const override;

private:
    friend class TMemoLines;

    // The rows, the empty row after a final break included, as Qt positions:
    // an index of every row made after a change of the text or its layout
    // (laying out the blocks Qt has not shown), kept until the next, so that
    // a row is found without a walk from the first.
    struct RowSpan {
        int start;
        int end; // behind its last character
    };
    struct RowIndex {
        bool valid = false;
        std::vector<RowSpan> spans;
        std::optional<QString> text; // the document's text, once a row's text was read
    };
    const RowIndex &rows() const;
    int rowCount() const;
    int rowStart(int row) const; // -1 for no such row
    QString rowText(int row) const;
    void layOut(const QTextBlock &block) const;
    void watchRows();

    // Replaces Qt positions [from, to) by text as one undo step; the caret
    // ends at caretAfter (a Qt position) or behind the text when it is -1.
    void replaceRange(int from, int to, const QString &text, int caretAfter = -1);
    QString rangeText(int from, int to) const;

    // The text limit. A user's edit is one scope (typing, a commit, a paste,
    // a drop): a write that would pass the limit is refused, and at the
    // scope's end the edit is taken back whole and the memo beeps.
    class UserEdit;
    bool passesLimit(int before, int after) const;
    // Whether value may take the place of Qt positions [from, to); a
    // program's write past the limit throws.
    bool roomFor(int from, int to, const QString &value);
    // The text Qt's own handling of a key puts in place of the selection.
    QString qtKeyText(const QKeyEvent *e) const;

    // What the user types or an input method commits; typeCode is what an
    // 8-bit code does at the selection.
    editkeys::Typing<TMemo, EditStep> typing();
    void typeCode(char code);

    void contentsChanged(int from, int removed, int added);
    void fireChange();

    int scopeDepth_ = 0;
    // A write of the open step went in: later writes join its undo command.
    bool stepWritten_ = false;
    bool changePending_ = false;
    bool muted_ = false;
    mutable RowIndex rows_;
    mutable bool layingOut_ = false;
    int maxLength_ = 0;
    UserEdit *userEdit_ = nullptr; // the user's edit under way, when limited
};

} // namespace lunet
