// The popup menu control makes its list only when it is first shown, and the list then has the
// control's font, as a plain QComboBox's has.

#include "support/TestMain.h"
#include "ui/PopupMenuBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWidget>

class PopupMenuBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void listIsMadeWhenFirstShown()
    {
        QWidget page;
        QFont pageFont = page.font();
        pageFont.setPixelSize(17);
        page.setFont(pageFont);
        auto *popup = new qb::PopupMenuBox;
        popup->setParent(&page);
        QFont own = popup->font();
        own.setPixelSize(11);
        own.setBold(true);
        popup->setFont(own);
        popup->addItems({"One", "Two", "Three"});
        // Still a QComboBox to Qt, and no list window yet.
        QCOMPARE(popup->metaObject()->className(), "QComboBox");
        QVERIFY(popup->findChildren<QAbstractItemView *>().isEmpty());

        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        popup->showPopup();
        QAbstractItemView *list = popup->view();
        QVERIFY(list);
        QCOMPARE(list->window()->font().pixelSize(), 11);
        QVERIFY(list->window()->font().bold());
        QCOMPARE(list->model()->rowCount(), 3);
        popup->hidePopup();

        // Later font changes reach the list as QComboBox passes them on.
        own.setPixelSize(13);
        popup->setFont(own);
        QCOMPARE(list->window()->font().pixelSize(), 13);
    }

    void sameFontAsAPlainComboBox()
    {
        QWidget page;
        QFont font = page.font();
        font.setPixelSize(12);
        auto *plain = new QComboBox(&page);
        auto *lazy = new qb::PopupMenuBox(&page);
        for (QComboBox *box : {static_cast<QComboBox *>(plain), static_cast<QComboBox *>(lazy)}) {
            box->setFont(font);
            box->addItems({"A", "B"});
        }
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        plain->showPopup();
        lazy->showPopup();
        QCOMPARE(lazy->view()->window()->font(), plain->view()->window()->font());
        QCOMPARE(lazy->view()->font(), plain->view()->font());
        plain->hidePopup();
        lazy->hidePopup();
    }
};

QB_TEST_MAIN(PopupMenuBoxTest)
#include "test_popup_menu_box.moc"
