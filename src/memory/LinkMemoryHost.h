#pragma once
// The memory page's host over the transceiver link and the window property CurrentBank.

#include "memory/MemoryHost.h"

namespace qb {

class TransceiverLink;

class LinkMemoryHost final : public MemoryHost
{
public:
    // currentBank: the window's CurrentBank property, which outlives this host.
    LinkMemoryHost(TransceiverLink &link, int &currentBank)
        : link_(link)
        , currentBank_(currentBank)
    {}

    bool OpenPort() override;
    void appendToSend(const QByteArray &frame) override;
    int CurrentBank() const override { return currentBank_; }
    void setCurrentBank(int bank) override { currentBank_ = bank; }

private:
    TransceiverLink &link_;
    int &currentBank_;
};

} // namespace qb
