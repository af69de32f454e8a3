#pragma once
// A value the radio was asked for and did not give whole (it refused, stayed silent, or answered
// with a length the item does not have) is not the radio's: the control keeps what it showed,
// but marked as not read and saying why, until the radio, the user or a file gives it a value.
// A write leaves a control so marked out: what it shows was never the radio's.

#include <QString>

class QObject;
class QTableWidget;
class QWidget;

namespace qb {

// Marks the control as not read; why says what the radio did ("refused", "no answer"). A
// read-out that shows the control's value (a slider's) is marked with it and cleared with it.
void markUnread(QWidget &control, const QString &why, QWidget *readOut = nullptr);
// The control shows a value the radio, the user or a file gave it. Any change of its value
// clears the mark too, and so does the user's choice of the value it shows (a popup's row
// chosen, a key typed, the slider moved by hand, the box clicked).
void clearUnread(QWidget &control);
bool isUnread(const QObject *control);
// Why the control is so marked ("no answer"); empty for one not marked.
QString unreadWhy(const QObject *control);
// A value `to` takes from `from` (a page's rule between its controls) is no more the radio's
// than `from`'s: marked as `from` is, for the same reason. A `from` not marked leaves `to` as
// its own value change leaves it.
void carryUnread(const QObject &from, QWidget &to);
// How a message names a value left out for its mark: "Pitch: no answer".
QString unreadLine(const QString &name, const QString &why);
// The tool tip of a control so marked.
QString unreadTip(const QString &why);
// How a text that lists the values (the text report) marks one so marked, after it:
// "(not read from the TRX)".
QString unreadNote();

// A row of a table that the radio did not give (a band-stacking register), its cells emptied:
// its first cell is marked as a control is, saying why, until a text is put into any other cell
// of the row (the radio's answer, the user's, a file's) or the mark is cleared.
void markRowUnread(QTableWidget &table, int row, const QString &why);
void clearRowUnread(QTableWidget &table, int row);
bool isRowUnread(const QTableWidget &table, int row);
// Why the row is so marked; empty for one not marked.
QString rowUnreadWhy(const QTableWidget &table, int row);
// A row copied to another table (a bank stored away, or brought on show) takes its mark along,
// or loses the one the other row had.
void carryRowUnread(const QTableWidget &from, int fromRow, QTableWidget &to, int toRow);

} // namespace qb
