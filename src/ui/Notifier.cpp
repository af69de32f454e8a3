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
    void message(const QString &text) override { messageWithDetails(text, QString()); }

    // The details stand in the box's own scrolling text behind "Show Details...", so that a list
    // of any length is reachable whole while the box still fits the screen.
    void messageWithDetails(const QString &text, const QString &details) override
    {
        QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok,
                        QApplication::activeWindow());
        setBoxText(box, text);
        if (!details.isEmpty())
            box.setDetailedText(details);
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

// The messages of one command, gathered while a GatheredMessages lives; questions and file
// dialogs go on at once.
class GatheringNotifier final : public Notifier
{
public:
    void message(const QString &text) override
    {
        // Five pages keep their defaults in one file: when it cannot be saved, each says so
        // in the same words, and the box says it once.
        if (!messages.contains(text))
            messages.append(text);
    }
    void messageWithDetails(const QString &text, const QString &details) override
    {
        message(text);
        if (!details.isEmpty())
            detailLists.append(details);
    }
    void beep() override { beeped = true; }
    Answer askYesNo(const QString &text) override { return current()->askYesNo(text); }
    Answer askIgnoreAbort(const QString &text) override { return current()->askIgnoreAbort(text); }
    QString openFileName(const QString &caption, const QString &filter) override
    {
        return current()->openFileName(caption, filter);
    }
    QString saveFileName(const QString &caption, const QString &defaultName,
                         const QString &filter) override
    {
        return current()->saveFileName(caption, defaultName, filter);
    }

    QStringList messages;
    QStringList detailLists;
    bool beeped = false;
};

GatheringNotifier *&gathering()
{
    static GatheringNotifier *active = nullptr;
    return active;
}

} // namespace

Notifier &notifier()
{
    if (GatheringNotifier *gathered = gathering())
        return *gathered;
    return *current();
}

GatheredMessages::GatheredMessages()
{
    // The outermost gathering says everything; one inside it adds to it.
    if (!gathering()) {
        auto gathered = std::make_unique<GatheringNotifier>();
        gathering() = gathered.get();
        own_ = std::move(gathered);
    }
}

GatheredMessages::~GatheredMessages()
{
    if (!own_)
        return;
    gathering() = nullptr;
    auto *gathered = static_cast<GatheringNotifier *>(own_.get());
    if (gathered->beeped)
        current()->beep();
    if (!gathered->messages.isEmpty())
        current()->messageWithDetails(gathered->messages.join(QStringLiteral("\n\n")),
                                      gathered->detailLists.join(QStringLiteral("\n\n")));
}

void setNotifier(std::unique_ptr<Notifier> replacement)
{
    current() = replacement ? std::move(replacement) : std::make_unique<BoxNotifier>();
}

} // namespace qb
