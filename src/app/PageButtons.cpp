#include "app/PageButtons.h"

namespace qb {
namespace {

struct Page
{
    const char *load;
    const char *save;
    const char *read;
    const char *write;
    const char *subject; // in the progress text of the all-pages load and save
    bool inPreferences;  // keeps its defaults in the preferences file
};

// In TabMain's order.
constexpr Page kPages[kButtonPages] = {
    // "Memories": a file per bank; "VFO Register": a file of its own.
    {"PushLoad1", "PushSave1", "PushRead1", "PushWrite1", nullptr, false},
    {"PushLoad2", "PushSave2", "PushRead2", "PushWrite2", "Filters", true},
    {"PushLoad3", "Pushsave3", "PushRead3", "PushWrite3", "AGC", true},
    {"PushLoad4", "PushSave4", "PushRead4", "PushWrite4", "CW/RTTY", true},
    {"PushLoad5", "PushSave5", "PushRead5", "PushWrite5", "Registers", false},
    {"PushLoad7", "PushSave7", "PushRead7", "PushWrite7", "Audio", true},
    {"PushLoad6", "PushSave6", "PushRead6", "PushWrite6", "Setup", true},
};

constexpr int kBanks = 5;

const char *buttonOf(const Page &page, PageRole role)
{
    switch (role) {
    case PageRole::LoadDefault:
        return page.load;
    case PageRole::SaveDefault:
        return page.save;
    case PageRole::ReadFromTRX:
        return page.read;
    case PageRole::WriteToTRX:
        return page.write;
    }
    return nullptr;
}

} // namespace

QString pageButton(PageRole role, int tab)
{
    if (tab < 0 || tab >= kButtonPages)
        return {};
    return QString::fromLatin1(buttonOf(kPages[tab], role));
}

QStringList allPagesButtons(PageRole role)
{
    QStringList buttons;
    for (const Page &page : kPages)
        buttons << QString::fromLatin1(buttonOf(page, role));
    return buttons;
}

QList<LoadSaveStep> loadSaveAllSteps(PageRole role, const QList<int> &bankOrder)
{
    const bool save = role == PageRole::SaveDefault;
    const QString verb = save ? QStringLiteral("Saving ") : QStringLiteral("Loading ");
    const QString memoriesButton =
        pageButton(save ? PageRole::SaveDefault : PageRole::LoadDefault, 0);

    QList<LoadSaveStep> steps;
    QList<int> banks = bankOrder;
    if (banks.isEmpty()) {
        for (int bank = 0; bank < kBanks; ++bank)
            banks.append(bank);
    }
    for (const int bank : banks) {
        if (bank < 0 || bank >= kBanks)
            continue;
        const QChar letter(QLatin1Char(static_cast<char>('A' + bank)));
        steps.append({verb + QStringLiteral("Bank ") + letter + QStringLiteral(" ..."), bank,
                      memoriesButton, false, QString()});
    }
    // Back to bank A: stores the last bank's table and leaves bank A on show.
    steps.append({QString(), 0, QString(), false, QString()});
    for (int tab = 1; tab < kButtonPages; ++tab) {
        const Page &page = kPages[tab];
        steps.append({verb + QString::fromLatin1(page.subject) + QStringLiteral(" ..."), -1,
                      QString::fromLatin1(save ? page.save : page.load), page.inPreferences,
                      QString::fromLatin1(page.subject)});
    }
    return steps;
}

} // namespace qb
