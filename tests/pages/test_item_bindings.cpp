// The binding rows of the "Setup", "Audio" and "CW/RTTY" pages against the real window: every
// row's control is built by the layout with the widget its value needs, its caption is there, a
// popup has a row for each value of the radio's range, a reply of the row's command goes through
// the reply dispatch to the page's decoder and moves the control, and no stored key is used twice
// (among the three pages, nor by a key of the settings document's other pages).

#include "civ/Bcd.h"
#include "civ/CallSign.h"
#include "documents/SettingsTable.h"
#include "link/ReceivePath.h"
#include "link/TrxFrame.h"
#include "pages/PageParts.h"
#include "pages/audio/AudioItems.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/setup/SetupItems.h"
#include "support/PageWindowHarness.h"
#include "support/TestMain.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QtTest>

#include <memory>

using namespace qb;
using pages::ItemBinding;
using pages::ItemValue;

namespace {

// The pages with binding rows on the whole window's controls, each made by its row's
// installers, the last row first; their handlers in place before the controls' Open events run
// (the run-time popups fill themselves then).
class BoundPages : public test::PageWindowHarness
{
public:
    BoundPages()
    {
        const std::span<const pages::PageParts> rows = pages::pageParts();
        for (auto parts = rows.rbegin(); parts != rows.rend(); ++parts) {
            if (parts->bindings().empty())
                continue;
            for (const pages::PageSubsystem &subsystem : parts->subsystems) {
                if (subsystem.install)
                    pages_.push_back(subsystem.install(host()));
            }
        }
        runOpenEvents();
    }
    ~BoundPages()
    {
        handlers().clear();
        while (!pages_.empty())
            pages_.pop_back();
    }

    // The named page reads ("Read from TRX" of its row), and the body is the radio's answer to
    // its read of the item.
    void receive(const QString &page, const QByteArray &body)
    {
        for (const pages::PageParts &parts : pages::pageParts()) {
            if (page == QLatin1String(parts.title))
                handlers().invoke(QLatin1String(parts.buttons.read) + QStringLiteral("_Action"),
                                  nullptr, kNoIndex);
        }
        host().sent.clear(); // the reads went out
        host().answer(body);
    }

private:
    std::vector<std::unique_ptr<Subsystem>> pages_;
};

// The pages with binding rows, from the page table.
struct BoundPage
{
    const char *name;
    std::span<const ItemBinding> (*bindings)();
};

std::vector<BoundPage> boundPages()
{
    std::vector<BoundPage> bound;
    for (const pages::PageParts &parts : pages::pageParts()) {
        if (!parts.bindings().empty())
            bound.push_back({parts.title, parts.bindings});
    }
    return bound;
}

std::span<const ItemBinding> tableOf(const QString &page)
{
    for (const BoundPage &p : boundPages()) {
        if (page == QLatin1String(p.name))
            return p.bindings();
    }
    return {};
}

QString rowName(const ItemBinding &b)
{
    QString name = QLatin1String(b.control);
    if (b.index != kNoIndex)
        name += QStringLiteral("(%1)").arg(b.index);
    const civ::Command *row = b.command();
    return name + QStringLiteral(" [%1]").arg(QLatin1String(row ? row->name : "no civ row"));
}

// Popups whose list ends in an empty row beyond the radio's range, as the page shows them; a
// write refuses that row like no selection.
struct EmptyLastRow
{
    const char *control;
    int index;
    const char *why;
};
const EmptyLastRow kEmptyLastRows[] = {
    {"PopDisplay", 19, "three external displays, then the list's empty fourth row"},
    {"PopSetup2", 13, "LSB and USB; the CW page's PopSide has no row for the third"},
    {"PopInc", kNoIndex, "M1 to M4, then an empty row"},
    {"PopRatio", kNoIndex, "1:2.8 to 1:4.5, then an empty row"},
    {"PopNewLine", kNoIndex, "CR or LF, CR and LF, then an empty row"},
    {"PopMark", kNoIndex, "three mark tones, then an empty row"},
    {"PopShift", kNoIndex, "three shifts, then an empty row"},
};

const EmptyLastRow *emptyLastRow(const ItemBinding &b)
{
    for (const EmptyLastRow &e : kEmptyLastRows) {
        if (QLatin1String(e.control) == QLatin1String(b.control) && e.index == b.index)
            return &e;
    }
    return nullptr;
}

bool isPopupRow(const ItemBinding &b)
{
    return b.value == ItemValue::PopupRow;
}

// A row whose control a reply moves by itself: a sign travels with its offset's row, and a row
// read only is shown nowhere.
bool isShownOnItsOwn(const ItemBinding &b)
{
    return b.value != ItemValue::SignOf && b.value != ItemValue::ReadOnly;
}

// What a reply carries and what the control then shows.
struct Probe
{
    civ::Value radio;
    int number = 0; // a popup's row, a slider's position
    QString text;   // a field's text
    int sign = 0;   // OffsetSign: the sign popup's row
};

} // namespace

class ItemBindingsTest : public QObject
{
    Q_OBJECT

private slots:
    // The checks that only look at the controls share one window; a check that moves a
    // control gets a window of its own.
    void init()
    {
        if (!h || !looksOnly())
            h = std::make_unique<BoundPages>();
    }
    void cleanup()
    {
        if (!looksOnly())
            h.reset();
    }
    void cleanupTestCase() { h.reset(); }

    void controlHasTheWidgetItsValueNeeds_data() { rows(); }
    void controlHasTheWidgetItsValueNeeds();
    void popupHasARowForEachValueOfTheRange_data() { rows(isPopupRow); }
    void popupHasARowForEachValueOfTheRange();
    void replyMovesTheControl_data() { rows(isShownOnItsOwn); }
    void replyMovesTheControl();
    void sliderMoveWritesItsReadOut_data();
    void sliderMoveWritesItsReadOut();
    void repliesGoToTheirPagesDecoders_data();
    void repliesGoToTheirPagesDecoders();
    void storedKeysAreUnique();
    void cwRttyKeysKeepTheirOwnOrder();

private:
    static bool looksOnly()
    {
        const QByteArrayView function(QTest::currentTestFunction());
        return function == "controlHasTheWidgetItsValueNeeds" ||
               function == "popupHasARowForEachValueOfTheRange";
    }
    // One data row per binding row of the three pages to which the check applies.
    static void rows(bool (*applies)(const ItemBinding &) = nullptr);
    std::optional<Probe> probe(std::span<const ItemBinding> table, const ItemBinding &b);

    std::unique_ptr<BoundPages> h;
};

void ItemBindingsTest::rows(bool (*applies)(const ItemBinding &))
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("row");
    for (const BoundPage &p : boundPages()) {
        const std::span<const ItemBinding> table = p.bindings();
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (applies && !applies(table[i]))
                continue;
            QTest::addRow("%s %s", p.name, qPrintable(rowName(table[i])))
                << QString::fromLatin1(p.name) << int(i);
        }
    }
}

#define QB_FETCH_ROW()                                                                             \
    QFETCH(QString, page);                                                                         \
    QFETCH(int, row);                                                                              \
    const std::span<const ItemBinding> table = tableOf(page);                                      \
    QVERIFY(std::size_t(row) < table.size());                                                      \
    const ItemBinding &b = table[std::size_t(row)];                                                \
    const QString name = b.controlName()

void ItemBindingsTest::controlHasTheWidgetItsValueNeeds()
{
    QB_FETCH_ROW();
    switch (b.value) {
    case ItemValue::ReadOnly:
        // Read with the others and shown nowhere.
        QCOMPARE(name, QString());
        QVERIFY(!b.key && !b.resets);
        break;
    case ItemValue::PopupRow:
    case ItemValue::SignOf:
        QVERIFY2(h->get<QComboBox>(name, b.index), "no popup");
        break;
    case ItemValue::Percent:
    case ItemValue::Plain:
        QVERIFY2(h->get<QAbstractSlider>(name, b.index), "no slider");
        break;
    default:
        QVERIFY2(h->get<QLineEdit>(name, b.index), "no edit field");
        break;
    }
    if (b.caption)
        QVERIFY2(h->get<QLabel>(QLatin1String(b.caption), b.captionIndex), "no caption");
    // The text report names the row by these, and shows a slider by its read-out.
    if (b.reportCaption)
        QVERIFY2(h->get<QLabel>(QLatin1String(b.reportCaption), b.reportCaptionIndex),
                 "no caption in the report");
    if (b.value == ItemValue::Percent || b.value == ItemValue::Plain) {
        // Before the slider first moves, its read-out (and so the report) says where it stands.
        const auto *readOut = h->get<QLabel>(pages::readOutName(b), b.index);
        const auto *slider = h->get<QAbstractSlider>(name, b.index);
        QVERIFY2(readOut && slider, "no read-out");
        if (!(name == QLatin1String("SliderAudio") && b.index == 3))
            QCOMPARE(readOut->text(), pages::readOutText(b, slider->value()));
        else
            QCOMPARE(readOut->text(),
                     QStringLiteral("0s")); // the layout's own, kept until it moves
    }
    if (b.value == ItemValue::OffsetSign)
        QVERIFY2(pages::signOf(table, b), "no sign row");
    // Each civ row is read once a page.
    if (b.isRead()) {
        int rowsOfCommand = 0;
        for (const ItemBinding &other : table)
            rowsOfCommand += other.isRead() && other.command() == b.command();
        QCOMPARE(rowsOfCommand, 1);
    }
}

void ItemBindingsTest::popupHasARowForEachValueOfTheRange()
{
    QB_FETCH_ROW();
    const QComboBox *popup = h->get<QComboBox>(name, b.index);
    QVERIFY(popup);
    QVERIFY2(b.command(), "no civ row");
    const civ::Command &civRow = *b.command();
    // Row 0 is the radio's lowest value.
    QCOMPARE(qint64(b.offset), civRow.min);
    const int expected = int(civRow.max - civRow.min + 1);
    if (const EmptyLastRow *e = emptyLastRow(b)) {
        QVERIFY2(popup->count() == expected + 1, e->why);
        QVERIFY2(popup->itemText(expected).isEmpty(), e->why);
        return;
    }
    QCOMPARE(popup->count(), expected);
}

std::optional<Probe> ItemBindingsTest::probe(std::span<const ItemBinding> table,
                                             const ItemBinding &b)
{
    const civ::Command *found = b.command();
    if (!found)
        return std::nullopt;
    const civ::Command &row = *found;
    const QString name = b.controlName();
    Probe p;
    switch (b.value) {
    case ItemValue::PopupRow: {
        // The highest value, or the lowest where the popup shows the highest already.
        const QComboBox *popup = h->get<QComboBox>(name, b.index);
        if (!popup)
            return std::nullopt;
        p.radio.number = row.max;
        if (popup->currentIndex() == int(row.max - b.offset))
            p.radio.number = row.min;
        p.number = int(p.radio.number - b.offset);
        return p;
    }
    case ItemValue::Percent: {
        const QAbstractSlider *slider = h->get<QAbstractSlider>(name, b.index);
        if (!slider)
            return std::nullopt;
        p.number = slider->value() == 100 ? 0 : 100;
        p.radio.number = *civ::levelFromPercent(p.number);
        return p;
    }
    case ItemValue::Plain: {
        const QAbstractSlider *slider = h->get<QAbstractSlider>(name, b.index);
        if (!slider)
            return std::nullopt;
        p.radio.number = slider->value() == row.max ? row.min : row.max;
        p.number = int(p.radio.number);
        return p;
    }
    case ItemValue::CallSign:
        p.text = QStringLiteral("DL1ABC/P");
        p.radio.text = *civ::callSignData(p.text);
        return p;
    case ItemValue::Offset:
    case ItemValue::OffsetSign:
        p.radio.number = 12340; // units of 100 Hz
        p.text = QStringLiteral("1.234");
        if (b.value == ItemValue::OffsetSign) {
            const ItemBinding *sign = pages::signOf(table, b);
            const QComboBox *popup =
                sign ? h->get<QComboBox>(sign->controlName(), sign->index) : nullptr;
            p.sign = popup && popup->currentIndex() == 1 ? 0 : 1;
            p.radio.second = p.sign;
        }
        return p;
    case ItemValue::KeyerText:
        p.text = QStringLiteral("CQ TEST DE DL1ABC");
        p.radio.text = p.text.toLatin1();
        return p;
    case ItemValue::QsoNumber:
        p.radio.number = 42;
        p.text = QStringLiteral("042");
        return p;
    case ItemValue::SignOf:
    case ItemValue::ReadOnly:
        break;
    }
    return std::nullopt;
}

void ItemBindingsTest::replyMovesTheControl()
{
    QB_FETCH_ROW();
    QVERIFY2(b.command(), "no civ row");
    const std::optional<Probe> p = probe(table, b);
    QVERIFY2(p, "no control");
    // The value lies in the civ row's range: the body of a write of it is what the radio answers.
    const std::optional<QByteArray> body = civ::writeBody(*b.command(), p->radio);
    QVERIFY2(body, "value outside the civ row's range");
    QVERIFY(body->startsWith(civ::readBody(*b.command())));
    if (const QLineEdit *before = h->get<QLineEdit>(name, b.index))
        QVERIFY2(before->text() != p->text, "the field shows the value already");
    h->receive(page, *body);
    const auto *popup = h->get<QComboBox>(name, b.index);
    const auto *slider = h->get<QAbstractSlider>(name, b.index);
    const auto *field = h->get<QLineEdit>(name, b.index);
    switch (b.value) {
    case ItemValue::PopupRow:
        QVERIFY(popup);
        QCOMPARE(popup->currentIndex(), p->number);
        break;
    case ItemValue::Percent:
    case ItemValue::Plain: {
        QVERIFY(slider);
        QCOMPARE(slider->value(), p->number);
        // Its read-out, which the text report prints, says so in the row's words.
        const auto *readOut = h->get<QLabel>(pages::readOutName(b), b.index);
        QVERIFY2(readOut, "no read-out");
        QCOMPARE(readOut->text(), pages::readOutText(b, p->number));
        break;
    }
    default:
        QVERIFY(field);
        QCOMPARE(field->text(), p->text);
        break;
    }
    if (b.value == ItemValue::OffsetSign) {
        const ItemBinding *sign = pages::signOf(table, b);
        QVERIFY(sign);
        const auto *signPopup = h->get<QComboBox>(sign->controlName(), sign->index);
        QVERIFY(signPopup);
        QCOMPARE(signPopup->currentIndex(), p->sign);
    }
}

// A slider moved by the user writes its own read-out, and no other on any page but its twin's,
// as the page words it: the words the text report prints after the item's label.
void ItemBindingsTest::sliderMoveWritesItsReadOut_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("words");
    // The monitor level's twin on the other page, which moves along; empty: none.
    QTest::addColumn<QString>("twin");
    QTest::addColumn<int>("twinIndex");
    const auto row = [](const char *slider, int index, int position, const char *words,
                        const char *twin = "", int twinIndex = kNoIndex) {
        const QString element = index == kNoIndex ? QString() : QStringLiteral("(%1)").arg(index);
        QTest::addRow("%s%s at %d", slider, qPrintable(element), position)
            << QString::fromLatin1(slider) << index << position << QString::fromLatin1(words)
            << QString::fromLatin1(twin) << twinIndex;
    };
    row("SliderDisplay", 3, 40, "40%");
    row("SliderDisplay", 5, 7, "7%");
    row("SliderBeep", kNoIndex, 37, "37%");
    row("SliderSpeachlevel", kNoIndex, 100, "100%");
    row("SliderTXMon", kNoIndex, 61, "61%", "StaticAudio", 0);
    // The "Audio" page's words and its side of the mirror: pages/audio/test_audio_page.
}

void ItemBindingsTest::sliderMoveWritesItsReadOut()
{
    QFETCH(QString, slider);
    QFETCH(int, index);
    QFETCH(int, position);
    QFETCH(QString, words);
    QFETCH(QString, twin);
    QFETCH(int, twinIndex);
    auto *moved = h->get<QAbstractSlider>(slider, index);
    QVERIFY(moved);
    QString ownReadOut = slider;
    ownReadOut.replace(0, 6, QStringLiteral("Static"));
    QHash<QPair<QString, int>, QString> before;
    for (const BoundPage &p : boundPages()) {
        for (const ItemBinding &b : p.bindings()) {
            if (const auto *readOut = h->get<QLabel>(pages::readOutName(b), b.index))
                before.insert({pages::readOutName(b), b.index}, readOut->text());
        }
    }
    QVERIFY(moved->value() != position);
    moved->setValue(position);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const auto *readOut = h->get<QLabel>(it.key().first, it.key().second);
        QVERIFY(readOut);
        const QString where = QStringLiteral("%1(%2)").arg(it.key().first).arg(it.key().second);
        if (it.key() == qMakePair(ownReadOut, index) || it.key() == qMakePair(twin, twinIndex))
            QVERIFY2(readOut->text() == words,
                     qPrintable(where + QStringLiteral(": ") + readOut->text()));
        else
            QVERIFY2(readOut->text() == it.value(), qPrintable(where + QStringLiteral(" moved")));
    }
    QVERIFY2(before.contains({ownReadOut, index}), "no read-out");
}

// The pages route their items' replies to their decoders; the dispatch's own rows and its
// default row take the rest. (The pages are made the last row first, "Setup" before "CW/RTTY":
// GetCW still runs first.)
void ItemBindingsTest::repliesGoToTheirPagesDecoders_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QStringList>("decoders");
    const QStringList audio{"GetAudio"};
    const QStringList cw{"GetCW"};
    const QStringList setup{"GetSetup"};
    const QStringList both{"GetCW", "GetSetup"};
    QTest::newRow("monitor level") << "14 15 01 28" << audio;
    QTest::newRow("anti-VOX read echo") << "14 17" << audio;
    QTest::newRow("level of no page") << "14 18 00 00" << both;
    QTest::newRow("keyer memory 1") << "1A 02 01 43 51" << cw;
    QTest::newRow("keyer memory 4 read echo") << "1A 02 04" << cw;
    QTest::newRow("speech compressor") << "16 44 01" << audio;
    QTest::newRow("monitor") << "16 45 00" << audio;
    QTest::newRow("VOX") << "16 46 01" << audio;
    QTest::newRow("break-in") << "16 47 02" << cw;
    QTest::newRow("transmit bandwidth") << "1A 06 01" << audio;
    QTest::newRow("TBW wide, lower edge") << "1A 05 00 03 02" << audio;
    QTest::newRow("TBW narrow, upper edge") << "1A 05 00 08 01" << audio;
    QTest::newRow("twin peak filter") << "1A 05 00 09 01" << cw;
    QTest::newRow("RTTY keying") << "1A 05 00 12 00" << cw;
    QTest::newRow("CW pitch") << "1A 05 00 14 00 60" << cw;
    QTest::newRow("CW side tone level") << "1A 05 00 15 01 28" << audio;
    QTest::newRow("CW side tone level limit") << "1A 05 00 16 01" << audio;
    QTest::newRow("LCD contrast") << "1A 05 00 17 01 02" << setup;
    QTest::newRow("my call") << "1A 05 00 37 44 4C" << setup;
    QTest::newRow("read-only item 39") << "1A 05 00 39 00" << setup;
    QTest::newRow("item 40, no page's") << "1A 05 00 40 00" << both;
    QTest::newRow("sync tuning") << "1A 05 00 78 01" << both;
    QTest::newRow("CW normal side") << "1A 05 00 79 00" << both;
    QTest::newRow("CI-V transceive") << "1A 05 00 92 01" << setup;
    QTest::newRow("speech compressor level") << "1A 05 00 94 05" << audio;
    QTest::newRow("contest number") << "1A 05 00 99 00 01" << cw;
    QTest::newRow("repeat time") << "1A 05 01 00 03" << cw;
    QTest::newRow("RTTY new line") << "1A 05 01 07 00" << cw;
    QTest::newRow("Real Time item") << "1A 05 01 12 01" << QStringList{"GetReal"};
    QTest::newRow("VOX delay") << "1A 05 01 17 05" << audio;
    QTest::newRow("break-in delay") << "1A 05 01 19 00 75" << cw;
    QTest::newRow("acknowledgement") << "FB" << both;
}

void ItemBindingsTest::repliesGoToTheirPagesDecoders()
{
    QFETCH(QString, hex);
    QFETCH(QStringList, decoders);
    // "Real Time" routes its items' replies beside the settings pages, as in the window.
    qb::realtime::routeItemReplies(h->host().dispatch, QStringLiteral("GetReal"));
    QCOMPARE(h->host().dispatch.decodersFor(qb::hexBytes(hex)), decoders);
}

void ItemBindingsTest::storedKeysAreUnique()
{
    QSet<QString> keys;
    QSet<QPair<QString, int>> controls;
    for (const BoundPage &p : boundPages()) {
        for (const ItemBinding *b : pages::storedRows(p.bindings())) {
            const QString key = QLatin1String(b->key);
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            controls.insert({b->controlName(), b->index});
        }
    }
    // The settings document keeps the pages' keys under the same names, and its other pages'
    // keys are none of them.
    QSet<QString> documentKeys;
    for (const StoredControl &entry : settingRows()) {
        const QString key = entry.keyText();
        QVERIFY2(!documentKeys.contains(key), qPrintable(key));
        documentKeys.insert(key);
        if (controls.contains({entry.controlName(), entry.index}))
            QVERIFY2(keys.contains(key), qPrintable(key));
        else
            QVERIFY2(!keys.contains(key), qPrintable(key));
    }
    for (const QString &key : keys)
        QVERIFY2(documentKeys.contains(key), qPrintable(key));
}

// "Save Default" writes the "CW/RTTY" page's keys in an order of their own, not the wire order;
// the settings document keeps them in the same order.
void ItemBindingsTest::cwRttyKeysKeepTheirOwnOrder()
{
    const QStringList expected{
        "CWText.1", "CWText.2", "CWText.3", "CWText.4", "CWInc",    "CWAbv",
        "CWRpt",    "CWNumber", "CWKeyer",  "CWRatio",  "CWPitch",  "CWUD",
        "CWPaddle", "CWBreak",  "CWSync",   "CWSide",   "CWRise",   "CWDelay",
        "RYMark",   "RYShift",  "RYUSOS",   "RYLine",   "RYKeying", "RYTwin",
    };
    QStringList stored;
    QList<int> places;
    for (const ItemBinding *b : pages::storedRows(pages::cwRttyBindings())) {
        stored << QLatin1String(b->key);
        places << b->storedPlace;
    }
    QCOMPARE(stored, expected);
    for (int i = 0; i < places.size(); ++i)
        QCOMPARE(places[i], i + 1);
    QStringList inDocument;
    for (const StoredControl &entry : settingRows()) {
        if (expected.contains(entry.keyText()))
            inDocument << entry.keyText();
    }
    QCOMPARE(inDocument, expected);
    // Only the contest number has a read default of its own.
    for (const ItemBinding *b : pages::storedRows(pages::cwRttyBindings()))
        QCOMPARE(QLatin1String(b->readDefault),
                 QLatin1String(b->value == ItemValue::QsoNumber ? "001" : ""));
}

QB_TEST_MAIN(ItemBindingsTest)
#include "test_item_bindings.moc"
