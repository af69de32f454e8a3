// The lists several pages share (ui/Vocabulary.h): a row is the value a page exchanges with the
// radio or stores in a file, so neither the texts nor their order may change.

#include "ui/Vocabulary.h"

#include "support/ListShapes.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace qb::vocab;

using namespace qb::test;

class TestSharedLists : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
};

void TestSharedLists::shape_data()
{
    addListShapeColumns();
    addListShape("OnOffList", copyOf<onOffList>, 2, "Off", "On");
    addListShape("BreakInList", copyOf<breakInList>, 3, "Off", "Full");
    addListShape("SideList", copyOf<sideList>, 2, "LSB", "USB");
}

void TestSharedLists::shape()
{
    checkListShape();
}

QB_TEST_MAIN(TestSharedLists)
#include "test_shared_lists.moc"
