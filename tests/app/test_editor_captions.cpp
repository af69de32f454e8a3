// The caption lines of the "Memories" and "VFO Register" editors name each editor control with
// one word, and that word stands over (or under) its own control and over no other: in the font
// the window gives the line, and in the other faces and sizes a system may give it. Every word
// is measured where it is drawn, with QFontMetrics, against the controls' horizontal extents on
// the real window, and every label that draws words is checked to hold them whole.

#include "app/MainWindow.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"
#include "ui/InterfaceFont.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/WindowStyle.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace qb;
using namespace qb::test;

namespace {

// One word as the window draws it: its left and right edge (the right one just past it) in the
// window's x, and the label that draws it.
struct ShownWord
{
    QString text;
    int left = 0;
    int right = 0;
    const QLabel *label = nullptr;
};

struct Extent
{
    int left = 0;
    int right = 0;
};

Extent extentOf(const QWidget *control)
{
    const int left = control->mapTo(control->window(), QPoint(0, 0)).x();
    return {left, left + control->width()};
}

// Whether the label paints anything itself, its children left out: rendered alone onto a
// transparent image, without its background, does it leave a single pixel?
bool drawsItself(QLabel *label)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

// Where the label's blank-separated words fall, from its font's advances, its room and its
// horizontal alignment, as QLabel lays out one line of plain text.
QList<ShownWord> wordsDrawnBy(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, 0, -margin, 0);
    const QString text = label->text();
    const int width = metrics.horizontalAdvance(text);
    int start = room.left() + label->mapTo(label->window(), QPoint(0, 0)).x();
    if (label->alignment() & Qt::AlignHCenter)
        start += (room.width() - width) / 2;
    else if (label->alignment() & Qt::AlignRight)
        start += room.width() - width;
    QList<ShownWord> words;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int left = start + metrics.horizontalAdvance(text.left(match.capturedStart()));
        words.append(
            {match.captured(), left, left + metrics.horizontalAdvance(match.captured()), label});
    }
    return words;
}

// The labels that draw words of the line: the line itself and any label inside it, each only
// if it is shown and paints something of its own.
QList<QLabel *> drawingLabels(QLabel *line)
{
    QList<QLabel *> labels{line};
    labels += line->findChildren<QLabel *>();
    labels.removeIf([](QLabel *label) { return !label->isVisible() || !drawsItself(label); });
    return labels;
}

// Every word the line shows, left to right.
QList<ShownWord> wordsShownBy(QLabel *line)
{
    QList<ShownWord> words;
    for (const QLabel *label : drawingLabels(line))
        words += wordsDrawnBy(label);
    std::sort(words.begin(), words.end(),
              [](const ShownWord &a, const ShownWord &b) { return a.left < b.left; });
    return words;
}

QString span(int left, int right)
{
    return QStringLiteral("%1..%2").arg(left).arg(right);
}

// Names each problem on a line of its own (a failure message is shortened) and answers
// whether there was none.
bool noProblems(const QStringList &problems)
{
    for (const QString &problem : problems)
        qWarning().noquote() << "misplaced:" << problem;
    return problems.isEmpty();
}

struct Editor
{
    const char *tag;
    int page; // TabMain's value
    const char *line;
    QStringList words;
    QStringList controls;
};

const QList<Editor> &editors()
{
    static const QList<Editor> list{
        {"memories",
         tabOf(Page::Memories),
         "StaticText15",
         {"Ch.", "Name", "QRG", "Mode", "Filter", "RX-Sub", "TX-Sub", "DTCS", "Code", "Dup",
          "Scan"},
         {"EditChannel", "EditName", "EditQRG1", "PopMode1", "PopFilter1", "PopRXSub1", "PopTXSub1",
          "PopDTCS1", "PopCode1", "PopDup", "CheckScan"}},
        {"vfo register",
         tabOf(Page::VfoRegister),
         "StaticText36",
         {"QRG", "Mode", "Filter", "RX-Sub", "TX-Sub", "DTCS", "Code", "Dup"},
         {"EditQRG5", "PopMode5", "PopFilter5", "PopRXSub5", "PopTXSub5", "PopDTCS5", "PopCode5",
          "PopDup5"}},
    };
    return list;
}

} // namespace

class EditorCaptionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSandbox> sandbox_;
    std::unique_ptr<MainWindow> window_;

    QLabel *showLine(int page, const QString &name)
    {
        auto *tabs = window_->control<TabPanel>(QStringLiteral("TabMain"));
        if (!tabs)
            return nullptr;
        tabs->setValue(page);
        QCoreApplication::processEvents();
        return window_->control<QLabel>(name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(interfaceFontInstalled(),
                 "The interface font \"DejaVu Sans\" Condensed is not installed (Debian package "
                 "fonts-dejavu-extra)");
        installWindowStyle();
        sandbox_ = std::make_unique<TestSandbox>();
        ScriptedNotifier::install();
        window_ = std::make_unique<MainWindow>();
        window_->Event_Open();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanupTestCase()
    {
        window_.reset();
        sandbox_.reset();
        setNotifier(nullptr);
    }

    void eachCaptionStandsOverItsOwnControl_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<int>("pixelSize"); // 0: the size the window gives
        QTest::addColumn<int>("stretch");   // 0: the stretch the window gives
        struct Face
        {
            const char *tag;
            int pixelSize;
            int stretch;
        };
        const QList<Face> faces{
            {"the window's font", 0, 0},     {"condensed 10 px", 10, 0},
            {"condensed 14 px", 14, 0},      {"normal width 12 px", 12, 100},
            {"normal width 14 px", 14, 100},
        };
        for (const Editor &editor : editors()) {
            for (const Face &face : faces) {
                QTest::addRow("%s, %s", editor.tag, face.tag)
                    << editor.page << QString::fromLatin1(editor.line) << editor.words
                    << editor.controls << face.pixelSize << face.stretch;
            }
        }
    }

    void eachCaptionStandsOverItsOwnControl()
    {
        QFETCH(int, page);
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QFETCH(QStringList, controls);
        QFETCH(int, pixelSize);
        QFETCH(int, stretch);

        QLabel *caption = showLine(page, line);
        QVERIFY2(caption, qPrintable(line));
        const QFont given = caption->font();
        QFont font = given;
        if (pixelSize > 0)
            font.setPixelSize(pixelSize);
        if (stretch > 0)
            font.setStretch(stretch);
        caption->setFont(font);
        QCoreApplication::processEvents();
        const QList<ShownWord> shown = wordsShownBy(caption);
        // A word drawn by a label of its own is placed for the face it is drawn in: it has the
        // room for its whole text, which a place kept from the face before would not give.
        QStringList problems;
        for (const QLabel *label : drawingLabels(caption)) {
            const int room = label->contentsRect().width() - 2 * label->margin();
            const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
            if (label != caption && needed > room)
                problems << QStringLiteral("\"%1\" needs %2 px, has %3 px")
                                .arg(label->text())
                                .arg(needed)
                                .arg(room);
        }
        caption->setFont(given);
        QCoreApplication::processEvents();

        // One word per control, the editor's own words, left to right.
        QStringList shownTexts;
        for (const ShownWord &word : shown)
            shownTexts << word.text;
        QCOMPARE(shownTexts, words);

        QList<Extent> extents;
        for (const QString &name : controls) {
            const auto *control = window_->control<QWidget>(name);
            QVERIFY2(control, qPrintable(name));
            extents << extentOf(control);
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const ShownWord &word = shown[i];
            const Extent own = extents[i];
            // Over its control: inside its extent, or, wider than it, over the whole of it.
            const bool inside = word.left >= own.left && word.right <= own.right;
            const bool covering = word.left <= own.left && word.right >= own.right;
            if (!inside && !covering)
                problems << QStringLiteral("\"%1\" at %2 is not over %3 at %4")
                                .arg(word.text, span(word.left, word.right), controls[i],
                                     span(own.left, own.right));
            for (qsizetype other = 0; other < extents.size(); ++other) {
                if (other == i)
                    continue;
                const Extent next = extents[other];
                if (word.left < next.right && word.right > next.left)
                    problems << QStringLiteral("\"%1\" at %2 stands over %3 at %4")
                                    .arg(word.text, span(word.left, word.right), controls[other],
                                         span(next.left, next.right));
            }
        }
        QVERIFY2(
            noProblems(problems),
            qPrintable(
                QStringLiteral("%1 misplaced captions (each named above)").arg(problems.size())));
    }

    void captionsFitAtTheWindowsFont_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("line");
        for (const Editor &editor : editors())
            QTest::newRow(editor.tag) << editor.page << QString::fromLatin1(editor.line);
    }

    // Each label that draws words holds its whole text, in the interface face at the window's
    // size, inside the caption line's own rectangle.
    void captionsFitAtTheWindowsFont()
    {
        QFETCH(int, page);
        QFETCH(QString, line);
        QLabel *caption = showLine(page, line);
        QVERIFY2(caption, qPrintable(line));
        const QList<QLabel *> labels = drawingLabels(caption);
        QVERIFY(!labels.isEmpty());
        QStringList cuts;
        for (const QLabel *label : labels) {
            const QFontInfo face(label->font());
            QCOMPARE(face.family(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(face.styleName(), QStringLiteral("Condensed"));
            QCOMPARE(label->font().pixelSize(), 12);

            const QString text = label->text();
            const QFontMetrics metrics(label->font());
            const int room = label->contentsRect().width() - 2 * label->margin();
            if (metrics.horizontalAdvance(text) > room)
                cuts << QStringLiteral("\"%1\" needs %2 px, has %3 px")
                            .arg(text)
                            .arg(metrics.horizontalAdvance(text))
                            .arg(room);
            // Centred in its height, the text's ink stays inside the label.
            const int baseline = (label->height() - metrics.height()) / 2 + metrics.ascent();
            const QRect ink = metrics.tightBoundingRect(text.trimmed());
            if (baseline + ink.top() < 0 || baseline + ink.bottom() >= label->height())
                cuts << QStringLiteral("\"%1\" is cut at the top or bottom").arg(text);
            if (label != caption && !caption->rect().contains(label->geometry()))
                cuts << QStringLiteral("\"%1\" at %2,%3 %4x%5 leaves the line %6x%7")
                            .arg(text)
                            .arg(label->x())
                            .arg(label->y())
                            .arg(label->width())
                            .arg(label->height())
                            .arg(caption->width())
                            .arg(caption->height());
        }
        for (const QString &cut : cuts)
            qWarning().noquote() << "cut:" << cut;
        QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("%1 captions do not fit (each named "
                                                           "above)")
                                                .arg(cuts.size())));
    }
};

QB_TEST_MAIN(EditorCaptionsTest)
#include "test_editor_captions.moc"
