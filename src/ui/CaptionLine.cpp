#include "ui/CaptionLine.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>

namespace qb {

CaptionLine::CaptionLine(QWidget *parent)
    : QLabel(parent)
{}

void CaptionLine::setControls(const QList<QWidget *> &controls)
{
    for (const QPointer<QLabel> &word : std::as_const(words_))
        delete word.data();
    words_.clear();
    for (const QPointer<QWidget> &control : std::as_const(controls_)) {
        if (control)
            control->removeEventFilter(this);
    }
    controls_.clear();

    const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != controls.size() || controls.contains(nullptr)) {
        qWarning() << "CaptionLine:" << objectName() << "has" << words.size() << "words for"
                   << controls.size() << "controls";
        update();
        return;
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        auto *label = new QLabel(words[i], this);
        label->setTextFormat(Qt::PlainText);
        label->show();
        words_.append(label);
        controls_.append(controls[i]);
        controls[i]->installEventFilter(this);
    }
    placeWords();
    update();
}

std::pair<int, int> CaptionLine::extentOf(const QWidget *control) const
{
    const int left = mapFromGlobal(control->mapToGlobal(QPoint(0, 0))).x();
    return {left, left + control->width()};
}

void CaptionLine::placeWords()
{
    if (words_.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    for (qsizetype i = 0; i < words_.size(); ++i) {
        QLabel *word = words_[i];
        if (!word || !controls_[i])
            continue;
        const auto [left, right] = extentOf(controls_[i]);
        // The room between the neighbouring controls, inside the line.
        int roomLeft = 0;
        int roomRight = width();
        if (i > 0 && controls_[i - 1])
            roomLeft = qMax(roomLeft, extentOf(controls_[i - 1]).second);
        if (i + 1 < controls_.size() && controls_[i + 1])
            roomRight = qMin(roomRight, extentOf(controls_[i + 1]).first);
        // A pixel either side for the rounding of the advance.
        const int wordWidth = metrics.horizontalAdvance(word->text()) + 2;
        int x = left + (right - left - wordWidth) / 2;
        if (x + wordWidth > roomRight)
            x = roomRight - wordWidth;
        if (x < roomLeft)
            x = roomLeft;
        word->setAlignment(Qt::AlignHCenter | vertical);
        word->setGeometry(x, 0, wordWidth, height());
    }
}

void CaptionLine::paintEvent(QPaintEvent *event)
{
    if (words_.isEmpty())
        QLabel::paintEvent(event);
    else
        QFrame::paintEvent(event); // the words draw themselves
}

void CaptionLine::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placeWords();
}

void CaptionLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    placeWords();
}

void CaptionLine::moveEvent(QMoveEvent *event)
{
    QLabel::moveEvent(event);
    placeWords();
}

bool CaptionLine::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        placeWords();
    return QLabel::eventFilter(watched, event);
}

} // namespace qb
