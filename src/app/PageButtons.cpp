#include "app/PageButtons.h"

#include "civ/MemoryRecord.h"
#include "pages/PageParts.h"

namespace qb {
namespace {

constexpr int kBanks = civ::kMemoryBanks;

const char *buttonOf(const pages::PageParts &page, PageRole role)
{
    switch (role) {
    case PageRole::LoadDefault:
        return page.buttons.load;
    case PageRole::SaveDefault:
        return page.buttons.save;
    case PageRole::ReadFromTRX:
        return page.buttons.read;
    case PageRole::WriteToTRX:
        return page.buttons.write;
    }
    return nullptr;
}

} // namespace

QString pageButton(PageRole role, int tab)
{
    const pages::PageParts *page = pages::partsAt(tab);
    if (!page || !pages::hasPageButtons(*page))
        return {};
    return QString::fromLatin1(buttonOf(*page, role));
}

QStringList allPagesButtons(PageRole role)
{
    QStringList buttons;
    for (const pages::PageParts &page : pages::pageParts()) {
        if (pages::hasPageButtons(page))
            buttons << QString::fromLatin1(buttonOf(page, role));
    }
    return buttons;
}

QList<Page> allPagesWithButtons()
{
    QList<Page> pages;
    for (const pages::PageParts &page : pages::pageParts()) {
        if (pages::hasPageButtons(page))
            pages << page.page;
    }
    return pages;
}

QList<LoadSaveStep> loadSaveAllSteps(PageRole role, const QList<int> &bankOrder)
{
    const bool save = role == PageRole::SaveDefault;
    const QString verb = save ? QStringLiteral("Saving ") : QStringLiteral("Loading ");
    const pages::PageParts &banked = pages::bankedPage();
    const QString bankButton =
        QString::fromLatin1(save ? banked.buttons.save : banked.buttons.load);

    QList<LoadSaveStep> steps;
    QList<int> banks = bankOrder;
    if (banks.isEmpty()) {
        for (int bank = 0; bank < kBanks; ++bank)
            banks.append(bank);
    }
    for (const int bank : banks) {
        if (bank < 0 || bank >= kBanks)
            continue;
        steps.append(
            {verb + QStringLiteral("Bank ") + civ::bankLetterOfIndex(bank) + QStringLiteral(" ..."),
             bank, bankButton, false, QString()});
    }
    // Back to bank A: stores the last bank's table and leaves bank A on show.
    steps.append({QString(), 0, QString(), false, QString()});
    for (const pages::PageParts &page : pages::pageParts()) {
        if (!pages::hasPageButtons(page) || !page.subject || page.defaultsPerBank)
            continue;
        steps.append({verb + QString::fromLatin1(page.subject) + QStringLiteral(" ..."), -1,
                      QString::fromLatin1(save ? page.buttons.save : page.buttons.load),
                      page.defaultsInPreferences, QString::fromLatin1(page.subject)});
    }
    return steps;
}

} // namespace qb
