#pragma once
// A refusal that names what keeps a file out, a fault a line, each under the heading of the part
// of the file that holds it ("ListBackUp.2: cells that no channel can hold:"). A damaged file can
// hold thousands of faults, and the box that shows them must stay on the screen with its button:
// the text names the first kShownFaults over the whole refusal, whatever part holds them, and
// one more line says how many were left out ("and 8960 more").

#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

class NamedFaults
{
public:
    static constexpr int kShownFaults = 20;

    // A fault that stands on its own line, without a heading.
    void add(const QString &fault);
    // Faults under a heading; none adds nothing.
    void add(const QString &heading, const QStringList &faults);

    bool isEmpty() const { return count_ == 0; }
    int count() const { return count_; }
    // The headings and the faults shown, one a line, and the count of those left out.
    QString text() const;

private:
    struct Part
    {
        QString heading;
        QStringList faults;
    };
    QList<Part> parts_;
    int count_ = 0;
};

} // namespace qb
