#pragma once
// The frames a command sent, as the simulated radio received them. On a busy machine an answer
// may come after its wait: the link asks that request again (its own frame once more), or asks
// the radio, while it waits, with a read the radio answered before (link/SilenceWatch.h), and a
// page asks again a read not answered in time while the radio answered the rest
// (ui/AskAgainOnce.h). Those frames are the link's record (TransceiverLink::ownFrames), so a test
// counts each frame exactly: once for the command, and once more for each time it was sent again.
// A page that sends a frame twice fails the count; asked again, it passes.
//
//     qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());

#include <QStringList>
#include <QtTest>

namespace qb::test {

// The frames as sent, and the link's own, to tell a read asked again from one sent twice.
inline QString sentText(const QStringList &frames, const QStringList &own)
{
    return QString::number(frames.size()) + " frames:\n" + frames.join('\n') + "\nthe link's own " +
           QString::number(own.size()) + ":\n" + own.join('\n');
}

// The command sent the frames of `command` (a frame twice if it sends it twice), and the link
// sent again those of them that `own` (WindowFixture::linkOwnFrames) holds: each frame went its
// count in `command` and in `own` times, and no other frame went.
inline void verifySentExactly(const QStringList &frames, const QStringList &command,
                              const QStringList &own)
{
    const QString sent = sentText(frames, own);
    QStringList all = command + frames;
    all.removeDuplicates();
    for (const QString &frame : all) {
        const qsizetype wanted = command.count(frame) + own.count(frame);
        const qsizetype went = frames.count(frame);
        // A frame the command never sent may still pass the filter as the link's own ask (a read
        // answered before this command): it went as often as the link sent it.
        QVERIFY2(went == wanted,
                 qPrintable(QStringLiteral("%1 went %2 times, not %3 (%4 by the command, %5 by "
                                           "the link of its own accord)\n")
                                .arg(frame)
                                .arg(went)
                                .arg(wanted)
                                .arg(command.count(frame))
                                .arg(own.count(frame)) +
                            sent));
    }
}

// The command sent `different` frames, each once: each went once, and once more for each time
// it was sent again (`own`: WindowFixture::linkOwnFrames). Reads are channels plus asks again.
inline void verifySentExactly(const QStringList &frames, qsizetype different,
                              const QStringList &own)
{
    QStringList command = frames;
    command.removeDuplicates();
    // Frames that went only as the link's own (its ask with a read of an earlier command) are
    // no frame of this command's.
    command.removeIf([&](const QString &frame) { return frames.count(frame) == own.count(frame); });
    QVERIFY2(
        command.size() == different,
        qPrintable(
            QStringLiteral("%1 different frames, not %2\n").arg(command.size()).arg(different) +
            sentText(frames, own)));
    verifySentExactly(frames, command, own);
}

// Each different frame once, in the order it was first sent: what a command sent, for a test that
// checks the order, a frame that went again set aside.
inline QStringList firstOfEach(QStringList frames)
{
    frames.removeDuplicates();
    return frames;
}

} // namespace qb::test
