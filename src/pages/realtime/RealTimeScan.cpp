#include "pages/realtime/RealTimeScan.h"

#include "pages/realtime/RealTimeFrames.h"
#include "ui/BevelButton.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"

#include <QWidget>

#include <array>

namespace qb::realtime {

namespace {

// A label that names a regular channel begins with its bank letter; the scan edges ("1A") and
// call channels ("2m", "70cm") begin with a digit.
bool namesRegularChannel(const QString &label)
{
    return !label.isEmpty() && label.front().isLetter();
}

// The scan handlers, by the names the controls' events call.
constexpr std::array kHandlers{
    QB_HANDLER(RealTimeScan, BevelPMScan_Action),
    QB_HANDLER(RealTimeScan, BevelPScan_Action),
    QB_HANDLER(RealTimeScan, BevelMScan_Action),
    QB_HANDLER(RealTimeScan, BevelMSScan_Action),
    QB_HANDLER(RealTimeScan, BevelScanStop_Action),
    QB_HANDLER(RealTimeScan, BevelScanSelect_Action),
};

} // namespace

RealTimeScan::RealTimeScan(const RealTimePage &page)
    : page_(page)
{}

QStringList RealTimeScan::handlerNames()
{
    return handlerRowNames(kHandlers);
}

void RealTimeScan::installHandlers(HandlerTable &handlers)
{
    setHandlerRows(handlers, *this, kHandlers);
}

void RealTimeScan::scan(civ::Cmd command)
{
    if (!page_.openPort())
        return;
    page_.queueBodies(QList<QByteArray>{civ::readBody(command)});
}

void RealTimeScan::BevelPMScan_Action()
{
    scan(civ::Cmd::ScanStart);
}

void RealTimeScan::BevelPScan_Action()
{
    scan(civ::Cmd::ProgrammedScan);
}

void RealTimeScan::BevelMScan_Action()
{
    scan(civ::Cmd::MemoryScan);
}

void RealTimeScan::BevelMSScan_Action()
{
    scan(civ::Cmd::SelectMemoryScan);
}

void RealTimeScan::BevelScanStop_Action()
{
    scan(civ::Cmd::ScanStop);
}

void RealTimeScan::BevelScanSelect_Action()
{
    auto *button = page_.get<BevelButton>(QStringLiteral("BevelScanSelect"));
    if (!button)
        return;
    const bool select = button->value();
    const auto *blank = page_.get<QWidget>(QStringLiteral("StaticBlank"));
    const bool blankShown = blank && !blank->isHidden();
    if (blankShown || !page_.memoryMode() ||
        !namesRegularChannel(page_.text(QStringLiteral("StaticMemNr"))) || !page_.openPort()) {
        // Nothing was sent: the button goes back to the mark the page shows.
        button->setValue(!select);
        return;
    }
    page_.setShown(QStringLiteral("StaticScanSelect"), select);
    page_.queueBodies(QList<QByteArray>{
        civ::readBody(select ? civ::Cmd::ScanSelectOn : civ::Cmd::ScanSelectOff)});
}

} // namespace qb::realtime
