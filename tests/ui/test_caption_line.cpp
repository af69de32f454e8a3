// A caption line's words, each drawn centred on its own control, stay inside the line and clear
// of the controls beside them: a word wider than the last control, which ends at the line's
// right edge, is moved left into the line rather than cut by its edge, in every size of face.

#include "support/TestMain.h"
#include "ui/CaptionLine.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace {

struct Placed
{
    QString text;
    int left = 0;
    int right = 0; // just past it
};

QList<Placed> wordsOf(const qb::CaptionLine &line)
{
    QList<Placed> words;
    for (const QLabel *word : line.findChildren<QLabel *>()) {
        const QRect at = word->geometry();
        words.append({word->text(), at.left(), at.left() + at.width()});
    }
    std::sort(words.begin(), words.end(),
              [](const Placed &a, const Placed &b) { return a.left < b.left; });
    return words;
}

} // namespace

class CaptionLineTest : public QObject
{
    Q_OBJECT
private slots:
    void aWideLastWordStaysInsideTheLine_data()
    {
        QTest::addColumn<int>("pixelSize");
        for (const int size : {10, 12, 14, 16, 18, 20, 24})
            QTest::addRow("%d px", size) << size;
    }
    void aWideLastWordStaysInsideTheLine()
    {
        QFETCH(int, pixelSize);
        QWidget window;
        window.resize(300, 60);
        // The line over two controls: a wide one at its left, a narrow one at its right edge.
        auto *line = new qb::CaptionLine(&window);
        line->setGeometry(0, 0, 300, 20);
        line->setText(QStringLiteral("Channel Scan"));
        auto *first = new QWidget(&window);
        first->setGeometry(0, 20, 150, 20);
        auto *last = new QWidget(&window);
        last->setGeometry(284, 20, 16, 20);
        QFont font = line->font();
        font.setPixelSize(pixelSize);
        line->setFont(font);
        line->setControls({first, last});

        const QList<Placed> words = wordsOf(*line);
        QCOMPARE(words.size(), 2);
        QCOMPARE(words[1].text, QString("Scan"));
        const int needed = QFontMetrics(font).horizontalAdvance(QStringLiteral("Scan"));
        QVERIFY2(needed > last->width(), "the last word must be wider than its control");
        for (const Placed &word : words) {
            QVERIFY2(word.left >= 0 && word.right <= line->width(),
                     qPrintable(QStringLiteral("\"%1\" at %2..%3 in a line 0..%4")
                                    .arg(word.text)
                                    .arg(word.left)
                                    .arg(word.right)
                                    .arg(line->width())));
        }
        // Clear of the first control, and over the whole of its own.
        QVERIFY2(words[1].left >= first->width(), qPrintable(QString::number(words[1].left)));
        QVERIFY(words[1].left <= last->x());
    }
};

QB_TEST_MAIN(CaptionLineTest)
#include "test_caption_line.moc"
