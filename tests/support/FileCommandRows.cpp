#include "support/FileCommandRows.h"

#include "app/MenuBar1.h"
#include "support/Watchdog.h"
#include "ui/TabPanel.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(qb::test::LinkMode)

namespace qb::test {

void addFileCommandRows(const QList<FileCommandRow> &rows, const QList<LinkMode> &modes)
{
    if (!modes.isEmpty())
        QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("said");
    const auto add = [](QTestData &data, const FileCommandRow &row) {
        data << int(row.where) << QString::fromLatin1(row.file) << row.tab
             << QString::fromLatin1(row.item) << row.said;
    };
    if (modes.isEmpty()) {
        for (const FileCommandRow &row : rows)
            add(QTest::newRow(row.name), row);
        return;
    }
    for (const LinkMode mode : modes) {
        for (const FileCommandRow &row : rows) {
            add(QTest::addRow("%s, %s", mode == LinkMode::Serial ? "serial" : "router", row.name)
                    << mode,
                row);
        }
    }
}

FileCommand FileCommand::fetch()
{
    QFETCH(int, where);
    QFETCH(QString, file);
    QFETCH(int, tab);
    QFETCH(QString, item);
    QFETCH(QString, said);
    return {Where(where), file, tab, item, said};
}

QString FileCommand::path(const QTemporaryDir &dir, const TestSandbox &sandbox) const
{
    return where == Where::Chosen ? dir.filePath(file) : sandbox.preferencesFile(file);
}

QString FileCommand::box(const QString &path, const QString &preferencesFolder) const
{
    QString shown = said;
    shown.replace("#", QDir::toNativeSeparators(preferencesFolder));
    return shown.replace("@", QDir::toNativeSeparators(path));
}

bool chooseMenuItem(WindowFixture &f, const QString &item)
{
    auto *menu = qobject_cast<MenuBar1 *>(f.window().menuBar());
    return menu && menu->choose(item) && f.drain();
}

QString startWithEveryDefaultsFile(WindowFixture &f, void (*prepare)(WindowFixture &))
{
    if (!f.start())
        return f.errorString();
    if (prepare)
        prepare(f);
    if (!chooseMenuItem(f, QStringLiteral("FileSavealltoFile")))
        return QStringLiteral("Save all Default did not run");
    const QStringList said = f.notifier().messages();
    return said.isEmpty() ? QString() : "Save all Default said: " + said.join(QLatin1Char('|'));
}

QStringList runFileCommand(WindowFixture &f, int tab, const QString &item, const QString &path)
{
    f.control<TabPanel>(QStringLiteral("TabMain"))->setValue(tab);
    f.notifier().clear();
    f.radio().clearReceived();
    f.notifier().queueOpenPath(path);
    f.notifier().queueSavePath(path);
    const Watchdog watchdog(QTest::currentDataTag() ? QTest::currentDataTag() : qPrintable(item));
    if (!chooseMenuItem(f, item))
        return {"the command " + item + " did not run"};
    return f.notifier().messages();
}

} // namespace qb::test
