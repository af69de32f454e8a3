#pragma once
// The "Filter Width" page's shape boxes hand their values on within a width class. The cases the
// tests of that run against the simulated radio, by hand (the controls set from code) and by
// real X events alike: what the radio holds, how its line fails the page's read, what the user
// does after the read, and what every box must then show.

#include "support/WindowFixture.h"
#include "ui/UnreadMark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>

namespace qb::test::shapes {

inline QByteArray body(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

enum class Case {
    // The radio as it comes (CW filter 1 wide and soft, 2 and 3 narrow and sharp); every answer
    // to a read of CW filter 1's width comes 1.5 s late. Its popup still shows the width the
    // window started with, a narrow one.
    WidthLate,
    // Every CW filter sharp; the reads of filters 2's and 3's shapes refused. The user then
    // gives filter 1 a narrow width: its class is that of the boxes the radio gave no shape.
    ShapesRefused,
};

inline const char *caseName(Case c)
{
    return c == Case::WidthLate ? "a width answered late" : "a class's shapes refused";
}

constexpr int kLateMs = 1500;
// The narrow width the user chooses for CW filter 1 (500 Hz).
constexpr int kNarrowRow = 9;

inline constexpr std::size_t cw()
{
    return std::size_t(sim::ModeGroup::Cw);
}

// Sets up the radio and its faults before the read; the radio's thread runs the hooks.
inline void prepare(WindowFixture &f, Case c)
{
    if (c == Case::ShapesRefused)
        f.radio().state()->filterShape[cw()] = {0, 0, 0};
    auto seen = std::make_shared<std::atomic<int>>(0);
    auto faults = f.radio().faults();
    if (c == Case::WidthLate) {
        // Every read of it: a width read once late is asked again with its mode set.
        sim::SimulatedRadio *radio = &f.radio();
        faults->lateBy = [radio](const QByteArray &request) {
            if (request != body("1A03"))
                return 0;
            const sim::ChannelData *now = radio->state()->operating();
            const bool cwFilter1 =
                now && sim::modeGroup(now->mode) == sim::ModeGroup::Cw && now->filter == 1;
            return cwFilter1 ? kLateMs : 0;
        };
        return;
    }
    // The second and third shape reads are those of CW filters 2 and 3.
    faults->refuse = [seen](const QByteArray &request) {
        if (request != body("1A07"))
            return false;
        const int n = seen->fetch_add(1);
        return n == 1 || n == 2;
    };
}

// The CW shape boxes against the radio's CW shapes: each shows the radio's shape or is marked
// unread. Empty when so; else what is wrong.
inline QString wrongShapes(WindowFixture &f)
{
    const std::array<int, 3> radio = f.radio().state()->filterShape[cw()];
    QStringList wrong;
    for (int e = 1; e <= 3; ++e) {
        const auto *box = f.control<QCheckBox>(QStringLiteral("CheckSharp"), e);
        const bool sharp = radio[std::size_t(e - 1)] == 0;
        if (box->isChecked() != sharp && !isUnread(box))
            wrong << QStringLiteral("CheckSharp(%1) shows %2 unmarked, the radio holds %3")
                         .arg(e)
                         .arg(box->isChecked() ? "sharp" : "soft", sharp ? "sharp" : "soft");
    }
    return wrong.join(u'\n');
}

// After the read: the fault took (the late width, the refused shapes are marked). On a line
// with a baud rate the radio answers in order, nothing else before the late width, and a radio
// that says nothing for 1.5 s is waited for: the width is read.
inline QString faultMissed(WindowFixture &f, Case c, bool answersInOrder = false)
{
    const auto unread = [&](const char *name, int e) {
        return isUnread(f.control<QWidget>(QLatin1String(name), e));
    };
    if (c == Case::WidthLate && answersInOrder)
        return unread("PopWidth", 1) ? QStringLiteral("PopWidth(1) is unread") : QString();
    if (c == Case::WidthLate)
        return unread("PopWidth", 1) ? QString() : QStringLiteral("PopWidth(1) is not unread");
    return unread("CheckSharp", 2) && unread("CheckSharp", 3)
               ? QString()
               : QStringLiteral("CheckSharp(2) and (3) are not both unread");
}

} // namespace qb::test::shapes
