#pragma once
// The frames a command sent, as the simulated radio received them: each of its frames at least
// once. On a busy machine an answer may come after its wait and that frame goes again (a read
// is asked again), so the frames are counted at least, and the different frames exactly.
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
    QVERIFY2(frames.size() >= atLeast, qPrintable(QString::number(frames.size())));
    QCOMPARE(QSet<QString>(frames.cbegin(), frames.cend()).size(), different);
}

} // namespace qb::test
