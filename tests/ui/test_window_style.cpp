// The program's style draws everything as the style it wraps; only the menu bar's overflow
// arrow is loaded late, and it still looks the same.

#include "support/TestMain.h"
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

class WindowStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void wrapsTheChosenStyleOnce()
    {
        const QString chosen = QApplication::style()->name();
        const QPalette colours = QApplication::palette();
        const QFont font = QApplication::font();
        qb::installWindowStyle();
        // Nothing else changes: the colours and the font stay the platform's.
        QCOMPARE(QApplication::palette(), colours);
        QCOMPARE(QApplication::font(), font);
        auto *style = qobject_cast<qb::WindowStyle *>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->baseStyle()->name(), chosen);
        qb::installWindowStyle();
        QCOMPARE(QApplication::style(), style);
    }

    void iconsLookAsTheWrappedStyleDrawsThem()
    {
        qb::installWindowStyle();
        const auto *mine = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(mine);
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(mine->baseStyle()->name()));
        QVERIFY(plain);
        for (const QStyle::StandardPixmap icon :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_DialogOkButton,
              QStyle::SP_ArrowDown}) {
            const QIcon ours = mine->standardIcon(icon);
            const QIcon theirs = plain->standardIcon(icon);
            QCOMPARE(ours.isNull(), theirs.isNull());
            QCOMPARE(ours.pixmap(16, 16).toImage(), theirs.pixmap(16, 16).toImage());
            QCOMPARE(ours.actualSize(QSize(64, 64)), theirs.actualSize(QSize(64, 64)));
        }
    }

    void theMenuBarsOverflowButtonHasItsArrow()
    {
        qb::installWindowStyle();
        QMenuBar bar;
        auto *overflow = bar.findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(overflow);
        QVERIFY(!overflow->icon().isNull());
        QVERIFY(!overflow->icon().pixmap(16, 16).isNull());
        // A copy of the icon (a button keeps one) draws alike.
        const QIcon copy = overflow->icon();
        QCOMPARE(copy.pixmap(16, 16).toImage(), overflow->icon().pixmap(16, 16).toImage());
    }
};

QB_TEST_MAIN(WindowStyleTest)
#include "test_window_style.moc"
