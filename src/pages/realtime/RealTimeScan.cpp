#include "pages/realtime/RealTimeScan.h"

#include "pages/realtime/RealTimeFrames.h"
#include "ui/BevelButton.h"
#include "ui/HandlerTable.h"

#include <QWidget>

namespace qb::realtime {

namespace {

struct ScanButton
{
    const char *handler;
    civ::Cmd command;
};

constexpr ScanButton kScanButtons[] = {
    {"BevelPMScan_Action", civ::Cmd::ScanStart},
    {"BevelPScan_Action", civ::Cmd::ProgrammedScan},
    {"BevelMScan_Action", civ::Cmd::MemoryScan},
    {"BevelMSScan_Action", civ::Cmd::SelectMemoryScan},
    {"BevelScanStop_Action", civ::Cmd::ScanStop},
};

// A label that names a regular channel begins with its bank letter; the scan edges ("1A") and
// call channels ("2m", "70cm") begin with a digit.
bool namesRegularChannel(const QString &label)
{
    return !label.isEmpty() && label.front().isLetter();
}

} // namespace

RealTimeScan::RealTimeScan(const RealTimePage &page)
    : page_(page)
{}

QStringList RealTimeScan::handlerNames()
{
    QStringList names;
    for (const ScanButton &button : kScanButtons)
        names << QString::fromLatin1(button.handler);
    names << QStringLiteral("BevelScanSelect_Action");
    return names;
}

void RealTimeScan::installHandlers(HandlerTable &handlers)
{
    for (const ScanButton &button : kScanButtons) {
        const civ::Cmd command = button.command;
        handlers.set(QString::fromLatin1(button.handler),
                     [this, command](QObject *, int) { scan(command); });
    }
    handlers.set(QStringLiteral("BevelScanSelect_Action"),
                 [this](QObject *, int) { BevelScanSelect_Action(); });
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
