#pragma once
// How the text report ("Save all as text file...") reads the window's controls: the text a
// control shows, whether the window marks its value as not read from the radio, and the note it
// then carries. The report's parts (documents/TextReport.h, and the parts pages write of their
// own) read the controls through this one reader, so a value reads alike in every part.

#include "ui/ControlSpec.h"

#include <QString>

#include <optional>

class QTableWidget;

namespace qb {

class ControlRegistry;

class ReportReader
{
public:
    explicit ReportReader(const ControlRegistry &controls);

    // The popup's chosen row, the read-out's or the field's text; an absent control reads as
    // empty.
    QString text(const char *name, int index = kNoIndex) const;
    QString text(const QString &name, int index) const;
    // The popup's chosen row; -1 for none or an absent popup.
    int row(const char *name, int index = kNoIndex) const;
    // Ticked, unticked, or not shown.
    std::optional<bool> shownCheck(const char *name, int index) const;
    const QTableWidget *list(const char *name) const;
    // Whether the window marks the control's value as not read from the radio.
    bool unread(const char *name, int index) const;

private:
    const ControlRegistry &controls_;
};

// A value the window marks as not read from the radio is marked so in the report too: the
// note, after the value and its column's room, with a blank before what follows.
QString unreadNoteIf(bool unread);

} // namespace qb
