// The class library's string grid on a QTableWidget: a table of editable
// text cells without headings, Tab moving from cell to cell.
//
// Cells reads "" for a cell never written and for any cell outside the
// grid. A cell's editor is an 8-bit edit (platform/Edit.h) and what is typed
// into it counts at once: it goes into the cell at every change, not only
// when Enter or the focus leaving the cell closes the editor.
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

    // The editor open on a cell, if any.
    QWidget *cellEditor(int col, int row) const;
};

} // namespace lunet
