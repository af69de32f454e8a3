// The "Audio" page's transmit bandwidth lists: a row is the value the page exchanges with the
// radio or stores in a file.

#include "pages/audio/AudioLists.h"

#include <QtTest>

using namespace qb::audio;

namespace {

using ListFn = QStringList (*)();

// The fixed lists are returned by reference, the run-time ones by value; the table takes both.
template<const QStringList &(*F)()>
QStringList copyOf()
{
    return F();
}

} // namespace

Q_DECLARE_METATYPE(ListFn)

class TestAudioLists : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
};

void TestAudioLists::shape_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const auto row = [](const char *name, ListFn fn, int count, const char *first,
                        const char *last) {
        QTest::newRow(name) << fn << count << QString::fromLatin1(first)
                            << QString::fromLatin1(last);
    };
    row("TBWLowList", copyOf<tbwLowList>, 4, "100 Hz", "500 Hz");
    row("TBWHighList", copyOf<tbwHighList>, 4, "2500 Hz", "2900 Hz");
    row("TBWList", copyOf<tbwList>, 3, "Wide", "Narrow");
}

void TestAudioLists::shape()
{
    QFETCH(ListFn, list);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList items = list();
    QCOMPARE(items.size(), count);
    QCOMPARE(items.first(), first);
    QCOMPARE(items.last(), last);
}

QTEST_MAIN(TestAudioLists)
#include "test_audio_lists.moc"
