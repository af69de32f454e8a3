#include "pages/vforegister/VfoRegisterPage.h"

#include "civ/Commands.h"
#include "link/ReplyDispatch.h"
#include "pages/channels/MarkedRegisters.h"
#include "pages/channels/NumberText.h"
#include "pages/channels/RegisterRow.h"
#include "ui/AnswerWords.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/ListBox.h"
#include "ui/PageHost.h"
#include "ui/ReplaceQuestion.h"
#include "ui/TextRuleValidator.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include <array>

namespace qb {
namespace {

constexpr std::array kHandlers{
    QB_HANDLER(VfoRegisterPage, ListVFO_Open),
    QB_HANDLER(VfoRegisterPage, ListVFO_HeaderPressed),
    QB_HANDLER(VfoRegisterPage, ListVFO_CellBackgroundPaint),
    QB_HANDLER(VfoRegisterPage, ListVFO_Change),
    QB_HANDLER(VfoRegisterPage, EditQRG5_GotFocus),
    QB_HANDLER(VfoRegisterPage, EditQRG5_LostFocus),
    QB_HANDLER(VfoRegisterPage, PopMode5_Change),
    QB_HANDLER(VfoRegisterPage, PopRXSub5_Change),
    QB_HANDLER(VfoRegisterPage, PopTXSub5_Change),
    QB_HANDLER(VfoRegisterPage, PopDTCS5_Change),
    QB_HANDLER(VfoRegisterPage, PushUse5_Action),
    QB_HANDLER(VfoRegisterPage, PushRead5_Action),
    QB_HANDLER(VfoRegisterPage, PushWrite5_Action),
    QB_HANDLER(VfoRegisterPage, PushSave5_Action),
    QB_HANDLER(VfoRegisterPage, PushLoad5_Action),
    QB_HANDLER(VfoRegisterPage, PushDefault5_Action),
};

// Register 1, 2, 3 of each band.
const std::array<QColor, 3> kRegisterColors{QColor(245, 220, 220), QColor(220, 220, 255),
                                            QColor(220, 245, 220)};

} // namespace

VfoRegisterPage::VfoRegisterPage(PageHost &host)
    : registry_(host.controls())
    , handlers_(host.handlers())
    , host_(host)
    , refusals_(
          host.replyDispatch(), QStringLiteral("VFORegisterAnswers"),
          RefusedWrites::Names::Registers,
          [this](const NamedWrite &write, RequestOutcome outcome) {
              registerAnswered(write, outcome);
          },
          QStringLiteral("VFO Register"))
    , reads_(host, QStringLiteral("VFORegisterReads"), QStringLiteral("VFO Register"),
             [this](int row, const QString &why) { leaveUnread(row, why); })
{
    installHandlers();
    host.replyDispatch().setDecoder(QStringLiteral("GetVFO"),
                                    [this](const QByteArray &body) { GetVFO(body); });
    followReplies();
    // The frequency as every frequency field takes it: a comma typed is the point.
    registry_.whenMade(QStringLiteral("EditQRG5"), kNoIndex, [](QObject *control) {
        if (auto *field = qobject_cast<QLineEdit *>(control))
            holdToRule(*field, kFrequencyFieldRule);
    });
    registry_.whenMade(QStringLiteral("ListVFO"), kNoIndex, [this](QObject *control) {
        if (auto *table = qobject_cast<ListBox *>(control))
            followSelection(*table);
    });
    pendingTimer_.setInterval(1000);
    QObject::connect(&pendingTimer_, &QTimer::timeout, [this] { checkPendingWrite(); });
}

QStringList VfoRegisterPage::handlerNames()
{
    return handlerRowNames(kHandlers);
}

void VfoRegisterPage::installHandlers()
{
    setHandlerRows(handlers_, *this, kHandlers);
}

// ---- Controls ----

ListBox *VfoRegisterPage::list() const
{
    return registry_.get<ListBox>(QStringLiteral("ListVFO"));
}

int VfoRegisterPage::rowOf(const QString &name) const
{
    const QComboBox *box = registry_.get<QComboBox>(name);
    return box ? box->currentIndex() : -1;
}

bool VfoRegisterPage::matchText(const QString &name, const QString &text) const
{
    QComboBox *box = registry_.get<QComboBox>(name);
    if (!box)
        return false;
    for (int row = 0; row < box->count(); ++row) {
        if (box->itemText(row).compare(text, Qt::CaseInsensitive) == 0) {
            box->setCurrentIndex(row);
            return true;
        }
    }
    return false;
}

QStringList VfoRegisterPage::rowCells(int row) const
{
    QStringList cells;
    const ListBox *table = list();
    for (int column = regtable::Qrg; column <= regtable::Dup; ++column)
        cells.append(table ? table->cell(row, column) : QString());
    return cells;
}

// ---- The table ----

void VfoRegisterPage::ListVFO_Open()
{
    ListBox *table = list();
    if (!table)
        return;
    if (table->columnCount() < regtable::kColumns)
        table->setColumnCount(regtable::kColumns);
    for (int column = regtable::Qrg; column < regtable::kColumns; ++column)
        table->setColumnAlignment(column, Qt::AlignHCenter | Qt::AlignVCenter);
    table->setColumnAlignment(regtable::Label, Qt::AlignRight | Qt::AlignVCenter);
    // Every frequency carries three decimals, so right alignment lines their points up.
    table->setColumnAlignment(regtable::Qrg, Qt::AlignRight | Qt::AlignVCenter);
}

bool VfoRegisterPage::ListVFO_HeaderPressed()
{
    // The rows stay in register order.
    return true;
}

bool VfoRegisterPage::ListVFO_CellBackgroundPaint()
{
    EventArgs *args = eventArgs();
    if (args && args->painter && args->row >= 0)
        args->painter->fillRect(
            args->cell, kRegisterColors[std::size_t(args->row % int(kRegisterColors.size()))]);
    return false;
}

// ---- Reading ----

void VfoRegisterPage::PushRead5_Action()
{
    if (!host_.openPort())
        return;
    // The answers replace every register, the edits marked "X" too.
    const int marked = markedRegisters(registry_);
    if (!mayReplaceMarkedRows(
            0, marked,
            replaceQuestion(QStringLiteral("Read the registers from the radio"), marked)))
        return;
    // The user agreed: a row still marked would keep its edit against the answers (GetVFO).
    clearRegisterMarks(registry_);
    for (int row = 0; row < regtable::kRows; ++row) {
        const civ::BandRegisterAddress address = *regtable::addressOf(row);
        reads_.queue(host_, regtable::registerReadFrame(address), row,
                     regtable::registerName(address));
    }
}

void VfoRegisterPage::GetVFO(const QByteArray &body)
{
    const QByteArray own = civ::readBody(civ::Cmd::BandRegister);
    if (!body.startsWith(own))
        return;
    const QByteArray data = body.mid(own.size());
    // Only the answer to the page's own read of a register fills its row.
    if (const std::optional<int> row = reads_.answered()) {
        takeAnswer(*row, data);
        return;
    }
    // An echo, or an answer to no read still waiting, is nobody's register.
    const Request *request = host_.replyDispatch().answering();
    if (!request)
        return;
    const std::optional<civ::BandRegister> reg = civ::decodeBandRegister(data);
    if (reg && request->purpose == regtable::recallReadPurpose(reg->address))
        recallAnswered(*reg);
}

void VfoRegisterPage::takeAnswer(int row, const QByteArray &data)
{
    const std::optional<civ::BandRegisterAddress> asked = regtable::addressOf(row);
    if (!asked)
        return;
    if (data.size() != civ::kBandRegisterSize) {
        reads_.notTaken(row, QStringLiteral("a register of %1, not %2")
                                 .arg(byteCount(data.size()))
                                 .arg(civ::kBandRegisterSize));
        return;
    }
    const std::optional<civ::BandRegister> reg = civ::decodeBandRegister(data);
    if (!reg) {
        reads_.notTaken(row, QStringLiteral("a value no register can hold"));
        return;
    }
    if (reg->address != *asked) {
        reads_.notTaken(row,
                        QStringLiteral("an answer for ") + regtable::registerName(reg->address));
        return;
    }
    ListBox *table = list();
    if (!table || row >= table->listCount())
        return;
    unreadRows_.remove(row);
    clearRowUnread(*table, row);
    // A row marked "X" holds an edit not yet written (made while the read went on): the
    // radio's register does not replace it.
    if (table->cell(row, regtable::Edit) == regtable::kWriteMark)
        return;
    const QStringList cells = regtable::cellsOfRegister(reg->set);
    for (int i = 0; i < cells.size(); ++i)
        table->setCell(row, regtable::Qrg + i, cells.at(i));
}

// What the row held before (a file's register, an older read) is not what the radio holds
// now, and an empty row is no register at all: the row keeps its label alone, so nothing the
// radio did not give is shown, taken into the editor or written as the radio's.
void VfoRegisterPage::leaveUnread(int row, const QString &why)
{
    ListBox *table = list();
    if (!table || row < 0 || row >= regtable::kRows || row >= table->listCount())
        return;
    // A row marked "X" keeps the user's edit against every read.
    if (table->cell(row, regtable::Edit) == regtable::kWriteMark)
        return;
    for (int column = regtable::Qrg; column <= regtable::Dup; ++column)
        table->setCell(row, column, QString());
    unreadRows_.insert(row, why);
    // Marked as the settings pages mark a value not read, and so named in the text report.
    markRowUnread(*table, row, why);
}

void VfoRegisterPage::recallAnswered(const civ::BandRegister &reg)
{
    // Only the register the latest band press asked for goes onto the VFO: an earlier press's
    // answer, still on its way, does not.
    WindowState &state = host_.state();
    if (!state.BevelBandPushed || state.BandPushedBand != reg.address.band ||
        state.BandPushedRegister != reg.address.number)
        return;
    state.BevelBandPushed = false;
    state.BandPushedBand = 0;
    state.BandPushedRegister = 0;
    BandChange(reg.set);
}

void VfoRegisterPage::BandChange(const civ::ChannelDataSet &set)
{
    if (!host_.openPort())
        return;
    if (const auto frames = regtable::recallFrames(set)) {
        for (const TrxFrame &frame : *frames)
            host_.queue(frame);
    }
}

std::unique_ptr<Subsystem> installVfoRegisterPage(PageHost &host)
{
    return std::make_unique<VfoRegisterPage>(host);
}

} // namespace qb
