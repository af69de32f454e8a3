#include "ui/Notifier.h"

#include "ui/ShownText.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qb {
namespace {

// Every box's text goes through boxText, so that no text a file or the radio gave can push the
// box or its buttons off the screen, and is shown as plain text: a stored "<img ...>" or "<h1>"
// is not rich text to lay out.
void setBoxText(QMessageBox &box, const QString &text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(boxText(text));
}

class BoxNotifier final : public Notifier
{
public:
    void message(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok,
                        QApplication::activeWindow());
        setBoxText(box, text);
        box.exec();
    }

    void beep() override { QApplication::beep(); }

    Answer askYesNo(const QString &text) override
    {
        QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::NoButton,
                        QApplication::activeWindow());
        setBoxText(box, text);
        box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        box.setDefaultButton(no);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }

    Answer askIgnoreAbort(const QString &text) override
    {
        QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::NoButton,
                        QApplication::activeWindow());
        setBoxText(box, text);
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
