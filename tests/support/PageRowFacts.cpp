/*
 * Filters the table of page rows into the lists the tests expect. rowsWithButtons is the base
 * walk, and the other lists narrow it or map it to text without sorting, so the table's order
 * carries through to each. rowKeptPerBank alone walks the full table.
 */
#include "support/PageRowFacts.h"

namespace qb::test {

std::vector<const pages::PageParts *> rowsWithButtons()
{
    std::vector<const pages::PageParts *> rows;
    for (const pages::PageParts &row : pages::pageParts()) {
        // The read button stands for the whole set: a row without one is left out whatever else it
        // names. The pointers refer to the table's own rows, not to copies.
        if (row.buttons.read)
            rows.push_back(&row);
    }
    return rows;
}

QString rowButton(const pages::PageParts &row, PageRole role)
{
    const char *name = nullptr;
    switch (role) {
    case PageRole::LoadDefault:
        name = row.buttons.load;
        break;
    case PageRole::SaveDefault:
        name = row.buttons.save;
        break;
    case PageRole::ReadFromTRX:
        name = row.buttons.read;
        break;
    case PageRole::WriteToTRX:
        name = row.buttons.write;
        break;
    }
    return name ? QString::fromLatin1(name) : QString();
}

QStringList everyRowButton(PageRole role)
{
    QStringList buttons;
    // A page lacking this role adds an empty string, so entry i still belongs to row i of
    // rowsWithButtons().
    for (const pages::PageParts *row : rowsWithButtons())
        buttons << rowButton(*row, role);
    return buttons;
}

const pages::PageParts &rowKeptPerBank()
{
    const pages::PageParts *found = nullptr;
    for (const pages::PageParts &row : pages::pageParts()) {
        if (row.defaultsPerBank) {
            // The walk goes on after a match so that a second such row trips this assertion.
            Q_ASSERT(!found);
            found = &row;
        }
    }
    Q_ASSERT(found);
    return *found;
}

std::vector<const pages::PageParts *> rowsAfterTheBanks()
{
    std::vector<const pages::PageParts *> rows;
    for (const pages::PageParts *row : rowsWithButtons()) {
        // A row without a subject drops out here, though its buttons still count in
        // everyRowButton().
        if (row->subject && !row->defaultsPerBank)
            rows.push_back(row);
    }
    return rows;
}

QStringList preferencesSubjects()
{
    QStringList subjects;
    for (const pages::PageParts *row : rowsAfterTheBanks()) {
        if (row->defaultsInPreferences)
            subjects << QString::fromLatin1(row->subject);
    }
    return subjects;
}

QStringList startValuesPageTitles()
{
    QStringList titles;
    for (const pages::PageParts *row : rowsWithButtons()) {
        if (row->startValues == pages::StartValuesWrite::Page)
            titles << QString::fromLatin1(row->title);
    }
    return titles;
}

} // namespace qb::test
