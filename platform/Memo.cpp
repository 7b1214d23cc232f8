#include "platform/Memo.h"

#include "platform/AnsiCodec.h"
#include "platform/Beep.h"
#include "platform/DragManager.h"
#include "platform/Exceptions.h"
#include "platform/Guard.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace lunet {

// ---- Rows -------------------------------------------------------------------

int TMemoLines::Count() const
{
    // An empty last block, whose length 1 is just its separator, is not counted: an empty memo has
    // 0 lines, and "a" followed by a break has 1.
    const int rows = memo_.rowCount();
    return memo_.document()->lastBlock().length() == 1 ? rows - 1 : rows;
}

QString TMemoLines::Strings(int i) const { return memo_.rowText(i); }

void TMemoLines::Insert(int r, const QString &text)
{
    const int rows = memo_.rowCount();
    if (r < 0 || r > rows)
        return;
    if (r < rows) {
        const int at = memo_.rowStart(r);
        memo_.replaceRange(at, at, text + QStringLiteral("\r\n"));
        return;
    }
    // A new last row, behind the last row whether it holds text or not.
    const QTextBlock last = memo_.document()->lastBlock();
    const int end = last.position() + last.length() - 1;
    memo_.replaceRange(end, end, QStringLiteral("\r\n") + text);
}

// The row walks call this before reading lineCount(), which is 0 for a block not yet laid out and
// would shift the numbers of all rows after it.
void TMemo::layOut(const QTextBlock &block) const
{
    // Qt lays out only the blocks it shows; rows below the view need theirs.
    if (block.layout()->lineCount() > 0)
        return;
    if (auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document()->documentLayout()))
        layout->ensureBlockLayout(block);
}

const TMemo::RowIndex &TMemo::rows() const
{
    // A change of the text or of the layout while the blocks are laid out
    // sends the walk round again; a few rounds at most.
    for (int round = 0; !rows_.valid && round < 3; ++round) {
        rows_.valid = true;
        rows_.spans.clear();
        rows_.text.reset();
        layingOut_ = true;
        int position = 0;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            layOut(b);
            const QTextLayout *layout = b.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const int end = i + 1 < layout->lineCount() ? layout->lineAt(i + 1).textStart() : b.length() - 1;
                rows_.spans.push_back({position + layout->lineAt(i).textStart(), position + end});
            }
            position += b.length();
        }
        layingOut_ = false;
    }
    return rows_;
}

void TMemo::watchRows()
{
    const auto forget = [this] { rows_.valid = false; };
    connect(document(), &QTextDocument::contentsChange, this, forget);
    const QAbstractTextDocumentLayout *layout = document()->documentLayout();
    // Qt drops the layouts of every block at a new width, font or wrap mode.
    connect(layout, &QAbstractTextDocumentLayout::update, this, forget);
    connect(layout, &QAbstractTextDocumentLayout::updateBlock, this, forget);
    // Laying out a block changes the size; only the index's own walk does not count.
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
        if (!layingOut_)
            rows_.valid = false;
    });
}

int TMemo::rowCount() const { return int(rows().spans.size()); }

int TMemo::rowStart(int row) const
{
    const std::vector<RowSpan> &spans = rows().spans;
    return row >= 0 && row < int(spans.size()) ? spans[row].start : -1;
}

QString TMemo::rowText(int row) const
{
    const std::vector<RowSpan> &spans = rows().spans;
    if (row < 0 || row >= int(spans.size()))
        return QString();
    // The text is taken once for all the rows read until the next change.
    if (!rows_.text)
        rows_.text = document()->toRawText(); // blocks apart by U+2029, as Qt counts positions
    return rows_.text->mid(spans[row].start, spans[row].end - spans[row].start);
}

int TMemo::LineIndex(int row) const
{
    const int start = rowStart(row);
    return start >= 0 ? toMemoPosition(start) : -1;
}

int TMemo::LogicalLineIndex(int k) const
{
    const QTextBlock block = document()->findBlockByNumber(k);
    return block.isValid() ? block.position() + k : -1;
}

int TMemo::LineFromChar(int pos) const
{
    // The last row starting at or before the position: one at a soft wrap
    // belongs to the row that starts there.
    const int qt = toQtPosition(pos);
    const std::vector<RowSpan> &spans = rows().spans;
    const auto after = std::partition_point(spans.begin(), spans.end(),
                                            [qt](const RowSpan &span) { return span.start <= qt; });
    return int(after - spans.begin()) - 1;
}

// ---- Positions --------------------------------------------------------------

int TMemo::toMemoPosition(int qtPos) const
{
    // Each block before the position adds one for its extra line break character. In "ab", break,
    // "cd", the c is at 3 for Qt and at 4 here. characterCount() includes a final separator that
    // is no part of the text.
    const int end = document()->characterCount() - 1;
    qtPos = std::clamp(qtPos, 0, end);
    return qtPos + document()->findBlock(qtPos).blockNumber();
}

int TMemo::toQtPosition(int memoPos) const
{
    const QTextDocument *doc = document();
    memoPos = std::clamp(memoPos, 0, GetTextLen());
    // The last block whose first character lies at or before memoPos.
    int low = 0;
    int high = doc->blockCount() - 1;
    // A block starts at its Qt position plus its number in memo terms, which rises with the number
    // and so allows a binary search. mid rounds up so that low = mid always makes progress.
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= memoPos)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    // With "ab", break, "cd", position 3 lies between CR and LF: the second block starts at 4, so
    // the first is chosen, offset 3 is cut to 2, and the caret lands after the b.
    const int offset = memoPos - (block.position() + low);
    // Between CR and LF means in front of the break.
    return block.position() + std::min(offset, block.length() - 1);
}

int TMemo::GetTextLen() const
{
    return document()->characterCount() - 1 + document()->blockCount() - 1;
}

int TMemo::SelStart() const { return toMemoPosition(textCursor().selectionStart()); }

void TMemo::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    c.setPosition(toQtPosition(pos));
    setTextCursor(c);
    ensureCursorVisible();
}

int TMemo::SelLength() const
{
    const QTextCursor c = textCursor();
    return toMemoPosition(c.selectionEnd()) - toMemoPosition(c.selectionStart());
}

void TMemo::setSelLength(int length)
{
    const int start = SelStart();
    QTextCursor c = textCursor();
    c.setPosition(toQtPosition(start));
    // The anchor stays at the start and the caret goes to the far end. Selecting a whole line
    // break takes a length of 2.
    c.setPosition(toQtPosition(std::max(0, start + length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TMemo::SelText() const
{
    const QTextCursor c = textCursor();
    return rangeText(c.selectionStart(), c.selectionEnd());
}

void TMemo::setSelText(const QString &text)
{
    const QTextCursor c = textCursor();
    replaceRange(c.selectionStart(), c.selectionEnd(), text);
}

// ---- Whole text -------------------------------------------------------------

QStringList TMemo::logicalLines() const
{
    QStringList lines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines.append(b.text()); // raw: no blank in place of U+00A0
    return lines;
}

void TMemo::setLogicalLines(const QStringList &lines) { setText(lines.join(QStringLiteral("\r\n"))); }

QString TMemo::Text() const { return logicalLines().join(QStringLiteral("\r\n")); }

void TMemo::setText(const QString &text)
{
    replaceRange(0, document()->characterCount() - 1, text, 0);
    ClearUndo();
}

void TMemo::Clear()
{
    muted_ = true;
    QPlainTextEdit::clear(); // also empties the undo history
    muted_ = false;
}

void TMemo::ClearUndo()
{
    document()->clearUndoRedoStacks();
    // A later write of an open step starts its own undo command.
    stepWritten_ = false;
}

QString TMemo::rangeText(int from, int to) const
{
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    // selectedText() marks block breaks with U+2029, turned into CR LF here.
    return c.selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void TMemo::replaceRange(int from, int to, const QString &text, int caretAfter)
{
    const QString value = ansi::withReferences(text);
    if (!roomFor(from, to, value))
        return;
    EditStep step(*this);
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    if (rangeText(from, to) == value) {
        c.setPosition(to); // nothing to write
    } else {
        // Each write closes its own edit block, so the layout has caught up
        // before the caret is placed (a caret placed inside an open block
        // reads the old lines); the step's writes still undo as one.
        if (stepWritten_)
            c.joinPreviousEditBlock();
        else
            c.beginEditBlock();
        c.insertText(value);
        c.endEditBlock();
        stepWritten_ = true;
    }
    QTextCursor caret = textCursor();
    caret.setPosition(caretAfter >= 0 ? caretAfter : c.position());
    setTextCursor(caret);
}

// ---- Text limit -------------------------------------------------------------

namespace {

// The bytes a text takes in the memo: Qt makes a line break of CR LF, of a
// lone CR and of a lone LF alike, and the memo counts each as two.
int memoBytes(const QString &value)
{
    return int(value.size() + value.count(u'\r') + value.count(u'\n') - 2 * value.count(QStringLiteral("\r\n")));
}

} // namespace

// The scope of one edit by the user. Its writes join one step, so that a
// refused edit reports no change; a refusal takes back what went in before
// it (a commit of several characters, the text a commit replaces) by the
// document's undo, which only returns to texts the memo held.
class TMemo::UserEdit {
public:
    explicit UserEdit(TMemo &memo) : memo_(memo)
    {
        if (memo_.maxLength_ == 0 || memo_.userEdit_)
            return; // no limit, or part of an edit already under way
        memo_.userEdit_ = this;
        startLength = memo_.GetTextLen();
        startUndoSteps_ = memo_.document()->availableUndoSteps();
        const QTextCursor c = memo_.textCursor();
        anchor_ = c.anchor();
        position_ = c.position();
        changePending_ = memo_.changePending_;
        step_.emplace(memo_);
    }

    ~UserEdit()
    {
        if (memo_.userEdit_ != this)
            return;
        memo_.userEdit_ = nullptr;
        if (refused)
            takeBack();
    }

    UserEdit(const UserEdit &) = delete;
    UserEdit &operator=(const UserEdit &) = delete;

    int startLength = 0;
    bool refused = false;

private:
    void takeBack()
    {
        QTextDocument *doc = memo_.document();
        const bool wrote = doc->availableUndoSteps() > startUndoSteps_;
        while (doc->availableUndoSteps() > startUndoSteps_)
            doc->undo();
        if (wrote)
            doc->clearUndoRedoStacks(QTextDocument::RedoStack);
        memo_.stepWritten_ = false;
        QTextCursor c = memo_.textCursor();
        c.setPosition(anchor_);
        c.setPosition(position_, QTextCursor::KeepAnchor);
        memo_.setTextCursor(c);
        memo_.changePending_ = changePending_;
        Beep();
    }

    TMemo &memo_;
    int startUndoSteps_ = 0;
    int anchor_ = 0;
    int position_ = 0;
    bool changePending_ = false;
    std::optional<EditStep> step_; // ends after the take-back
};

bool TMemo::passesLimit(int before, int after) const
{
    return maxLength_ > 0 && after > maxLength_ && after > before;
}

void TMemo::checkRoomFor(const QString &text) const
{
    const int length = GetTextLen();
    if (passesLimit(length, length + memoBytes(ansi::withReferences(text))))
        throw pageTextTooLong();
}

bool TMemo::roomFor(int from, int to, const QString &value)
{
    if (userEdit_ && userEdit_->refused)
        return false; // nothing more of a refused edit goes in
    if (maxLength_ == 0)
        return true;
    const int length = GetTextLen();
    const int after = length - (toMemoPosition(to) - toMemoPosition(from)) + memoBytes(value);
    // A user's edit is measured whole: a drag within the memo takes its text
    // out before it puts it back.
    if (!passesLimit(userEdit_ ? userEdit_->startLength : length, after))
        return true;
    if (!userEdit_)
        throw pageTextTooLong();
    userEdit_->refused = true;
    return false;
}

QString TMemo::qtKeyText(const QKeyEvent *e) const
{
    // As Qt's text control takes a key's text; Return counts as a break
    // whatever its modifiers.
    const QString text = e->text();
    if (isReadOnly() || text.size() != 1)
        return {};
    const QChar ch = text[0];
    if (ch == u'\r')
        return QStringLiteral("\r\n");
    if (ch == u'\t')
        return tabChangesFocus() ? QString() : text;
    if (ch.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    return ch.isPrint() ? text : QString();
}

// ---- Change event -----------------------------------------------------------

TMemo::EditStep::EditStep(TMemo &memo) : memo_(memo)
{
    if (memo_.scopeDepth_++ == 0)
        memo_.stepWritten_ = false;
}

TMemo::EditStep::~EditStep()
{
    if (--memo_.scopeDepth_ > 0)
        return;
    memo_.stepWritten_ = false;
    if (memo_.changePending_)
        memo_.fireChange();
}

void TMemo::contentsChanged(int, int removed, int added)
{
    if (muted_ || (removed == 0 && added == 0))
        return;
    changePending_ = true;
    if (scopeDepth_ == 0)
        fireChange();
}

void TMemo::fireChange()
{
    // Cleared before the handler runs, so an edit made inside OnChange raises its own event.
    changePending_ = false;
    if (OnChange)
        guard(OnChange);
}

// ---- Construction -----------------------------------------------------------

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent), Lines(*this)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::contentsChanged);
    watchRows();
    TDragManager::instance().setTarget(
        this, [this](QWidget *source, int x, int y) { return OnDragOver && OnDragDrop && OnDragOver(source, x, y); },
        [this](QWidget *source, int x, int y) { OnDragDrop(source, x, y); });
}

TMemo::~TMemo() = default;

void TMemo::setWordWrap(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// ---- Keys -------------------------------------------------------------------

bool TMemo::event(QEvent *e)
{
    return editkeys::leaveToWindow(this, e) || QPlainTextEdit::event(e);
}

editkeys::Typing<TMemo, TMemo::EditStep> TMemo::typing()
{
    return {*this, [this](const QString &text) { setSelText(text); },
            [this](char code) { typeCode(code); }};
}

void TMemo::typeCode(char code)
{
    // Codes from 128 up are negative where char is signed and would fail the range test below
    // without this cast.
    const auto byte = static_cast<unsigned char>(code);
    if (byte == '\b') {
        const QTextCursor c = textCursor();
        // Backspace removes the selection if there is one, otherwise the character before the
        // caret. At the start of a line that character is the block separator, so the two lines
        // join.
        if (c.hasSelection())
            setSelText(QString());
        else if (c.position() > 0)
            replaceRange(c.position() - 1, c.position(), QString());
    } else if (byte == '\r') {
        setSelText(QStringLiteral("\r\n"));
    } else if (byte >= 32 || byte == '\t') {
        setSelText(QString(QChar(char16_t(ansi::toUnicode(byte)))));
    }
}

void TMemo::keyPressEvent(QKeyEvent *e)
{
    UserEdit edit(*this);
    typing().keyPress(e, [this](QKeyEvent *k) {
        if (userEdit_) {
            const QTextCursor c = textCursor();
            if (!roomFor(c.selectionStart(), c.selectionEnd(), qtKeyText(k)))
                return;
        }
        QPlainTextEdit::keyPressEvent(k);
    });
}

void TMemo::keyReleaseEvent(QKeyEvent *e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    // A held key repeats its releases; only the real one reaches OnKeyUp.
    if (e->isAutoRepeat() || !OnKeyUp)
        return;
    guard([&] { OnKeyUp(e->key(), e->modifiers()); });
}

void TMemo::inputMethodEvent(QInputMethodEvent *e)
{
    bool committed = false;
    {
        UserEdit edit(*this); // ends before the key-up handler runs
        committed = typing().inputMethod(
            e, [this](QInputMethodEvent *m) { QPlainTextEdit::inputMethodEvent(m); },
            [this](int offset, int length) {
                const int from = std::max(0, textCursor().position() + offset);
                replaceRange(from, from + length, QString());
            });
    }
    // No key release follows a commit.
    if (committed && OnKeyUp)
        guard([&] { OnKeyUp(0, QApplication::keyboardModifiers()); });
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    // Paste by key, menu or middle button, and drops, all come here.
    if (!source || !source->hasText() || isReadOnly())
        return;
    UserEdit edit(*this);
    setSelText(source->text());
    ensureCursorVisible();
}

void TMemo::dropEvent(QDropEvent *e)
{
    // A drag within the memo takes its text out first: the drop is measured whole.
    UserEdit edit(*this);
    QPlainTextEdit::dropEvent(e);
}

QMimeData *TMemo::createMimeDataFromSelection() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}

// ---- Mouse -------------------------------------------------------------------

void TMemo::mousePressEvent(QMouseEvent *e)
{
    QPlainTextEdit::mousePressEvent(e);
    if (!OnMouseDown)
        return;
    const QPoint at = e->position().toPoint();
    guard([&] { OnMouseDown(e->button(), e->modifiers(), at.x(), at.y()); });
}

void TMemo::mouseDoubleClickEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (OnDblClick)
        guard(OnDblClick);
}

void TMemo::BeginDrag() { TDragManager::instance().BeginDrag(this); }

bool TMemo::Dragging() const { return TDragManager::instance().Source() == this; }

} // namespace lunet
