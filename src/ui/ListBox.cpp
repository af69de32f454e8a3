/*
 * Runs a table widget as a list of whole rows whose cells are created on demand, with types and
 * alignments remembered by column for cells made later. Rows can be dragged to a new place:
 * startDrag records them in dragRows_ while the drag runs, dragMoveEvent shows the landing line,
 * and dropEvent hands them to moveRows. Landing places are gaps numbered from 0 to rowCount(),
 * counted before the rows are taken out. Owners take part through the background painter and
 * through two signals whose bool pointer brings the answer back.
 */
#include "ui/ListBox.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace qb {
namespace {

// Marks a drag as a list's own row drag; the rows themselves stay with the list.
const QString kRowDragFormat = QStringLiteral("application/x-quillbarrow-list-rows");

// Draws each cell's background through the list's hook, then the list's own text, check and
// selection over it.
class CellDelegate final : public QStyledItemDelegate
{
public:
    explicit CellDelegate(ListBox *list)
        : QStyledItemDelegate(list)
        , list_(list)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The hook works in the cell's own coordinates: a cell of 100 by 18 at (40, 60) is passed
        // as (0, 0, 100, 18). The clip is set after the translation so that it uses the same
        // coordinates, and restore() comes before the default painting, which expects option.rect
        // in the viewport's.
        if (list_->hasBackgroundPainter()) {
            painter->save();
            painter->translate(option.rect.topLeft());
            const QRect cell(QPoint(0, 0), option.rect.size());
            painter->setClipRect(cell);
            const bool handled =
                list_->paintCellBackground(*painter, cell, index.row(), index.column());
            painter->restore();
            // True means the hook has drawn the whole cell, so text, check box and selection are
            // left out.
            if (handled)
                return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    ListBox *list_;
};

} // namespace

ListBox::ListBox(QWidget *parent)
    : QTableWidget(parent)
{
    // setItemDelegate takes no ownership; the delegate goes with the list because the list is its
    // parent.
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    // With Qt's own sorting on, a row could move as soon as one of its cells is written, and the
    // row numbers used while filling it would go stale. pressHeader sorts once, on request.
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListBox::pressHeader);
}

bool ListBox::event(QEvent *event)
{
    // Qt leaves Ctrl+Tab to the control; here it moves on as Tab does.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        // Shift may be held with Ctrl, but combinations with Alt or Meta go on to the base class.
        if ((held & Qt::ControlModifier) && !(held & (Qt::AltModifier | Qt::MetaModifier)) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift held; both mean
            // backwards.
            const bool back = key->key() == Qt::Key_Backtab || (held & Qt::ShiftModifier);
            focusNextPrevChild(!back);
            event->accept();
            return true;
        }
    }
    return QTableWidget::event(event);
}

// The item returned belongs to no table yet: the caller passes it to setItem, which takes
// ownership. Its flags leave out ItemIsEditable, and its alignment and check box come from what
// was remembered for the column.
QTableWidgetItem *ListBox::newCell(int column, const QString &text) const
{
    // The text goes in before the cell joins the table, so the model hears of the cell once.
    auto *cellItem = new QTableWidgetItem(text);
    // Drag-enabled so that a row whose every cell is written can still be dragged (the view
    // starts a drag only from such cells); a list without drag reordering starts none.
    cellItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    const auto alignment = alignments_.constFind(column);
    if (alignment != alignments_.constEnd())
        cellItem->setTextAlignment(alignment.value());
    if (columnType(column) == TypeCheckBox) {
        cellItem->setFlags(cellItem->flags() | Qt::ItemIsUserCheckable);
        // The flag alone shows no box: a cell is drawn with one only when it has a check state, so
        // even "unchecked" must be set.
        cellItem->setCheckState(Qt::Unchecked);
    }
    return cellItem;
}

// Takes a row and a column, and hides QTableWidget's itemAt(x, y), which takes viewport pixels. A
// missing cell is created, so null comes back only for a position outside the table.
QTableWidgetItem *ListBox::itemAt(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QTableWidgetItem *cellItem = item(row, column);
    if (!cellItem) {
        cellItem = newCell(column, QString());
        setItem(row, column, cellItem);
    }
    return cellItem;
}

void ListBox::fillRow(int row)
{
    // Check boxes must exist to be seen and clicked; text cells are made when written.
    for (auto it = columnTypes_.constBegin(); it != columnTypes_.constEnd(); ++it) {
        if (it.value() == TypeCheckBox)
            itemAt(row, it.key());
    }
}

void ListBox::addRow(const QString &firstCell)
{
    insertRowAt(rowCount(), firstCell);
}

void ListBox::addRow(const QStringList &cells)
{
    const int row = rowCount();
    insertRowAt(row);
    // Texts beyond the last column are dropped, and columns without a text read as empty.
    for (int column = 0; column < cells.size() && column < columnCount(); ++column)
        setCell(row, column, cells[column]);
}

void ListBox::addRows(const QList<QStringList> &rows)
{
    // One insertion for all the rows: the view lays itself out once, not once a row.
    const int first = rowCount();
    setRowCount(first + static_cast<int>(rows.size()));
    // With 5 rows present and 3 added, first is 5 and rows 5, 6 and 7 are filled. setRowCount
    // creates no cells, so fillRow has to add the check boxes.
    for (int i = 0; i < rows.size(); ++i) {
        const int row = first + i;
        fillRow(row);
        for (int column = 0; column < rows[i].size() && column < columnCount(); ++column)
            setCell(row, column, rows[i][column]);
    }
}

void ListBox::insertRowAt(int row, const QString &firstCell)
{
    // A row out of range is clamped, not refused: in a list of 4 rows, -1 inserts at the top and
    // 99 at the end.
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    fillRow(row);
    if (!firstCell.isEmpty())
        setCell(row, 0, firstCell);
}

void ListBox::removeRowAt(int row)
{
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

void ListBox::deleteAllRows()
{
    // Headings and the remembered column settings stay; clear() would remove the heading items
    // too.
    setRowCount(0);
}

QString ListBox::cell(int row, int column) const
{
    // item() gives null for an unwritten cell and for a position outside the table, so both read
    // as empty.
    const QTableWidgetItem *cellItem = item(row, column);
    return cellItem ? cellItem->text() : QString();
}

void ListBox::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    // An existing item is kept even when its text becomes empty, so its check state and alignment
    // survive.
    if (QTableWidgetItem *cellItem = item(row, column))
        cellItem->setText(text);
    else if (!text.isEmpty()) // a cell with no item reads as empty
        setItem(row, column, newCell(column, text));
}

bool ListBox::cellCheck(int row, int column) const
{
    const QTableWidgetItem *cellItem = item(row, column);
    return cellItem && cellItem->checkState() == Qt::Checked;
}

void ListBox::setCellCheck(int row, int column, bool checked)
{
    if (QTableWidgetItem *cellItem = itemAt(row, column))
        cellItem->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString ListBox::text() const
{
    // There is no separator at the end: cells A and B above C and D give A, tab, B, carriage
    // return, C, tab, D.
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column)
            cells.append(cell(row, column));
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\r'));
}

int ListBox::listIndex() const
{
    // selectedRows() promises no order, so the topmost row is searched for; -1 means that no row
    // is selected.
    const QModelIndexList rows = selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex &index : rows) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

void ListBox::setListIndex(int row)
{
    if (row < 0 || row >= rowCount()) {
        // Clearing the selection alone would leave the old row current, and the arrow keys would
        // go on from there.
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    selectRow(row);
}

bool ListBox::isSelected(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex());
}

void ListBox::setSelected(int row, bool selected)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    // Goes through the selection model, not selectRow, so the other rows keep their selection.
    // moveRows needs this to select several rows one after another.
    const QItemSelection range(model()->index(row, 0), model()->index(row, columnCount() - 1));
    selectionModel()->select(range, selected ? QItemSelectionModel::Select
                                             : QItemSelectionModel::Deselect);
}

void ListBox::setColumnType(int column, int type)
{
    // Recorded before the loop because itemAt creates missing cells through newCell, which looks
    // the type up here.
    columnTypes_.insert(column, type);
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem *cellItem = item(row, column);
        if (type == TypeCheckBox) {
            cellItem = itemAt(row, column);
            // A cell that is already checkable is left alone, so setting the same type twice does
            // not clear its check.
            if (cellItem && !(cellItem->flags() & Qt::ItemIsUserCheckable)) {
                cellItem->setFlags(cellItem->flags() | Qt::ItemIsUserCheckable);
                cellItem->setCheckState(Qt::Unchecked);
            }
        } else if (cellItem) {
            cellItem->setFlags(cellItem->flags() & ~Qt::ItemIsUserCheckable);
            // Without this the box would still be drawn, as the cell would keep its check state.
            cellItem->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

int ListBox::columnType(int column) const
{
    return columnTypes_.value(column, TypeDefault);
}

void ListBox::setColumnAlignment(int column, Qt::Alignment alignment)
{
    alignments_.insert(column, alignment);
    // Only existing cells need the change; newCell reads alignments_ for those made later.
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem *cellItem = item(row, column))
            cellItem->setTextAlignment(alignment);
    }
}

Qt::Alignment ListBox::columnAlignment(int column) const
{
    return alignments_.value(column, Qt::AlignLeft | Qt::AlignVCenter);
}

void ListBox::setColumnWidthsText(const QString &widths)
{
    widthsText_ = widths;
    applyColumnWidths();
}

void ListBox::applyColumnWidths()
{
    const int columns = columnCount();
    if (columns == 0)
        return;
    // Until the viewport has a width, the widget's own width stands in.
    const int total = viewport()->width() > 0 ? viewport()->width() : width();
    const QStringList parts = widthsText_.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // -1 marks a column without a usable width; such columns share what is left. For 4 columns in
    // 400 pixels, "25%,60" gives 100 and 60, and the other two get (400 - 160) / 2 = 120 each.
    QList<int> given(columns, -1);
    int used = 0;
    for (int column = 0; column < columns && column < parts.size(); ++column) {
        QString part = parts[column].trimmed();
        bool ok = false;
        int value = 0;
        if (part.endsWith(QLatin1Char('%'))) {
            part.chop(1);
            value = static_cast<int>(part.toDouble(&ok) * total / 100.0);
        } else {
            value = part.toInt(&ok);
        }
        if (ok && value >= 0) {
            given[column] = value;
            used += value;
        }
    }
    const int open = static_cast<int>(std::count(given.cbegin(), given.cend(), -1));
    // The floor of 10 keeps a column visible when the given widths use up everything: with 100 in
    // total and 120 used, one open column would otherwise get -20.
    const int share = open > 0 ? qMax(10, (total - used) / open) : 0;
    for (int column = 0; column < columns; ++column)
        setColumnWidth(column, given[column] >= 0 ? given[column] : share);
}

void ListBox::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // Percentages and shares depend on the viewport's width, which also changes when the vertical
    // scroll bar comes or goes.
    applyColumnWidths();
}

void ListBox::setHeadings(const QStringList &headings)
{
    // Columns are added for extra headings but not taken away when there are fewer.
    if (columnCount() < headings.size())
        setColumnCount(static_cast<int>(headings.size()));
    setHorizontalHeaderLabels(headings);
}

QStringList ListBox::headings() const
{
    QStringList result;
    for (int column = 0; column < columnCount(); ++column) {
        const QTableWidgetItem *heading = horizontalHeaderItem(column);
        // A column without a heading item gives an empty string, so positions in the result match
        // column numbers.
        result.append(heading ? heading->text() : QString());
    }
    return result;
}

bool ListBox::paintCellBackground(QPainter &painter, const QRect &cell, int row, int column) const
{
    return backgroundPainter_ ? backgroundPainter_(painter, cell, row, column) : false;
}

void ListBox::setDragReorder(bool enabled)
{
    dragReorder_ = enabled;
    setDragEnabled(enabled);
    setAcceptDrops(enabled);
    // In a scroll area the drop events arrive through the viewport, so it has to accept drops as
    // well.
    viewport()->setAcceptDrops(enabled);
    // The list draws its own line where the rows would land (paintEvent).
    setDropIndicatorShown(false);
    setDragDropMode(enabled ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QList<int> ListBox::selectedRowNumbers() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    // Sorted because dropPosition takes the first entry as the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// newPosition is a gap counted before the move, and true is returned only when rows have moved.
// Moving rows 1 and 3 of six to gap 5: both lie above it, so landing is 5 - 2 = 3, and the order 0
// 1 2 3 4 5 becomes 0 2 4 1 3 5.
bool ListBox::moveRows(QList<int> rows, int newPosition)
{
    // The count and the block test below need each row once, in ascending order and inside the
    // table.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int row) { return row < 0 || row >= rowCount(); }),
               rows.end());
    if (rows.isEmpty())
        return false;
    newPosition = std::clamp(newPosition, 0, rowCount());
    const int above = static_cast<int>(std::count_if(
        rows.cbegin(), rows.cend(), [newPosition](int row) { return row < newPosition; }));
    const int landing = newPosition - above;
    // A block put back where it stands changes nothing, and its owner hears of no move.
    const bool block = rows.last() - rows.first() + 1 == rows.size();
    // For rows 2 and 3, the gaps 2, 3 and 4 all give landing 2, so none of them is a move.
    if (block && landing == rows.first())
        return false;

    // The receiver writes its answer through the pointer before anything is moved. The flag lives
    // on this stack frame, so the connection must be direct, not queued.
    bool refused = false;
    emit dragReorderRows(landing, -1, rows, &refused);
    if (refused)
        return false;

    // Take the rows out (from the bottom up, so the numbers stay valid), then put them back in
    // at the landing row, shifted up by the rows taken from above it.
    QList<QList<QTableWidgetItem *>> taken;
    // takeItem hands the cells over undeleted, while removeRow would delete those still in the
    // row. Prepending brings the rows back into ascending order.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        QList<QTableWidgetItem *> cells;
        for (int column = 0; column < columnCount(); ++column)
            cells.append(takeItem(*it, column));
        taken.prepend(cells);
        removeRow(*it);
    }
    // setSelected only adds to the selection, so whatever the removals left selected has to go
    // first.
    clearSelection();
    for (int i = 0; i < taken.size(); ++i) {
        insertRow(landing + i);
        for (int column = 0; column < taken[i].size(); ++column) {
            if (taken[i][column])
                setItem(landing + i, column, taken[i][column]);
        }
        fillRow(landing + i);
    }
    for (int i = 0; i < taken.size(); ++i)
        setSelected(landing + i, true);
    return true;
}

// Returns the gap for a pointer position, or -1 where nothing can land. The moved rows matter only
// over the middle of a row.
int ListBox::dropPosition(const QPoint &viewportPoint, const QList<int> &rows) const
{
    if (!viewport()->rect().contains(viewportPoint))
        return -1;
    if (rowCount() == 0)
        return 0;
    const int row = rowAt(viewportPoint.y());
    // No row is hit above the first row or below the last; below the last means the end of the
    // list.
    if (row < 0)
        return viewportPoint.y() < rowViewportPosition(0) ? -1 : rowCount();
    const int height = rowHeight(row);
    const int offset = viewportPoint.y() - rowViewportPosition(row);
    // In a row 20 pixels high the edge is 5: offsets 0 to 4 mean the gap above, 15 to 19 the gap
    // below, and 5 to 14 the row itself.
    const int edge = std::clamp(height / 4, 2, 8);
    if (offset < edge)
        return row;
    if (offset >= height - edge)
        return row + 1;
    // Dropped on a row: the rows take its place, the first of them when they come from below,
    // the last when they come from above.
    const bool fromAbove = !rows.isEmpty() && rows.first() < row;
    // Row 1 dropped on row 4 gives gap 5, and row 6 dropped there gives gap 4; after moveRows has
    // allowed for the rows taken out, both land at 4.
    return fromAbove ? row + 1 : row;
}

bool ListBox::isOwnDrag(const QDropEvent *event) const
{
    // dragRows_ is filled only while startDrag waits in exec, and source() is null for a drag from
    // another application.
    return dragReorder_ && !dragRows_.isEmpty() && event->source() == this &&
           (event->possibleActions() & Qt::MoveAction) && event->mimeData() &&
           event->mimeData()->hasFormat(kRowDragFormat);
}

void ListBox::showDropLine(int position)
{
    // Move events come in quick succession; the viewport is repainted only when the line changes
    // place. -1 hides the line.
    if (position == dropLine_)
        return;
    dropLine_ = position;
    viewport()->update();
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    QTableWidget::mousePressEvent(event);
    // Read after the base class has handled the press, since the press itself changes the
    // selection.
    pressedRows_ = event->button() == Qt::LeftButton ? selectedRowNumbers() : QList<int>();
}

void ListBox::mouseMoveEvent(QMouseEvent *event)
{
    // The view starts a drag only from a selection: the rows pressed are selected again when
    // the selection went while the button was down, or the drag would select a range instead.
    if (dragReorder_ && (event->buttons() & Qt::LeftButton) && !pressedRows_.isEmpty() &&
        selectedRowNumbers().isEmpty()) {
        for (int row : std::as_const(pressedRows_)) {
            // Rows may have been removed since the press.
            if (row < rowCount())
                setSelected(row, true);
        }
    }
    QTableWidget::mouseMoveEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent *event)
{
    pressedRows_.clear();
    QTableWidget::mouseReleaseEvent(event);
}

void ListBox::startDrag(Qt::DropActions)
{
    const QList<int> rows = selectedRowNumbers();
    if (!dragReorder_ || rows.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setData(kRowDragFormat, QByteArray());
    auto *drag = new QDrag(this); // the drag deletes itself once it is over
    drag->setMimeData(data);
    QRect shown;
    // The picture spans from the topmost to the bottommost dragged row, so dragging rows 2 and 5
    // shows 3 and 4 as well. It is then cut to the visible part.
    for (int row : rows)
        shown |= QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    shown &= viewport()->rect();
    if (!shown.isEmpty()) {
        drag->setPixmap(viewport()->grab(shown));
        drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - shown.topLeft());
    }
    // Must be set before exec, which returns only when the drag is over: the drag events handled
    // meanwhile read these rows.
    dragRows_ = rows;
    // The drop has moved the rows (or refused to): whatever the platform reports as the drag's
    // outcome, no row is removed or cleared here, unlike the view's own drags.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    dragRows_.clear();
    pressedRows_.clear(); // the drag took the release
    showDropLine(-1);
}

void ListBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    // The base class is not called, as it would look for a format the model knows and this drag
    // carries only the list's own. The dragging state is therefore set here.
    setState(DraggingState);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    // The view scrolls when the pointer nears an edge; it takes no drop itself.
    QTableWidget::dragMoveEvent(event);
    // Worked out after the base call, which accepts or ignores by its own rules; the calls below
    // have the last word.
    const int position = dropPosition(event->position().toPoint(), dragRows_);
    showDropLine(position);
    if (position < 0) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ListBox::dragLeaveEvent(QDragLeaveEvent *event)
{
    showDropLine(-1);
    QTableWidget::dragLeaveEvent(event);
}

void ListBox::dropEvent(QDropEvent *event)
{
    showDropLine(-1);
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    // The base dropEvent is not called, so the scrolling that dragMoveEvent may have started and
    // the dragging state are ended here.
    stopAutoScroll();
    setState(NoState);
    const int position = dropPosition(event->position().toPoint(), dragRows_);
    // A move that was refused, or that would change nothing, leaves the drop ignored.
    if (position >= 0 && moveRows(dragRows_, position)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ListBox::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    if (dropLine_ < 0 || rowCount() == 0)
        return;
    const int last = rowCount() - 1;
    // A gap is drawn at the top of the row it precedes; the last gap has no such row and uses the
    // bottom of the last one. With three rows of 20 pixels, unscrolled, gap 1 is at y 20 and gap 3
    // at 40 + 20 - 1 = 59.
    const int y = dropLine_ <= last ? rowViewportPosition(dropLine_)
                                    : rowViewportPosition(last) + rowHeight(last) - 1;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // The pen is 2 pixels wide and centred on y, so at y 0 half the line would be cut off.
    painter.drawLine(0, std::max(y, 1), viewport()->width(), std::max(y, 1));
}

void ListBox::pressHeader(int column)
{
    bool handled = false;
    // A receiver that sets the flag during the emit replaces the sort. Otherwise the column is
    // sorted in ascending order on each press, and plain texts compare as text: "10" comes before
    // "9".
    emit headerPressed(column, &handled);
    if (!handled)
        sortItems(column);
}

} // namespace qb
