#include "ui/Notifier.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qb {
namespace {

class BoxNotifier final : public Notifier
{
public:
    void message(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }

    void beep() override { QApplication::beep(); }

    Answer askYesNo(const QString &text) override
    {
        QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        box.setDefaultButton(no);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }

    Answer askIgnoreAbort(const QString &text) override
    {
        QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        QPushButton *ignore = box.addButton(QStringLiteral("Ignore"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
        box.setDefaultButton(ignore);
        box.exec();
        return box.clickedButton() == ignore ? Answer::Ignore : Answer::Abort;
    }

    QString openFileName(const QString &caption, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, QString(),
                                            filter);
    }

    QString saveFileName(const QString &caption, const QString &defaultName,
                         const QString &filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, defaultName,
                                            filter);
    }
};

std::unique_ptr<Notifier> &current()
{
    static std::unique_ptr<Notifier> instance = std::make_unique<BoxNotifier>();
    return instance;
}

} // namespace

Notifier &notifier()
{
    return *current();
}

void setNotifier(std::unique_ptr<Notifier> replacement)
{
    current() = replacement ? std::move(replacement) : std::make_unique<BoxNotifier>();
}

} // namespace qb
