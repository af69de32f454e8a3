/*
 * Finds the pages of a coming write that would send start values, words the question that names
 * them and, on Yes, marks them as taken. mayWriteStartValues ties the steps together: the filter
 * picks the pages by their rule in the page table, an empty result lets the write go on without a
 * question, and one answer covers the whole list. The marks live in WindowState::startValues, and
 * CurrentBank says which bank a BankOnShow page is judged by.
 */
#include "pages/StartValuesQuestion.h"

#include "civ/MemoryRecord.h"
#include "pages/PageParts.h"
#include "ui/ControlRegistry.h"
#include "ui/Counted.h"
#include "ui/Notifier.h"
#include "ui/WindowState.h"

#include <QCheckBox>
#include <QStringList>

namespace qb {
namespace {

using pages::StartValuesWrite;

StartValuesWrite writeOf(Page page)
{
    return pages::partsOf(page).startValues;
}

bool writesStartValues(const ControlRegistry &controls, const WindowState &state, Page page)
{
    switch (writeOf(page)) {
    case StartValuesWrite::BankOnShow: {
        const auto *writeAll = controls.get<QCheckBox>(QStringLiteral("CheckWriteAll"));
        // Three things must hold: the check box exists, it is ticked, and the bank on show holds
        // start values. A missing box counts as unticked.
        return writeAll && writeAll->isChecked() && state.startValues.bankHolds(state.CurrentBank);
    }
    case StartValuesWrite::Never:
        return false;
    case StartValuesWrite::Page:
        return state.startValues.holds(page);
    }
    // Reached only by a value outside the three cases, whose page then counts as sending no start
    // values.
    return false;
}

} // namespace

QList<Page> pagesWritingStartValues(const ControlRegistry &controls, const WindowState &state,
                                    std::span<const Page> pages)
{
    QList<Page> writing;
    for (const Page page : pages) {
        if (writesStartValues(controls, state, page))
            writing.append(page);
    }
    return writing;
}

QString startValuesQuestion(const QList<Page> &pages, int bankOnShow)
{
    QStringList names;
    for (const Page page : pages) {
        QString name = QString::fromLatin1(pages::partsOf(page).title);
        if (writeOf(page) == StartValuesWrite::BankOnShow)
            name +=
                QStringLiteral(" (bank ") + civ::bankLetterOfIndex(bankOnShow) + QLatin1Char(')');
        names.append(name);
    }
    return QStringLiteral("Neither read from the radio nor loaded from a file, ") +
           thisOrThese(names.size(), QStringLiteral("page holds"), QStringLiteral("pages hold")) +
           QStringLiteral(" the values the program started with: ") +
           names.join(QStringLiteral(", ")) +
           QStringLiteral(".\nWrite them to the radio now, over the radio's own values? Choose "
                          "No to write nothing.");
}

bool mayWriteStartValues(const ControlRegistry &controls, WindowState &state,
                         std::span<const Page> pages)
{
    const QList<Page> writing = pagesWritingStartValues(controls, state, pages);
    if (writing.isEmpty())
        return true;
    if (notifier().askYesNo(startValuesQuestion(writing, state.CurrentBank)) !=
        Notifier::Answer::Yes)
        return false;
    // Runs only after Yes, so No leaves the marks alone and the next write asks again. Each page
    // is marked through the same bank or page rule that writesStartValues tested.
    for (const Page page : writing) {
        if (writeOf(page) == StartValuesWrite::BankOnShow)
            state.startValues.bankTaken(state.CurrentBank);
        else
            state.startValues.taken(page);
    }
    return true;
}

} // namespace qb
