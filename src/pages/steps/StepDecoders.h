#pragma once
// What the "Filter Width" and "AGC Time" pages' decoders share: a row the radio reports for one
// of the pages' popups (a width, 1A 03; a time constant, 1A 04) is shown on the page's "Real
// Time" read-out, and the answer to one of the page's own reads is placed on the element that
// read was for (StepReads.h); an answer it cannot take whole leaves that element unread.

#include "pages/steps/StepBatches.h"
#include "replies/LiveContext.h"

#include <QByteArray>
#include <QString>

namespace qb {

class StepReads;

class StepDecoders
{
public:
    // reads: the page's, whose answers the decoders place; without them, only the read-outs.
    // The pages' decoders take this constructor as theirs.
    explicit StepDecoders(const replies::LiveContext &context, StepReads *reads = nullptr);

protected:
    ~StepDecoders() = default;

    const replies::LiveContext &live() const { return ctx_; }
    StepReads *reads() const { return reads_; }

    // A reported row of the popups `popups`, which hold the page's `value`: on the read-out, and
    // on the element of the page's read it answers.
    void takeRow(const QByteArray &body, const QString &popups, StepValue value) const;

private:
    // The read-out of a row the radio reports, by what the window knows of its selection.
    virtual void showReadOut(int row) const = 0;

    const replies::LiveContext &ctx_;
    StepReads *reads_;
};

} // namespace qb
