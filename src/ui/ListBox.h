#pragma once
// A list box: rows of text cells with an optional heading, check-box columns, a background
// paint hook per cell and drag reordering of rows that its owner may refuse.
//
// A drag moves rows only within the list and only through moveRows: the list starts its own
// drags, takes only those, and never lets the drag's outcome remove or clear a row, so every
// row keeps all its cells whatever the platform's drag reports.
//
// Cells are addressed by row and column from 0. Reading a cell that has never been written
// gives an empty text; rows are whole rows of the list (no hierarchy).
//
// Its cells are not typed in, so the keyboard moves through a list as through any control: Tab
// and Shift+Tab (and Ctrl+Tab, Ctrl+Shift+Tab, as elsewhere on a desktop) go on to the next or
// the previous control; the arrow keys move among the rows.

#include <QHash>
#include <QStringList>
#include <QTableWidget>

#include <functional>

namespace qb {

class ListBox : public QTableWidget
{
    Q_OBJECT
public:
    enum ColumnType { TypeDefault = 0, TypeNormal = 1, TypeCheckBox = 2 };

    // Paints a cell's background on a painter whose origin is the cell's corner; answering
    // true means the hook drew everything and the list draws nothing of its own.
    using BackgroundPainter =
        std::function<bool(QPainter &painter, const QRect &cell, int row, int column)>;

    explicit ListBox(QWidget *parent = nullptr);

    // Rows and cells.
    int listCount() const { return rowCount(); }
    void addRow(const QString &firstCell = QString());
    void addRow(const QStringList &cells);
    // Appends rows of cells at once (faster than a row at a time).
    void addRows(const QList<QStringList> &rows);
    void insertRowAt(int row, const QString &firstCell = QString());
    void removeRowAt(int row);
    void deleteAllRows();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    bool cellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);

    // The whole list as text: rows separated by carriage returns, cells by tabs.
    QString text() const;

    // The first selected row, -1 for none. Setting it selects that one row (or none).
    int listIndex() const;
    void setListIndex(int row);
    bool isSelected(int row) const;
    void setSelected(int row, bool selected);

    // Columns.
    void setColumnType(int column, int type);
    int columnType(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    // Widths as "33,67,..." in pixels (a "%" value is a share of the list's width); columns
    // without a width share what is left.
    void setColumnWidthsText(const QString &widths);
    QString columnWidthsText() const { return widthsText_; }
    void setHeadings(const QStringList &headings);
    QStringList headings() const;

    void setBackgroundPainter(BackgroundPainter painter)
    {
        backgroundPainter_ = std::move(painter);
    }
    bool hasBackgroundPainter() const { return bool(backgroundPainter_); }
    bool paintCellBackground(QPainter &painter, const QRect &cell, int row, int column) const;

    void setDragReorder(bool enabled);
    bool dragReorder() const { return dragReorder_; }

    // Moves the rows (any order, duplicates ignored) so that they land, in their order, at
    // newPosition counted in the list before the move. dragReorderRows() is raised first with
    // the row the first of them lands on; a refusal leaves the list as it was, and so does a
    // move that would leave every row where it is (raising nothing). Returns whether the rows
    // moved.
    bool moveRows(QList<int> rows, int newPosition);

    // Where rows dropped at a point of the viewport go, counted in the list before the move (as
    // moveRows takes it): a row's upper edge puts them above it, its lower edge below it, its
    // middle in its place (below it when they come from above, above it when from below);
    // below the last row, at the end; -1 above the first row's top or outside the viewport.
    int dropPosition(const QPoint &viewportPoint, const QList<int> &rows) const;
    // The selected rows, ascending.
    QList<int> selectedRowNumbers() const;

    // Presses the heading of a column as a click would: headerPressed() is raised and, unless
    // it is handled, the rows are sorted by that column.
    void pressHeader(int column);

signals:
    void headerPressed(int column, bool *handled);
    // newPosition: the row the first of the rows lands on, counted after the move.
    void dragReorderRows(int newPosition, int parentRow, const QList<int> &rows, bool *refused);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableWidgetItem *itemAt(int row, int column);
    QTableWidgetItem *newCell(int column, const QString &text) const;
    void fillRow(int row);
    void applyColumnWidths();
    bool isOwnDrag(const QDropEvent *event) const;
    void showDropLine(int position);

    QHash<int, int> columnTypes_;
    QHash<int, Qt::Alignment> alignments_;
    QString widthsText_;
    BackgroundPainter backgroundPainter_;
    bool dragReorder_ = false;
    // The rows of the drag under way, taken when it starts (a timer may clear the selection
    // before the drop), and where they would land (moveRows' numbering), -1 for nowhere.
    QList<int> dragRows_;
    // The rows selected once the left button went down, while it is down: the owner may clear
    // the selection between the press and the drag's start (the memory table's renumbering a
    // second after a drop), and the rows pressed are still the ones dragged.
    QList<int> pressedRows_;
    int dropLine_ = -1;
};

} // namespace qb
