#pragma once
// The Preferences dialog's list of serial ports. A port's name can be a long device path (the
// simulated radio's sits in the runtime folder), longer than the box is wide: the open list is
// as wide as its longest name, and the closed box shows the name shortened in the middle, both
// ends kept, with the whole name in its tooltip.
//
// Each row carries the port's name as stored in the preferences (Qt::UserRole): a saved port
// that is not plugged in keeps a row of its own, shown with a mark, so that it stays the choice.

#include <QComboBox>
#include <QString>

namespace qb {

class PortPopup : public QComboBox
{
    Q_OBJECT

public:
    // What follows the name of a saved port the system does not offer now.
    static const QString kNotPresent;

    explicit PortPopup(QWidget *parent = nullptr);

    // A port the system offers.
    void addPort(const QString &name);
    // The saved port the system does not offer now; answers its row.
    int addMissingPort(const QString &name);
    // The selected port's name as the preferences keep it; empty when no row is selected.
    QString portName() const;
    // The text the closed box shows: the selected row's, shortened in the middle to fit; a
    // missing port's mark is kept whole.
    QString shownText() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followSelection();
    int textWidth() const;
};

} // namespace qb
