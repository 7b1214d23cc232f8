// The class library's string grid on a QTableWidget: a table of editable
// text cells without headings, Tab moving from cell to cell. A click on a
// cell opens its editor at once, so the keys typed next go into the cell.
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

#include <functional>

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

    using QTableWidget::edit;

    // The editor open on a cell, if any.
    QWidget *cellEditor(int col, int row) const;

    // Fixed rows and columns (at the top and left): set by code only, drawn
    // in the button colour; the fixed columns stay put when the grid scrolls
    // sideways.
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    void setFixed(int rows, int cols)
    {
        setFixedRows(rows);
        setFixedCols(cols);
    }
    bool isFixedCell(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }

    // The selected row; setting it keeps the selected column.
    int Row() const { return currentRow(); }
    void setRow(int row);
    // A cell's rectangle in the grid's own coordinates (frame included).
    QRect CellRect(int col, int row) const;
    // The cell under a point in the grid's coordinates; (-1, -1) for none.
    QPoint MouseCoord(int x, int y) const;

    // A mouse button went down on a cell (a fixed one too), at a point in the
    // grid's coordinates. Runs before the grid selects or edits.
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
    // The cells moved: the grid scrolled.
    std::function<void()> OnScroll;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeFrozen();

    int fixedRows_ = 0;
    int fixedCols_ = 0;
    QTableView *frozen_ = nullptr;
};

} // namespace lunet
