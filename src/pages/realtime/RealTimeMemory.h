#pragma once
// The "Real Time" page's memory selection and memory commands: the bank and channel popups with
// "+1" and "-1", the five per-bank channel lists, MW, M>VFO and MCL, the call channels and the
// scan edges, and GetMemoryReal, which shows the contents of the memory on show.
//
// The memory on show is LastBank and LastMem and, as the memory decoder compares it, the label
// in StaticMemNr; every selection ends with a read of that memory, whose reply comes back
// through GetMemoryReal.

#include "pages/realtime/RealTimePage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qb {
class HandlerTable;
}

namespace qb::realtime {

class RealTimeMemory
{
public:
    explicit RealTimeMemory(const RealTimePage &page);

    static QStringList handlerNames();
    void installHandlers(HandlerTable &handlers);

    // ---- Bank and channel popups ----
    void PopMem_Open();
    void PopBankReal_Change();
    void PopMem_Change();
    void BevelPlus1_Action();
    void BevelMinus1_Action();

    // ---- Per-bank channel lists and the memory commands ----
    void PopBankMem_Change(int bank);
    void BevelMW_Action();
    void BevelMtoVFO_Action();
    void BevelMCL_Action();

    // ---- Call channels and scan edges ----
    void BevelCall1_Action();
    void BevelCall2_Action();
    void PopScanCh_Change();

    // The memory display decoder: the report of the memory on show, without 1A 00 and the bank.
    void GetMemoryReal(const QByteArray &raw);

private:
    void callChannel(int channel);
    // The memory read of (LastBank, LastMem).
    std::optional<QByteArray> lastMemoryRead() const;

    const RealTimePage &page_;
};

} // namespace qb::realtime
