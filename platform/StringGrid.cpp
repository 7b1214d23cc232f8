#include "platform/StringGrid.h"

#include "platform/Guard.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace lunet {
namespace {

// Hands every keystroke to the cell, so the text being typed is the cell's.
class TypedAtOnce : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            connect(edit, &QLineEdit::textEdited, this, [this, edit] {
                emit const_cast<TypedAtOnce *>(this)->commitData(edit);
            });
        return editor;
    }
};

} // namespace

TStringGrid::TStringGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new TypedAtOnce(this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setVisible(false);
    setFixedCols(1);
    connect(this, &QTableWidget::cellClicked, this, [this] {
        if (OnClick)
            guard(OnClick);
    });
}

void TStringGrid::setFixedCols(int cols)
{
    const int total = ColCount();
    fixedCols_ = cols > 0 ? 1 : 0;
    verticalHeader()->setVisible(fixedCols_ == 1);
    setColCount(total);
}

void TStringGrid::setRowCount(int rows)
{
    QTableWidget::setRowCount(std::max(0, rows - 1));
    numberHeaders();
}

void TStringGrid::setColCount(int cols)
{
    setColumnCount(std::max(0, cols - fixedCols_));
    numberHeaders();
}

// Headings a new row or column gets are empty, not Qt's numbers.
void TStringGrid::numberHeaders()
{
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    for (int r = 0; r < rowCount(); ++r)
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
}

QString TStringGrid::Cells(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return QString();
    const QTableWidgetItem *cell = nullptr;
    if (row == 0)
        cell = col < fixedCols_ ? nullptr : horizontalHeaderItem(col - fixedCols_);
    else if (col < fixedCols_)
        cell = verticalHeaderItem(row - 1);
    else
        cell = item(row - 1, col - fixedCols_);
    return cell ? cell->text() : QString();
}

void TStringGrid::setCells(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount() || (row == 0 && col < fixedCols_))
        return;
    if (row == 0)
        horizontalHeaderItem(col - fixedCols_)->setText(text);
    else if (col < fixedCols_)
        verticalHeaderItem(row - 1)->setText(text);
    else if (QTableWidgetItem *cell = item(row - 1, col - fixedCols_))
        cell->setText(text);
    else
        setItem(row - 1, col - fixedCols_, new QTableWidgetItem(text));
}

} // namespace lunet
