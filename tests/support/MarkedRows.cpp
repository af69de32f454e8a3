#include "support/MarkedRows.h"

#include "pages/channels/MemoryRow.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace qb::test {

// The register table's column of the write mark.
constexpr int kRegisterMark = 9;

const UseControls kMemoryUse{
    "ListMem",  "EditChannel",
    ColChannel, "EditQRG1",
    "PushUse1", [](const ListBox &list, int row) { return list.cellCheck(row, ColWrite); }};

const UseControls kRegisterUse{
    "ListVFO", nullptr, 0, "EditQRG5", "PushUse5", [](const ListBox &list, int row) {
        return list.cell(row, kRegisterMark) == QLatin1String("X");
    }};

void useFrequency(WindowFixture &f, const UseControls &controls, int row, const QString &kHz)
{
    auto *list = f.control<ListBox>(QLatin1String(controls.list));
    QVERIFY(list);
    list->setListIndex(row);
    if (controls.shown)
        QTRY_COMPARE(f.control<QLineEdit>(QLatin1String(controls.shown))->text(),
                     list->cell(row, controls.shownColumn));
    f.control<QLineEdit>(QLatin1String(controls.frequency))->setText(kHz);
    f.control<QPushButton>(QLatin1String(controls.use))->click();
    QTRY_VERIFY(controls.marked(*list, row));
}

void addQuestionRows(std::initializer_list<CommandQuestion> rows)
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Notifier::Answer>("answer");
    QTest::addColumn<QString>("question");
    for (const CommandQuestion &row : rows) {
        QTest::addRow("%s, No", row.command)
            << QString::fromLatin1(row.command) << Notifier::Answer::No << row.question;
        QTest::addRow("%s, Yes", row.command)
            << QString::fromLatin1(row.command) << Notifier::Answer::Yes << row.question;
    }
}

} // namespace qb::test
