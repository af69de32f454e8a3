// What "Load Default" and "Load all Default" say of a default never saved, page by page and for
// all at once: the default named as the user knows it, by its bank or its page, never by the
// file it is kept in, whose path stands once in the box's details; one wording whether its file
// is missing or is the preferences file that holds none of the page's keys; and a fresh setup's
// "Load all Default" says every bank and page in one box that shows whole.

#include "support/FileCommandRows.h"
#include "support/PageRowFacts.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ShownText.h"

#include <QAbstractButton>
#include <QDir>
#include <QSet>
#include <QtTest>

using namespace qb;
using namespace qb::test;

namespace {

// The menu item of "Load all Default".
const QString kLoadAll = QStringLiteral("FileLoadallfromFile");

QString missing(const QString &subject)
{
    return QStringLiteral("No default saved for ") + subject;
}

// The banks' defaults, as the page kept per bank names them.
QStringList bankSubjects()
{
    QStringList banks;
    for (const QChar letter : QStringLiteral("ABCDE"))
        banks << QStringLiteral("bank ") + letter;
    return banks;
}

// The subject a page's own "Load Default" names: the bank on show, or the page.
QString subjectOf(const pages::PageParts &row)
{
    return row.defaultsPerBank ? bankSubjects().first() : QString::fromLatin1(row.title);
}

} // namespace

class DefaultBoxesEndToEndTest : public QObject
{
    Q_OBJECT
private slots:
    void neverSavedDefaultsAreNamedAlike_data();
    void neverSavedDefaultsAreNamedAlike();
};

void DefaultBoxesEndToEndTest::neverSavedDefaultsAreNamedAlike_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("withoutPreferences");
    QTest::addColumn<QStringList>("subjects");
    // Whether a default named is kept in the preferences file, which pages share.
    QTest::addColumn<bool>("shared");
    QStringList all = bankSubjects();
    for (const pages::PageParts *row : rowsAfterTheBanks())
        all << QString::fromLatin1(row->title);
    for (const bool without : {false, true}) {
        const char *setup = without ? ", no preferences file" : ", fresh setup";
        QTest::addRow("Load all Default%s", setup) << kLoadAll << without << all << true;
        for (const pages::PageParts *row : rowsWithButtons()) {
            QTest::addRow("%s Load Default%s", row->title, setup)
                << rowButton(*row, PageRole::LoadDefault) << without << QStringList{subjectOf(*row)}
                << row->defaultsInPreferences;
        }
    }
}

void DefaultBoxesEndToEndTest::neverSavedDefaultsAreNamedAlike()
{
    QFETCH(QString, command);
    QFETCH(bool, withoutPreferences);
    QFETCH(QStringList, subjects);
    QFETCH(bool, shared);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
    f.radio().clearReceived();
    const QString preferences = f.sandbox().preferencesFile();
    if (withoutPreferences)
        QVERIFY(QFile::remove(preferences));
    f.notifier().clear();

    if (command == kLoadAll) {
        QVERIFY(chooseMenuItem(f, command));
    } else {
        auto *button = f.control<QAbstractButton>(command);
        QVERIFY(button);
        button->click();
        QVERIFY(f.drain());
    }

    QStringList said;
    for (const QString &subject : subjects)
        said << missing(subject);
    QCOMPARE(f.notifier().messages(), QStringList{said.join(QStringLiteral("\n\n"))});
    // The box shows it whole: nothing is left to "and N more".
    QCOMPARE(boxText(said.join(QStringLiteral("\n\n"))), said.join(QStringLiteral("\n\n")));
    // The files stand in the details, each once.
    QCOMPARE(f.notifier().details().size(), 1);
    const QStringList files = f.notifier().details().first().split(QStringLiteral("\n\n"));
    QCOMPARE(QSet<QString>(files.cbegin(), files.cend()).size(), files.size());
    for (const QString &file : files)
        QVERIFY2(file.startsWith(QStringLiteral("File: ") +
                                 QDir::toNativeSeparators(QFileInfo(preferences).absolutePath())),
                 qPrintable(file));
    QCOMPARE(files.contains(QStringLiteral("File: ") + QDir::toNativeSeparators(preferences)),
             shared);
    QCOMPARE(f.radio().receivedHex().size(), 0);
}

QB_TEST_MAIN(DefaultBoxesEndToEndTest)
#include "test_default_boxes_end_to_end.moc"
