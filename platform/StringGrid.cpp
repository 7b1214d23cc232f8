#include "platform/StringGrid.h"

#include "platform/Edit.h"

#include <QHeaderView>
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
        auto *self = const_cast<CellDelegate *>(this);
        edit->OnChange = [self, edit] { emit self->commitData(edit); };
        return edit;
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (static_cast<const TStringGrid *>(parent())->isFixed(index.column(), index.row()))
            option->backgroundBrush = option->palette.button();
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = static_cast<TEdit *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (edit->Text() != text)
            edit->setText(text);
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
    // Typing, F2, a double click or a click on the chosen cell opens its editor.
    setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked | SelectedClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setWordWrap(false);
}

void TStringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void TStringGrid::setColWidths(const QList<int> &widths)
{
    horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < widths.size() && c < columnCount(); ++c)
        setColumnWidth(c, widths[c]);
}

void TStringGrid::setFixed(int rows, int cols)
{
    fixedRows_ = rows;
    fixedCols_ = cols;
    viewport()->update();
}

bool TStringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    return !isFixed(index.column(), index.row()) && QTableWidget::edit(index, trigger, event);
}

QWidget *TStringGrid::cellEditor(int col, int row) const
{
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
    if (!cell)
        setItem(row, col, cell = new QTableWidgetItem);
    cell->setText(text);
    if (auto *edit = qobject_cast<TEdit *>(cellEditor(col, row)); edit && edit->Text() != text)
        edit->setText(text);
}

void TStringGrid::clearCol(int col)
{
    for (int row = 0; row < rowCount(); ++row)
        setCells(col, row, QString());
}

} // namespace lunet
