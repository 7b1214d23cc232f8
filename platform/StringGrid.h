// The class library's string grid on a QTableWidget: a table of editable
// text cells without headings, Tab moving from cell to cell.
//
// Cells reads "" for a cell never written and for any cell outside the
// grid. A cell's editor is an 8-bit edit (platform/Edit.h) and what is typed
// into it counts at once: it goes into the cell at every change, not only
// when Enter or the focus leaving the cell closes the editor.
//
// The first FixedRows rows and FixedCols columns may be fixed: headings
// that count as cells (Cells(c, 0) is column c's heading), shown shaded and
// never edited by the user.
#pragma once

#include <QTableWidget>

namespace lunet {

class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget *parent = nullptr);

    int ColCount() const { return columnCount(); }
    void setColCount(int cols) { setColumnCount(cols); }
    int RowCount() const { return rowCount(); }
    void setRowCount(int rows) { QTableWidget::setRowCount(rows); }
    // Every row this high, the whole grid shown when it is tall enough.
    void setDefaultRowHeight(int height);
    void setColWidths(const QList<int> &widths);

    QString Cells(int col, int row) const;
    // Writes a cell; an editor open on it shows the new text.
    void setCells(int col, int row, const QString &text);
    // Empties every cell of a column (Cols[col].Clear).
    void clearCol(int col);

    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void setFixed(int rows, int cols);
    bool isFixed(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }
    using QTableWidget::edit;

    // The editor open on a cell, if any.
    QWidget *cellEditor(int col, int row) const;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    int fixedRows_ = 0;
    int fixedCols_ = 0;
};

} // namespace lunet
