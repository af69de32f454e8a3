/*
 * Counts and clears the marks in the register table and words the question that covers marked
 * channels and registers together. The mark is the text regtable::kWriteMark in a row's Edit cell,
 * so clearing it means emptying that cell. Without a table there is nothing to count or clear.
 */
#include "pages/channels/MarkedRegisters.h"

#include "pages/channels/MarkedRowsQuestion.h"
#include "pages/channels/RegisterRow.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"

namespace qb {
namespace {

ListBox *registerTable(const ControlRegistry &controls)
{
    return qobject_cast<ListBox *>(controls.findMade(QStringLiteral("ListVFO")));
}

QString registersMarked(int registers)
{
    return registers == 1 ? QStringLiteral("1 register")
                          : QString::number(registers) + QStringLiteral(" registers");
}

} // namespace

int markedRegisters(const ControlRegistry &controls)
{
    const ListBox *table = registerTable(controls);
    int marked = 0;
    for (int row = 0; table && row < table->listCount(); ++row)
        marked += table->cell(row, regtable::Edit) == regtable::kWriteMark ? 1 : 0;
    return marked;
}

QString markedRowsText(int channels, int registers)
{
    if (registers <= 0)
        return markedChannelsText(channels);
    // Both sentences below end with this text.
    const QString tail = QStringLiteral(" not yet written to the radio.");
    if (channels <= 0)
        return registersMarked(registers) +
               (registers == 1 ? QStringLiteral(" is") : QStringLiteral(" are")) +
               QStringLiteral(" marked \"X\" and") + tail;
    // Channels and registers are both above zero here, so "are" fits even for 1 channel and 1
    // register.
    return (channels == 1 ? QStringLiteral("1 channel")
                          : QString::number(channels) + QStringLiteral(" channels")) +
           QStringLiteral(" marked \"Write\" and ") + registersMarked(registers) +
           QStringLiteral(" marked \"X\" are") + tail;
}

bool mayReplaceMarkedRows(int channels, int registers, const QString &question)
{
    // The sum decides whether there is anything to ask about: one marked row of either kind is
    // enough.
    return mayReplaceMarkedAsking(channels + registers, markedRowsText(channels, registers),
                                  question);
}

void clearRegisterMarks(ControlRegistry &controls)
{
    ListBox *table = registerTable(controls);
    for (int row = 0; table && row < table->listCount(); ++row) {
        // Only a cell that holds the mark is emptied.
        if (table->cell(row, regtable::Edit) == regtable::kWriteMark)
            table->setCell(row, regtable::Edit, QString());
    }
}

} // namespace qb
