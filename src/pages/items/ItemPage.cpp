#include "pages/items/ItemPage.h"

#include "civ/Commands.h"
#include "link/TrxFrame.h"
#include "pages/common/NotWrittenMessage.h"
#include "pages/items/ItemDecoder.h"
#include "ui/AnswerWords.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/PageHost.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QComboBox>

#include <array>

namespace qb::pages {
namespace {

// The handler a slider row's control is bound to: "SliderBeep_ValueChanged"; none for the
// other rows.
QString valueChangedHandler(const ItemBinding &row)
{
    const bool slider = row.value == ItemValue::Percent || row.value == ItemValue::Plain;
    return slider ? row.controlName() + QStringLiteral("_ValueChanged") : QString();
}

} // namespace

ItemPage::ItemPage(PageHost &host, std::span<const ItemBinding> table, ItemPageFacts facts)
    : host_(host)
    , table_(table)
    , facts_(std::move(facts))
    , items_(host.controls(), table)
    , refusals_(
          host.replyDispatch(), facts_.answersFollower, RefusedWrites::Names::Values,
          [this](const NamedWrite &write, RequestOutcome outcome) {
              // A write taken back had ended, and was counted off, before.
              if (outcome != RequestOutcome::TakenBack)
                  countWrite(write.body, -1);
          },
          facts_.title)
    , reads_(host, facts_.answersFollower + QStringLiteral("Reads"), facts_.title,
             [this](int row, const QString &why) { leaveUnread(row, why); })
{
    host.replyDispatch().setEndFollower(facts_.answersFollower + QStringLiteral("TakenElsewhere"),
                                        [this](const RequestEnd &end) {
                                            showTakenElsewhere(end);
                                            return false; // named by whoever sent it
                                        });
    const auto action = [](const char *button) {
        return button ? QLatin1String(button) + QStringLiteral("_Action") : QString();
    };
    const std::array<NamedHandler<ItemPage>, 5> buttons{{
        {action(facts_.buttons.reset), &ItemPage::resetItems},
        {action(facts_.buttons.read), &ItemPage::readItems},
        {action(facts_.buttons.write), &ItemPage::writeItems},
        {action(facts_.buttons.save), &ItemPage::saveItemDefaults},
        {action(facts_.buttons.load), &ItemPage::loadItemDefaults},
    }};
    setNamedHandlers(host.handlers(), *this, std::span<const NamedHandler<ItemPage>>(buttons));
    setHandlerRows(host.handlers(), *this,
                   ElementHandlers<ItemPage, ItemBinding>{
                       table_, valueChangedHandler,
                       [](const ItemBinding &row) { return row.index; }, &ItemPage::sliderMoved});
    plugItemDecoder(host.replyDispatch(), facts_.decoder, table_,
                    [this](const QByteArray &body) { decode(body); });
}

ControlRegistry &ItemPage::controls() const
{
    return host_.controls();
}

void ItemPage::alsoShow(const ItemReply &) {}

void ItemPage::alsoMove(const ItemBinding &, int) {}

void ItemPage::sliderMoved(const ItemBinding &row)
{
    if (const std::optional<int> position = items_.showReadOut(row))
        alsoMove(row, *position);
}

void ItemPage::refuseWrite(const ItemBinding &) const {}

void ItemPage::decode(const QByteArray &body)
{
    if (const std::optional<ItemReply> reply = showAnswer(body))
        alsoShow(*reply);
}

void ItemPage::takeStartValues() const
{
    host_.state().startValues.taken(facts_.page);
}

void ItemPage::resetItems()
{
    // Every row takes the value "Reset" gives it, also one that showed it unread.
    for (const ItemBinding &binding : table_)
        clearUnreadRow(binding);
    items_.reset();
    takeStartValues();
}

void ItemPage::readItems()
{
    if (!host_.openPort())
        return;
    for (std::size_t row = 0; row < table_.size(); ++row) {
        const ItemBinding &binding = table_[row];
        const std::optional<QByteArray> body = readBodyOf(binding);
        if (!body)
            continue;
        // A row shown nowhere holds nothing a write could send back.
        if (binding.value == ItemValue::ReadOnly)
            host_.queue(makeTrxFrame(*body), {facts_.title, items_.name(binding), 0, 0});
        else
            reads_.queue(host_, makeTrxFrame(*body), int(row), items_.name(binding));
    }
    takeStartValues();
}

std::optional<ItemReply> ItemPage::showAnswer(const QByteArray &body)
{
    const std::optional<int> row = reads_.answered();
    if (!row) {
        // Another page's read of an item this page shows too (the "Real Time" page's state read
        // of the transmit widths' edges): the radio's whole answer to a request still waiting.
        const Request *asked = host_.replyDispatch().answering();
        if (!asked || asked->id == 0 || asked->purpose.page == facts_.title)
            return std::nullopt;
        std::optional<ItemReply> reply = decodeItemReply(table_, body);
        if (!reply || !items_.show(*reply->binding, reply->value))
            return std::nullopt;
        clearUnreadRow(*reply->binding);
        return reply;
    }
    if (*row < 0 || std::size_t(*row) >= table_.size())
        return std::nullopt;
    const ItemBinding &asked = table_[std::size_t(*row)];
    // Exactly the item's data, with a value the item has: anything else leaves the row unread.
    const std::optional<ItemReply> reply = decodeItemReply(std::span(&asked, 1), body);
    if (!reply || !items_.show(asked, reply->value)) {
        reads_.notTaken(*row, whyNotShown(asked, body));
        return std::nullopt;
    }
    clearUnreadRow(asked);
    return reply;
}

void ItemPage::countWrite(const QByteArray &body, int change)
{
    const std::optional<ItemReply> set = decodeItemReply(table_, body);
    if (!set)
        return;
    const int count = writesOnTheirWay_.value(set->binding) + change;
    if (count > 0)
        writesOnTheirWay_.insert(set->binding, count);
    else
        writesOnTheirWay_.remove(set->binding);
}

void ItemPage::showTakenElsewhere(const RequestEnd &end) const
{
    // The page's own writes show what they sent already, and the user may have changed a
    // control since. An echo alone is no sign the radio took the value: only its answer is.
    if (end.outcome != RequestOutcome::Answered || end.request.purpose.page == facts_.title)
        return;
    const std::optional<ItemReply> set = decodeItemReply(table_, requestBody(end.frame));
    // A write of the page's own still on its way is what the radio will hold.
    if (!set || !set->binding->isWritten() || writesOnTheirWay_.contains(set->binding) ||
        !items_.show(*set->binding, set->value))
        return;
    clearUnreadRow(*set->binding);
}

QString ItemPage::whyNotShown(const ItemBinding &binding, const QByteArray &body) const
{
    const civ::Command *command = binding.command();
    const qsizetype own = command ? civ::readBody(*command).size() : 0;
    const bool itsLength = command && civ::dataSize(command->form) == body.size() - own;
    if (!itsLength)
        return command ? answerLengthWhy(body.size() - own, civ::dataSize(command->form))
                       : kNoValueWhy;
    // A value of the item's length is named by what it was, and a popup's rows it is none of.
    QStringList rows;
    if (const QComboBox *shown =
            binding.value == ItemValue::PopupRow
                ? controls().get<QComboBox>(binding.controlName(), binding.index)
                : nullptr) {
        for (int i = 0; i < shown->count(); ++i)
            rows.append(shown->itemText(i));
    }
    return noRowWhy(QByteArrayView(body).sliced(own), rows);
}

void ItemPage::leaveUnread(int row, const QString &why) const
{
    if (row < 0 || std::size_t(row) >= table_.size())
        return;
    const ItemBinding &binding = table_[std::size_t(row)];
    auto *control = host_.controls().get<QWidget>(binding.controlName(), binding.index);
    if (!control)
        return;
    auto *readOut = host_.controls().get<QWidget>(readOutName(binding), binding.index);
    markUnread(*control, why, readOut != control ? readOut : nullptr);
    if (const ItemBinding *sign = signOf(table_, binding)) {
        if (auto *popup = host_.controls().get<QWidget>(sign->controlName(), sign->index))
            markUnread(*popup, why);
    }
}

void ItemPage::clearUnreadRow(const ItemBinding &binding) const
{
    if (auto *control = host_.controls().get<QWidget>(binding.controlName(), binding.index))
        clearUnread(*control);
    if (const ItemBinding *sign = signOf(table_, binding)) {
        if (auto *popup = host_.controls().get<QWidget>(sign->controlName(), sign->index))
            clearUnread(*popup);
    }
}

void ItemPage::writeItems()
{
    if (!host_.openPort() || !host_.mayWriteStartValues(facts_.page))
        return;
    const ItemWrites write = facts_.writeOrder
                                 ? items_.writes(facts_.writeOrder(), facts_.unwritable)
                                 : items_.writes(facts_.unwritable);
    if (write.stoppedAt) {
        refuseWrite(*write.stoppedAt);
        return;
    }
    // On show before it is sent.
    items_.showWritten(write);
    for (const NamedWrite &sent : write.writes)
        countWrite(sent.body, +1);
    refusals_.queue(host_, write.writes);
    tellNotWritten(facts_.title, write.notWritten, write.unread);
}

void ItemPage::saveItemDefaults()
{
    items_.saveDefaults(facts_.defaultsKeys);
}

void ItemPage::loadItemDefaults()
{
    if (items_.loadDefaults(facts_.defaultsKeys, facts_.title))
        takeStartValues();
}

} // namespace qb::pages
