// The walk the radio's records make over their field rows: a table that leaves a byte unowned or
// owns one twice is refused, a field is put at its own place or the record is refused naming it,
// and a decoder names the field that does not read, the first or every one.

#include "civ/RecordFields.h"
#include "support/TestMain.h"

#include <QTest>

#include <array>
#include <vector>

using qb::civ::FieldRow;

namespace {

enum class Form { Byte, Pair };
using Row = FieldRow<Form>;

// Three fields over four bytes; a record of one byte holds only the first.
constexpr std::array<Row, 3> kRows{{
    {"first", 0, 1, Form::Byte},
    {"second", 1, 2, Form::Pair},
    {"third", 3, 1, Form::Byte},
}};
static_assert(qb::civ::fieldsTile(kRows, 4));

// Each field's bytes: its offset repeated, or nothing for the field named `refusing`.
auto putting(const char *refusing = "")
{
    return [refusing](const Row &row) -> std::optional<QByteArray> {
        if (QByteArray(row.name) == refusing)
            return std::nullopt;
        return QByteArray(row.size, static_cast<char>(row.offset + 1));
    };
}

// A field reads when its bytes are not all zero.
bool readable(const Row &, QByteArrayView bytes)
{
    return bytes.toByteArray() != QByteArray(bytes.size(), '\0');
}

QStringList namesOf(const QList<const Row *> &rows)
{
    QStringList names;
    for (const Row *row : rows)
        names.append(QString::fromLatin1(row->name));
    return names;
}

QString nameOf(const Row *row)
{
    return row ? QString::fromLatin1(row->name) : QStringLiteral("none");
}

} // namespace

class RecordFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void tables_data()
    {
        QTest::addColumn<std::vector<Row>>("rows");
        QTest::addColumn<int>("recordSize");
        QTest::addColumn<bool>("tiles");
        const auto row = [](int offset, int size) { return Row{"row", offset, size, Form::Byte}; };
        QTest::newRow("one after another") << std::vector{row(0, 1), row(1, 2)} << 3 << true;
        QTest::newRow("a gap") << std::vector{row(0, 1), row(2, 1)} << 3 << false;
        QTest::newRow("an overlap") << std::vector{row(0, 2), row(1, 2)} << 3 << false;
        // Sizes that add up to the record's do not hide a gap made up by an overlap.
        QTest::newRow("a gap and an overlap")
            << std::vector{row(0, 1), row(2, 2), row(3, 1)} << 4 << false;
        QTest::newRow("out of order") << std::vector{row(1, 2), row(0, 1)} << 3 << false;
        QTest::newRow("not from the first byte") << std::vector{row(1, 2)} << 3 << false;
        QTest::newRow("short of the record") << std::vector{row(0, 1), row(1, 1)} << 3 << false;
        QTest::newRow("past the record") << std::vector{row(0, 2), row(2, 2)} << 3 << false;
        QTest::newRow("an empty row") << std::vector{row(0, 3), row(3, 0)} << 3 << false;
    }

    void tables()
    {
        QFETCH(std::vector<Row>, rows);
        QFETCH(int, recordSize);
        QFETCH(bool, tiles);
        QCOMPARE(qb::civ::fieldsTile(rows, recordSize), tiles);
    }

    void encodesEachFieldAtItsPlace()
    {
        QCOMPARE(qb::civ::encodeFields(kRows, 4, putting()), QByteArray("\x01\x02\x02\x04", 4));
        // A shorter record, a request: the fields past its end are not asked for.
        QCOMPARE(qb::civ::encodeFields(kRows, 3, putting("third")), QByteArray("\x01\x02\x02", 3));
    }

    void encoderNamesTheRefusingField_data()
    {
        QTest::addColumn<int>("recordSize");
        QTest::addColumn<QString>("refusing");
        QTest::addColumn<QString>("named");
        QTest::newRow("no value") << 4 << "second"
                                  << "second";
        QTest::newRow("every field takes its value") << 4 << ""
                                                     << "none";
        QTest::newRow("the record's end cuts it") << 2 << ""
                                                  << "second";
    }

    void encoderNamesTheRefusingField()
    {
        QFETCH(int, recordSize);
        QFETCH(QString, refusing);
        QFETCH(QString, named);
        const QByteArray refusingName = refusing.toLatin1();
        QByteArray bytes;
        const Row *refused =
            qb::civ::putFields(kRows, recordSize, bytes, putting(refusingName.constData()));
        QCOMPARE(nameOf(refused), named);
        QCOMPARE(
            qb::civ::encodeFields(kRows, recordSize, putting(refusingName.constData())).has_value(),
            named == "none");
    }

    // Bytes of another size than the row's own never go in, shifting the fields after it.
    void encoderRefusesBytesOfAnotherSize()
    {
        QByteArray bytes;
        const Row *refused = qb::civ::putFields(kRows, 4, bytes, [](const Row &row) {
            return std::optional(QByteArray(row.form == Form::Pair ? 1 : row.size, '\x01'));
        });
        QCOMPARE(nameOf(refused), QString("second"));
    }

    void decoderNamesWhatDoesNotRead_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("every");
        QTest::newRow("all read") << QByteArray("\x01\x02\x02\x04", 4) << "none" << QStringList{};
        QTest::newRow("the second")
            << QByteArray("\x01\x00\x00\x04", 4) << "second" << QStringList{"second"};
        QTest::newRow("the second and third")
            << QByteArray("\x01\x00\x00\x00", 4) << "second" << QStringList{"second", "third"};
        QTest::newRow("the first only")
            << QByteArray("\x00\x02\x02\x04", 4) << "first" << QStringList{"first"};
        QTest::newRow("a short record holds the first")
            << QByteArray("\x01", 1) << "none" << QStringList{};
        QTest::newRow("the record's end cuts the second")
            << QByteArray("\x01\x02", 2) << "second" << QStringList{"second"};
    }

    void decoderNamesWhatDoesNotRead()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, first);
        QFETCH(QStringList, every);
        QCOMPARE(nameOf(qb::civ::untakenField(kRows, record, readable)), first);
        QCOMPARE(namesOf(qb::civ::untakenFields(kRows, record, readable)), every);
    }

    // The decoder stops at the first field that does not read: none after it is taken.
    void decoderStopsAtTheFirst()
    {
        QStringList taken;
        qb::civ::untakenField(kRows, QByteArray("\x01\x00\x00\x04", 4),
                              [&taken](const Row &row, QByteArrayView bytes) {
                                  taken.append(QString::fromLatin1(row.name));
                                  return readable(row, bytes);
                              });
        QCOMPARE(taken, (QStringList{"first", "second"}));
    }
};

QB_TEST_GUILESS_MAIN(RecordFieldsTest)
#include "test_record_fields.moc"
