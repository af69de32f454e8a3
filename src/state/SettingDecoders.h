#pragma once
// GetFilterWidth, GetFilterShape, GetAGCTime and GetAGCx: the replies the "Filter Width" and
// "AGC Time" pages read, placed by the mode, filter and AGC speed that the echo of the
// selection frame before them set, and shown on the "Real Time" read-outs. They act on every
// page.

#include "state/LiveContext.h"

namespace qb::live {

class SettingDecoders
{
public:
    explicit SettingDecoders(const LiveContext &context);

    void GetFilterWidth(const QString &hex);
    void GetFilterShape(const QString &hex);
    void GetAGCTime(const QString &hex);
    void GetAGCx(const QString &hex);

private:
    const LiveContext &ctx_;
};

} // namespace qb::live
