// The class library's string grid on a QTableWidget: one fixed row of
// headings (the table's column headers) and FixedCols fixed columns (0 or 1,
// the row headers), then editable cells.
//
// Cells(col, row) counts the fixed row and column: Cells(0, 0) is the corner
// with one fixed column, Cells(c, 0) a column heading. A cell beyond the grid
// reads "". RowCount and ColCount may be set; the cells still inside keep
// their texts. The text being typed into a cell counts at once.
#pragma once

#include <QTableWidget>
#include <functional>

namespace lunet {

class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget *parent = nullptr);

    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);
    int RowCount() const { return rowCount() + 1; }
    void setRowCount(int rows);
    int ColCount() const { return columnCount() + fixedCols_; }
    void setColCount(int cols);

    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);

    // A click on a cell; runs inside lunet::guard.
    std::function<void()> OnClick;

private:
    void numberHeaders();

    int fixedCols_ = 1;
};

} // namespace lunet
