// The "Audio" page's transmit bandwidth lists: a row is the value the page exchanges with the
// radio or stores in a file.

#include "pages/audio/AudioLists.h"

#include "support/ListShapes.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace qb::audio;

using namespace qb::test;

class TestAudioLists : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
};

void TestAudioLists::shape_data()
{
    addListShapeColumns();
    addListShape("TBWLowList", copyOf<tbwLowList>, 4, "100 Hz", "500 Hz");
    addListShape("TBWHighList", copyOf<tbwHighList>, 4, "2500 Hz", "2900 Hz");
    addListShape("TBWList", copyOf<tbwList>, 3, "Wide", "Narrow");
}

void TestAudioLists::shape()
{
    checkListShape();
}

QB_TEST_MAIN(TestAudioLists)
#include "test_audio_lists.moc"
