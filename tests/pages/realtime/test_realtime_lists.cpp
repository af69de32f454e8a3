// The "Real Time" page's lists formatted from the radio's values, compared text by text with the
// lists as the page has always shown them: a popup's row is what goes to the radio.

#include "pages/realtime/RealTimeLists.h"
#include "support/TestMain.h"
#include "ui/Vocabulary.h"

#include <QTest>

using namespace qb::vocab;
using namespace qb::realtime;

class RealTimeListsTest : public QObject
{
    Q_OBJECT
private slots:
    void realTimeLists()
    {
        QCOMPARE(bandList(), QStringList({"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m",
                                          "10m", "6m", "2m", "70cm", "GEN"}));
        QCOMPARE(tsList(), QStringList({"Off", "100Hz", "1KHz", "5KHz", "10KHz", "12.5KHz", "20KHz",
                                        "25KHz", "100KHz", ""}));
        QCOMPARE(dtcsPolTitleList(), QStringList({"DTCS Pol.", "NN", "NR", "RN", "RR"}));
        QCOMPARE(filterTitleList(), QStringList({"Filter", "1", "2", "3", ""}));
        QCOMPARE(modeTitleList(), QStringList({"Mode", "CW", "LSB", "USB", "RTTY", "FM", "WFM",
                                               "AM", "CW-R", "RTTY-R"}));
        QCOMPARE(txToneTitleList().mid(1), toneList().mid(1));
        QCOMPARE(rxToneTitleList().first(), QStringLiteral("RX Tones"));
        QCOMPARE(dtcsCodeTitleList().mid(1), dtcsCodeList());
    }
};

QB_TEST_MAIN(RealTimeListsTest)
#include "test_realtime_lists.moc"
