#pragma once
// A static text that names a row of controls, one word per control. The text keeps its runs of
// blanks as the layout table gives them, but blanks only place a word right in the face they
// were counted for; in any other face or size the words drift off their controls. So the line
// draws none of its text itself: each word is a label of its own, centred on its control's
// horizontal extent and kept clear of the controls beside it, and placed again whenever the
// line's font or the controls' geometry changes.

#include <QLabel>
#include <QList>
#include <QPointer>

#include <utility>

namespace qb {

class CaptionLine : public QLabel
{
    Q_OBJECT
public:
    explicit CaptionLine(QWidget *parent = nullptr);

    // The controls the words of the text name, left to right, one per word. With a different
    // number of controls than words the line draws its text as it stands.
    void setControls(const QList<QWidget *> &controls);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The control's left and right edges in the line's coordinates.
    std::pair<int, int> extentOf(const QWidget *control) const;
    void placeWords();

    QList<QPointer<QWidget>> controls_;
    QList<QPointer<QLabel>> words_;
};

} // namespace qb
