#pragma once
// The frames a command sent, as the simulated radio received them: each of its frames at least
// once. On a busy machine an answer may come after its wait: that frame goes again (a read is
// asked again), or the link asks the radio, while it waits, with a read the radio answered before
// (link/SilenceWatch.h). So the frames are counted at least, and the different frames exactly.
//
//     qb::test::verifyEachSent(f.radio().receivedHex("1A 00"), 107);

#include <QSet>
#include <QStringList>
#include <QtTest>

namespace qb::test {

// different: how many different frames the command sends; atLeast: how many it sends at the
// least (those asked again by the test's own making included).
inline void verifyEachSent(const QStringList &frames, qsizetype different, qsizetype atLeast = -1)
{
    if (atLeast < 0)
        atLeast = different;
    // The frames as sent, to tell a read asked again from one sent twice when it fails.
    const QString sent = QString::number(frames.size()) + " frames:\n" + frames.join('\n');
    QVERIFY2(frames.size() >= atLeast, qPrintable(sent));
    QVERIFY2(QSet<QString>(frames.cbegin(), frames.cend()).size() == different, qPrintable(sent));
}

// Each different frame once, in the order it was first sent: what a command sent, for a test that
// checks the order, a frame that went again set aside.
inline QStringList firstOfEach(QStringList frames)
{
    frames.removeDuplicates();
    return frames;
}

} // namespace qb::test
