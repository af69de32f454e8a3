#pragma once
// The "Filter Width" page: twelve width popups PopWidth(1..12) (rows CW, RTTY, SSB, AM by
// filters 1..3) and the shape boxes CheckSharp(1..3, 7..9) of the CW and SSB filters, with the
// interlock that keeps the shapes consistent with the widths, "Reset", "Read from TRX",
// "Write to TRX", "Save Default" and "Load Default". The controls are the state; the answers to
// the page's reads are placed by its decoders (GetFilterWidth, GetFilterShape,
// FilterWidthDecoders.h).

#include "pages/common/StoredControl.h"
#include "pages/filterwidth/FilterWidthDecoders.h"
#include "pages/filterwidth/FilterWidthFrames.h"
#include "pages/steps/StepPage.h"

#include <QStringList>

#include <memory>
#include <span>

class QCheckBox;

namespace qb {

class PageHost;

class FilterWidthPage : public StepPage
{
public:
    // Registers the page's handlers in the host's handler table.
    explicit FilterWidthPage(PageHost &host);

    // The handler names this page installs.
    static QStringList handlerNames();

    void PopWidth_Change(int element);
    void CheckSharp_Action(int element);
    // Direction 1: CW box i gives its value to the CW boxes of its width class; any other
    // direction: box i takes the value of the first one of them that differs. A value goes
    // with its unread mark, and a box whose width is unread (its class unknown) takes part in
    // neither.
    void CheckFilterConfig(int element, int direction);
    void PushDefault2_Action();
    void PushRead2_Action();
    void PushWrite2_Action();
    void PushSave2_Action();
    void PushLoad2_Action();

    // The page as the write sends it.
    FilterWidthValues values() const;

    // A width's popup; a shape's box, or for the SSB row, where the page reads one shape for
    // the three filters, all three boxes.
    QList<QWidget *> controlsOf(int key) const override;
    QString readName(const BatchStep &step) const override;

private:
    QCheckBox *box(int element) const;
    int widthRow(int element) const;
    // The width is not marked unread: its class is known.
    bool widthKnown(int element) const;
    // `to` takes the value of `from`, and its mark with it (ui/UnreadMark.h: carryUnread).
    void handOn(const QCheckBox &from, QCheckBox &to);
    // The shape boxes as the interlock has them for the widths now selected.
    void applyShapeRules();

    filterwidth::FilterWidthDecoders decoders_;
};

// The keys "Save Default" and "Load Default" keep the page under, in the order they take them:
// PopWidth(1..12) as "Filterwidth.1" .. "Filterwidth.12", then CheckSharp(1..3, 7..9) as
// "Sharp.1" .. "Sharp.9".
std::span<const StoredControl> filterWidthStoredControls();

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installFilterWidthPage(PageHost &host);

} // namespace qb
