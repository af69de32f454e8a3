// Every command row of the control port through Hamlib's own client, rigctl as the "NET rigctl"
// model, against the real window on the simulated radio in both link modes: a case per row (and
// per setting a row takes by name, each level of l and L), each answered as the row answers it.
// Hamlib's client refuses before sending what \dump_state does not offer (a level its mask
// lacks: "Invalid parameter"), so a row the port answers but does not offer fails here; and
// rigctl's own dump_state, which prints what it read of the port's, holds every mask as the port
// wrote it. README names each row among the commands the port answers, each setting it offers,
// and no row among what stays the program's own; its table of the station's programs names, for
// each program the tests and benchmarks poll as (support/StationPrograms.h), every command it
// sends, and no command or setting no row takes.

#include "support/ControlPortOn.h"
#include "support/HamlibPeer.h"
#include "support/RunPaths.h"
#include "support/StationPrograms.h"
#include "support/WindowFixture.h"

#include "control/ControlPort.h"
#include "control/DumpState.h"
#include "control/RigctlLine.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

using qb::test::LinkMode;

namespace {

// What rigctl prints for a read whose value varies (a level: 0..1, or the S-meter's dB).
const QString kAnyNumber = QStringLiteral("(a number)");
// What rigctl prints for its dump_state: what it read of the port's.
const QString kPortsDumpState = QStringLiteral("(the port's dump_state)");

struct Case
{
    // The row's long name; the first command of the case is the row's.
    const char *row;
    // "%1" runs the case once for each setting the row takes by name.
    QStringList commands;
    QString answer;
};

// In order: each case starts where the one before left the radio.
const QList<Case> &cases()
{
    static const QList<Case> table{
        {"dump_state", {"dump_state"}, kPortsDumpState},
        {"chk_vfo", {"chk_vfo"}, "0"},
        {"get_powerstat", {"get_powerstat"}, "1"},
        {"get_lock_mode", {"get_lock_mode"}, "0"},
        {"get_freq", {"f"}, "14195000"},
        {"set_freq", {"F", "14074000", "f"}, "14074000"},
        {"set_mode", {"M", "CW", "500", "m"}, "CW\n500"},
        {"get_mode", {"m"}, "CW\n500"},
        {"set_vfo", {"V", "VFOB", "f", "V", "VFOA", "f"}, "145500000\n14074000"},
        // As rigctld's offer for the IC-7000 says, the VFO cannot be read: rigctl does not ask.
        {"get_vfo", {"v"}, "error: Feature not available"},
        {"set_split_vfo", {"S", "1", "VFOB", "s"}, "1\nVFOB"},
        {"get_split_vfo", {"s"}, "1\nVFOB"},
        {"set_split_freq", {"I", "145600000", "i"}, "145600000"},
        {"get_split_freq", {"i"}, "145600000"},
        {"set_split_mode", {"X", "FM", "15000", "x"}, "FM\n15000"},
        {"get_split_mode", {"x"}, "FM\n15000"},
        {"set_ptt", {"T", "1", "t", "T", "0", "t"}, "1\n0"},
        {"get_ptt", {"t"}, "0"},
        {"set_level", {"L", "%1", "0.5", "l", "%1"}, "0.498039"},
        {"get_level", {"l", "%1"}, kAnyNumber},
        {"quit", {"q"}, ""},
    };
    return table;
}

// What rigctl printed, each error as "error: " and its words: rigctl prints its debug log
// between the two, its words on a line of their own between blank lines.
QString printed(const qb::test::RigctlRun &run)
{
    const QStringList lines = ran(run).split(u'\n');
    QStringList kept;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).contains(QStringLiteral("error ="))) {
            kept.append(lines.at(i));
            continue;
        }
        const auto words = [&lines](qsizetype at) {
            const QString &line = lines.at(at);
            return lines.at(at - 1).isEmpty() && !line.isEmpty() && !line.contains(u':') &&
                   !line.contains(u'(');
        };
        qsizetype at = i + 1;
        while (at < lines.size() && !words(at))
            ++at;
        kept.append(QStringLiteral("error: ") + lines.value(at));
        // and a blank line after them
        i = at + 1 < lines.size() && lines.at(at + 1).isEmpty() ? at + 1 : at;
    }
    return kept.join(u'\n');
}

// rigctl's dump_state: the port's, up to its masks, as Hamlib's client keeps it under its own
// model's number.
QString portsDumpStateAsRigctlPrintsIt()
{
    QList<QByteArray> lines = qb::control::dumpState().split('\n');
    lines = lines.mid(0, lines.indexOf(QByteArray("vfo_ops=0x0")));
    lines[1] = "2";
    return QString::fromLatin1(lines.join('\n'));
}

bool isNumber(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

bool startsWithRow(const QStringList &commands, const qb::control::RigCommandRow &row)
{
    const QString first = commands.value(0);
    return first == QString::fromLatin1(row.longName) ||
           (row.letter != 0 && first == QString(QLatin1Char(row.letter)));
}

// Where the words on the port are: README, or a page of docs/ it links to.
QString readmeText()
{
    const QString source = qb::test::folderFromEnvironment("QB_SOURCE_DIR");
    QStringList files{source + QStringLiteral("/README.md")};
    const QDir docs(source + QStringLiteral("/docs"));
    for (const QString &name : docs.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        files.append(docs.filePath(name));
    QString text;
    for (const QString &path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll()) + u'\n';
    }
    return text;
}

// The text from the first `from` to the `to` after it; nothing without both.
QString between(const QString &text, const QString &from, const QString &to)
{
    const qsizetype start = text.indexOf(from);
    const qsizetype end = start < 0 ? -1 : text.indexOf(to, start);
    return end < 0 ? QString() : text.mid(start, end - start);
}

// The command or setting each code span names: its first word, without a leading backslash.
QSet<QString> spansNamed(const QString &text)
{
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    QSet<QString> names;
    for (const QRegularExpressionMatch &m : span.globalMatch(text)) {
        QString name = m.captured(1).section(u' ', 0, 0);
        if (name.startsWith(u'\\'))
            name.remove(0, 1);
        names.insert(name);
    }
    return names;
}

// README's table of the station's programs: each program's name and the code spans of its
// "What works" cell, whole ("l STRENGTH"); nothing when the table is not there as the test
// knows it.
QHash<QString, QStringList> stationProgramsTable(const QString &text)
{
    static const QString header = QStringLiteral("| Program | What to choose in it | What works |");
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    QHash<QString, QStringList> table;
    const qsizetype at = text.indexOf(header);
    if (at < 0)
        return table;
    const QStringList lines = text.mid(at).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        if (!line.startsWith(u'|'))
            break;
        const QStringList cells = line.split(u'|');
        if (cells.size() != 5)
            return {};
        QStringList works;
        for (const QRegularExpressionMatch &m : span.globalMatch(cells.at(3)))
            works.append(m.captured(1));
        table.insert(cells.at(1).trimmed(), works);
    }
    return table;
}

// The row a command's first word names, by its letter or its long name (a backslash before it).
const qb::control::RigCommandRow *rowOfCommand(const QString &command)
{
    QString word = command.section(u' ', 0, 0);
    if (word.startsWith(u'\\'))
        word.remove(0, 1);
    for (const qb::control::RigCommandRow &row : qb::control::rigCommands()) {
        if (word == QString::fromLatin1(row.longName) ||
            (row.letter != 0 && word == QString(QLatin1Char(row.letter))))
            return &row;
    }
    return nullptr;
}

// How the table names a command a program sends: its first word, and the setting it names for a
// row that takes settings by name ("l STRENGTH"); its other arguments left out ("F").
QString tableSpelling(const QString &command, const qb::control::RigCommandRow &row)
{
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    return row.settings ? words.mid(0, 2).join(u' ') : words.value(0);
}

QStringList rowNames(const qb::control::RigCommandRow &row)
{
    QStringList names{QString::fromLatin1(row.longName)};
    if (row.letter != 0)
        names.append(QString(QLatin1Char(row.letter)));
    return names;
}

} // namespace

class ControlPortEveryRowTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row has its case, which begins with it, and each case names a row.
    void everyRowHasItsCase()
    {
        QSet<QByteArray> rows;
        for (const qb::control::RigCommandRow &row : qb::control::rigCommands()) {
            rows.insert(row.longName);
            const auto it = std::find_if(cases().begin(), cases().end(), [&row](const Case &c) {
                return QByteArray(c.row) == row.longName;
            });
            QVERIFY2(it != cases().end(), qPrintable(QStringLiteral("no case drives %1 through "
                                                                    "rigctl")
                                                         .arg(row.longName)));
            QVERIFY2(startsWithRow(it->commands, row), row.longName);
            QCOMPARE(it->commands.contains(QStringLiteral("%1")), row.settings != nullptr);
        }
        for (const Case &c : cases())
            QVERIFY2(rows.contains(c.row), c.row);
    }

    // README's list of the commands the port answers names every row by one of its names at the
    // head of an item, and every setting a row offers, and heads no item with anything else; its
    // list of what stays the program's own names no row.
    void readmeNamesEveryRow()
    {
        const QString text = readmeText();
        const QString list = between(text, QStringLiteral("The port answers these commands:"),
                                     QStringLiteral("What it does not do:"));
        QVERIFY2(!list.isEmpty(), "README.md (or docs/*.md) has no list \"The port answers these "
                                  "commands: ... What it does not do:\"");
        QSet<QString> headed;
        const QStringList items = list.split(QStringLiteral("\n- ")).mid(1);
        for (const QString &item : items)
            headed += spansNamed(item.section(QStringLiteral(": "), 0, 0));
        const QSet<QString> named = spansNamed(list);
        const QString words = text.simplified();
        const qsizetype ownAt = words.indexOf(QStringLiteral("stay Quillbarrow's own"));
        QVERIFY2(ownAt >= 0, "README.md (or docs/*.md) has no sentence of what commands \"stay "
                             "Quillbarrow's own\"");
        const qsizetype sentence = words.lastIndexOf(u'.', ownAt);
        const QSet<QString> kept = spansNamed(words.mid(sentence, ownAt - sentence));
        QVERIFY(!kept.isEmpty());
        QSet<QString> rows;
        for (const qb::control::RigCommandRow &row : qb::control::rigCommands()) {
            const QStringList names = rowNames(row);
            const bool listed = std::any_of(names.begin(), names.end(), [&](const QString &name) {
                return headed.contains(name);
            });
            QVERIFY2(listed, qPrintable(QStringLiteral("README lists %1 at the head of no item of "
                                                       "the commands the port answers")
                                            .arg(names.join(u'/'))));
            for (const QString &name : names) {
                QVERIFY2(!kept.contains(name),
                         qPrintable(QStringLiteral("README says %1 stays Quillbarrow's own: the "
                                                   "port answers it")
                                        .arg(name)));
                rows.insert(name);
            }
            if (!row.settings)
                continue;
            for (const qb::control::HamlibSetting &setting : row.settings()) {
                QVERIFY2(named.contains(QString::fromLatin1(setting.name)),
                         qPrintable(QStringLiteral("README does not list %1 of %2")
                                        .arg(QString::fromLatin1(setting.name),
                                             QString::fromLatin1(row.longName))));
            }
        }
        for (const QString &name : headed)
            QVERIFY2(rows.contains(name),
                     qPrintable(QStringLiteral("README lists %1 among the commands the port "
                                               "answers: no row has it")
                                    .arg(name)));
    }

    // A row Hamlib's client never sends, as \dump_state says (its case is rigctl's own error),
    // says so in README's item for it, in rigctl's words: README and \dump_state agree.
    void readmeSaysWhatHamlibsClientDoesNotSend()
    {
        const QString list =
            between(readmeText(), QStringLiteral("The port answers these commands:"),
                    QStringLiteral("What it does not do:"));
        const QStringList items = list.split(QStringLiteral("\n- ")).mid(1);
        for (const Case &c : cases()) {
            if (!c.answer.startsWith(QStringLiteral("error: ")))
                continue;
            const qb::control::RigCommandRow *row = qb::control::rigCommandNamed(c.row);
            QVERIFY2(row, c.row);
            const QString words = c.answer.mid(QStringLiteral("error: ").size());
            const QStringList names = rowNames(*row);
            const bool said = std::any_of(items.begin(), items.end(), [&](const QString &item) {
                const QSet<QString> head = spansNamed(item.section(QStringLiteral(": "), 0, 0));
                return std::any_of(names.begin(), names.end(),
                                   [&head](const QString &name) { return head.contains(name); }) &&
                       item.simplified().contains(words);
            });
            QVERIFY2(said, qPrintable(QStringLiteral("README's item for %1 does not say that "
                                                     "Hamlib's client answers \"%2\"")
                                          .arg(c.row, words)));
        }
    }

    // README's table of the station's programs has a row for each program the tests poll as,
    // and only those; each command it names is a row's, with a setting the row takes, and each
    // command the program sends is named in its row.
    void readmeTableOfStationProgramsNamesRows()
    {
        const QHash<QString, QStringList> table = stationProgramsTable(readmeText());
        QVERIFY2(!table.isEmpty(), "README.md has no table \"| Program | What to choose in it | "
                                   "What works |\" of three columns");
        QSet<QString> programs;
        for (const qb::test::StationProgram &program : qb::test::stationPrograms()) {
            const QString name = QString::fromLatin1(program.name);
            programs.insert(name);
            QVERIFY2(table.contains(name),
                     qPrintable(QStringLiteral("README's table has no row for %1").arg(name)));
            for (const qb::test::StationCommand &command : program.commands) {
                const QString line = QString::fromLatin1(command.line);
                const qb::control::RigCommandRow *row = rowOfCommand(line);
                QVERIFY2(row, qPrintable(line));
                QVERIFY2(table.value(name).contains(tableSpelling(line, *row)),
                         qPrintable(QStringLiteral("README's row for %1 does not name %2, which "
                                                   "it sends")
                                        .arg(name, tableSpelling(line, *row))));
            }
        }
        for (auto it = table.begin(); it != table.end(); ++it) {
            QVERIFY2(programs.contains(it.key()),
                     qPrintable(QStringLiteral("README's table names %1, which no test polls as")
                                    .arg(it.key())));
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
            for (const QString &command : it.value()) {
                const qb::control::RigCommandRow *row = rowOfCommand(command);
                const QString setting = command.section(u' ', 1);
                bool takes = row && setting.isEmpty() == !row->settings;
                if (takes && row->settings) {
                    const QList<qb::control::HamlibSetting> settings = row->settings();
                    takes = std::any_of(settings.begin(), settings.end(), [&](const auto &s) {
                        return setting == QLatin1String(s.name);
                    });
                }
                QVERIFY2(takes, qPrintable(QStringLiteral("README's row for %1 names %2, which "
                                                          "no row of the port takes")
                                               .arg(it.key(), command)));
            }
        }
    }

    void everyRowThroughHamlibsClient_data() { qb::test::addLinkModeRows(); }
    void everyRowThroughHamlibsClient()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        const quint16 port = qb::test::freeTcpPort();
        QVERIFY2(f.start(qb::test::controlPortOn(port)), qPrintable(f.errorString()));
        QVERIFY(f.openLink());
        QTRY_VERIFY(f.window().controlPort().listening());
        for (const Case &c : cases()) {
            const qb::control::RigCommandRow *row = qb::control::rigCommandNamed(c.row);
            QVERIFY2(row, c.row);
            QStringList names{QString()};
            if (row->settings) {
                names.clear();
                for (const qb::control::HamlibSetting &setting : row->settings())
                    names.append(QString::fromLatin1(setting.name));
            }
            for (const QString &name : names) {
                QStringList commands = c.commands;
                commands.replaceInStrings(QStringLiteral("%1"), name);
                const QString got = printed(qb::test::rigctl(port, commands));
                const QString expected =
                    c.answer == kPortsDumpState ? portsDumpStateAsRigctlPrintsIt() : c.answer;
                const bool good = c.answer == kAnyNumber ? isNumber(got) : got == expected;
                QVERIFY2(good, qPrintable(QStringLiteral("%1: rigctl %2 gave [%3], not [%4]")
                                              .arg(c.row, commands.join(u' '), got, expected)));
            }
        }
        // Every client went, q or not.
        QTRY_COMPARE(f.window().controlPort().clientCount(), 0);
        QVERIFY(f.drain());
        QVERIFY(!f.radio().state()->transmitting);
    }
};

QB_TEST_MAIN(ControlPortEveryRowTest)
#include "test_control_port_every_row.moc"
