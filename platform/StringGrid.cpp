/*
 * Shows a table whose items hold the texts, with one delegate class that paints the cells and
 * carries each edit back into them. Typing runs from the editor's OnChange through commitData to
 * setModelData, while setCells goes the other way and also updates an open editor. Fixed columns
 * are painted a second time by the overlay frozen_, which shares the grid's model and selection.
 * Resizing and scrolling must therefore bring the overlay back in line with the grid, and
 * coordinates over the fixed columns are asked of the overlay.
 */
#include "platform/StringGrid.h"

#include "platform/Edit.h"
#include "platform/Guard.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace lunet {

namespace {

// Cell editors are 8-bit edits whose text goes into the cell at every change.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new TEdit(parent);
        edit->setFrame(false);
        // createEditor is const, while emitting commitData needs a non-const delegate.
        auto *self = const_cast<CellDelegate *>(this);
        edit->OnChange = [self, edit] { emit self->commitData(edit); };
        return edit;
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The cast relies on the delegate's parent being the grid, so each CellDelegate, the
        // overlay's included, is created with the grid as its parent.
        if (static_cast<const TStringGrid *>(parent())->isFixedCell(index.column(), index.row()))
            option->backgroundBrush = option->palette.button();
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = static_cast<TEdit *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // A commit changes the model, and the view then hands the new text back to the editor.
        // Setting only a differing text ends that round trip and leaves the editor undisturbed
        // while the user types.
        if (edit->Text() != text)
            edit->setText(text);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *grid = qobject_cast<const TStringGrid *>(parent());
        if (grid && grid->isFixedCell(index.column(), index.row())) {
            // Fixed cells look like buttons and never show as selected.
            QStyleOptionViewItem plain = option;
            plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            painter->fillRect(option.rect, option.palette.button());
            plain.backgroundBrush = option.palette.button();
            QStyledItemDelegate::paint(painter, plain, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString text = static_cast<TEdit *>(editor)->Text();
        if (index.data(Qt::EditRole).toString() != text)
            model->setData(index, text, Qt::EditRole);
    }
};

} // namespace

TStringGrid::TStringGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setItemDelegate(new CellDelegate(this));
    // Typing, F2 or a double click opens the chosen cell's editor; a click
    // opens it too (mousePressEvent).
    setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setWordWrap(false);
}

void TStringGrid::setDefaultRowHeight(int height)
{
    // The minimum is lowered first, so that a height below the style's smallest section size can
    // be had.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void TStringGrid::setColWidths(const QList<int> &widths)
{
    horizontalHeader()->setMinimumSectionSize(1);
    // The shorter of the list and the columns decides: a fourth width for three columns is
    // ignored, and columns past the end of the list keep their width.
    for (int c = 0; c < widths.size() && c < columnCount(); ++c)
        setColumnWidth(c, widths[c]);
}

QWidget *TStringGrid::cellEditor(int col, int row) const
{
    // A position outside the grid gives an invalid index, and so null rather than an editor.
    const QModelIndex index = model()->index(row, col);
    return index.isValid() ? indexWidget(index) : nullptr;
}

QString TStringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

void TStringGrid::setCells(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    QTableWidgetItem *cell = item(row, col);
    // Items are made at the first write; until then Cells finds none and answers with an empty
    // text.
    if (!cell)
        setItem(row, col, cell = new QTableWidgetItem);
    cell->setText(text);
    if (auto *edit = qobject_cast<TEdit *>(cellEditor(col, row)); edit && edit->Text() != text)
        edit->setText(text);
}

void TStringGrid::setFixedRows(int rows)
{
    fixedRows_ = rows;
    // isFixedCell is asked while painting, so a repaint is all that the new count needs.
    viewport()->update();
}

void TStringGrid::setFixedCols(int cols)
{
    fixedCols_ = cols;
    // The overlay is built once, at the first count above 0. Later calls only place it anew, and a
    // count of 0 hides it without deleting it.
    if (cols > 0 && !frozen_) {
        // A second view of the same cells, over the left edge, showing only
        // the fixed columns: they stay put while the cells scroll sideways.
        frozen_ = new QTableView(this);
        frozen_->setModel(model());
        // This has to follow setModel, which gives the view a selection model of its own; sharing
        // the grid's keeps the current cell the same in both views.
        frozen_->setSelectionModel(selectionModel());
        // Its own delegate: editors belong to the grid alone, and the grid's
        // delegate reports them to the grid only.
        frozen_->setItemDelegate(new CellDelegate(this));
        frozen_->horizontalHeader()->hide();
        frozen_->verticalHeader()->hide();
        frozen_->setFocusPolicy(Qt::NoFocus);
        frozen_->setFrameShape(QFrame::NoFrame);
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setEditTriggers(NoEditTriggers);
        frozen_->viewport()->installEventFilter(this);
        // Presses over the overlay fall through to the grid's viewport, so mousePressEvent handles
        // fixed columns too.
        frozen_->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFrozen(); });
        connect(verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int height) { frozen_->setRowHeight(row, height); });
        frozen_->show();
    }
    if (frozen_)
        placeFrozen();
}

void TStringGrid::placeFrozen()
{
    if (!frozen_)
        return;
    frozen_->verticalHeader()->setMinimumSectionSize(1);
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int width = 0;
    for (int c = 0; c < columnCount(); ++c) {
        // The overlay keeps the grid's column numbers and hides those past the fixed ones. Two
        // fixed columns of 30 and 50 pixels make it 80 wide.
        frozen_->setColumnHidden(c, c >= fixedCols_);
        if (c < fixedCols_) {
            frozen_->setColumnWidth(c, columnWidth(c));
            width += columnWidth(c);
        }
    }
    frozen_->setShowGrid(showGrid());
    const QRect area = viewport()->geometry();
    frozen_->setGeometry(area.left(), area.top(), width, area.height());
    frozen_->setVisible(fixedCols_ > 0);
    // Copied last, because the new geometry and row heights can change the scroll range that
    // limits the position.
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void TStringGrid::setRow(int row)
{
    // With no current cell the column is -1, and the first unfixed column is taken: with one fixed
    // column, max(-1, 1) gives column 1.
    setCurrentCell(row, std::max(currentColumn(), fixedCols_));
}

QRect TStringGrid::CellRect(int col, int row) const
{
    QRect rect = visualRect(model()->index(row, col));
    // The grid's own rectangle for a fixed column moves away with sideways scrolling; the
    // overlay's is the one on view.
    if (col < fixedCols_ && frozen_)
        rect = frozen_->visualRect(model()->index(row, col));
    // The overlay starts at the viewport's top left corner, so the same shift turns either view's
    // rectangle into grid coordinates.
    return rect.translated(viewport()->geometry().topLeft());
}

QPoint TStringGrid::MouseCoord(int x, int y) const
{
    const QPoint at = QPoint(x, y) - viewport()->geometry().topLeft();
    QModelIndex index = indexAt(at);
    // Under the overlay the grid may have scrolled other columns to this point, so the overlay's
    // answer replaces the grid's.
    if (frozen_ && frozen_->isVisible() && at.x() < frozen_->width())
        index = frozen_->indexAt(at);
    return index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -1);
}

bool TStringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Keys and double clicks come through here as well, so this one test keeps the user out of
    // fixed cells.
    if (index.isValid() && isFixedCell(index.column(), index.row()))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void TStringGrid::mousePressEvent(QMouseEvent *event)
{
    // The event counts from the viewport's corner, while OnMouseDown and MouseCoord count from the
    // grid's, frame included.
    const QPoint at = event->position().toPoint() + viewport()->geometry().topLeft();
    if (OnMouseDown)
        guard([&] { OnMouseDown(event->button(), at.x(), at.y()); });
    const QPoint cell = MouseCoord(at.x(), at.y());
    if (cell.x() >= 0 && isFixedCell(cell.x(), cell.y()))
        return; // a fixed cell takes no selection
    QTableWidget::mousePressEvent(event);
    // A click edits the cell at once. Left to the view, a click on the chosen
    // cell would open its editor only once a double click can no longer
    // come, and the keys typed in that time would be lost.
    const QModelIndex index = indexAt(event->position().toPoint());
    // The base class may have opened the editor already or left another cell current; in both
    // cases nothing more is opened.
    if (event->button() == Qt::LeftButton && index.isValid() && index == currentIndex() && !indexWidget(index))
        edit(index);
}

void TStringGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // The overlay follows before OnScroll runs, so a handler that asks for CellRect finds both
    // views at the same row.
    if (frozen_)
        frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    if (OnScroll)
        guard([&] { OnScroll(); });
}

void TStringGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    placeFrozen();
}

void TStringGrid::clearCol(int col)
{
    // setCells ignores a column outside the grid, and also empties an editor open in this column.
    for (int row = 0; row < rowCount(); ++row)
        setCells(col, row, QString());
}

} // namespace lunet
