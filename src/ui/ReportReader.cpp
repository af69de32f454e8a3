/*
 * Looks controls up in the registry by name and index at every call and turns what they hold into
 * plain values. Nothing is cached, and the registry is held by reference, so it must outlive the
 * reader.
 */
#include "ui/ReportReader.h"

#include "ui/ControlRegistry.h"
#include "ui/UnreadMark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace qb {

ReportReader::ReportReader(const ControlRegistry &controls)
    : controls_(controls)
{}

QString ReportReader::text(const char *name, int index) const
{
    return text(QLatin1String(name), index);
}

QString ReportReader::text(const QString &name, int index) const
{
    // qobject_cast gives null for a null pointer or another type, so an absent or unsupported
    // control falls through to the empty text.
    const QObject *control = controls_.find(name, index);
    if (const auto *popup = qobject_cast<const QComboBox *>(control))
        return popup->currentIndex() >= 0 ? popup->currentText() : QString();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *field = qobject_cast<const QLineEdit *>(control))
        return field->text();
    return QString();
}

int ReportReader::row(const char *name, int index) const
{
    const auto *popup = controls_.get<QComboBox>(QLatin1String(name), index);
    return popup ? popup->currentIndex() : -1;
}

std::optional<bool> ReportReader::shownCheck(const char *name, int index) const
{
    // isHidden() tells of the box itself: one on a page that is not in front still gives its
    // state.
    const auto *box = controls_.get<QCheckBox>(QLatin1String(name), index);
    if (!box || box->isHidden())
        return std::nullopt;
    return box->isChecked();
}

const QTableWidget *ReportReader::list(const char *name) const
{
    return controls_.get<QTableWidget>(QLatin1String(name));
}

bool ReportReader::unread(const char *name, int index) const
{
    return isUnread(controls_.find(QLatin1String(name), index));
}

QString unreadNoteIf(bool unread)
{
    // The blank is part of the note, so a value that was read adds nothing at all.
    return unread ? unreadNote() + QLatin1Char(' ') : QString();
}

} // namespace qb
