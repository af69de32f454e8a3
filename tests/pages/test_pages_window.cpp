// The window with every page on it that the fuzz harnesses drive input after input
// (support/PagesWindow.h): a reset after the pages changed its controls gives the window as it
// was made, its pages made again and the host and notifier empty.
#include "support/PagesWindow.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace qb;
using qb::test::PagesWindow;
using qb::test::TestSandbox;

namespace {

// Every value control moved off its value, its handlers and the pages' reactions running.
int changeEveryValue(PagesWindow &window)
{
    int changed = 0;
    for (QObject *control : window.registry().all()) {
        if (auto *popup = qobject_cast<QComboBox *>(control); popup && popup->count() > 1) {
            popup->setCurrentIndex(popup->currentIndex() == 0 ? popup->count() - 1 : 0);
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(control);
                   slider && slider->minimum() < slider->maximum()) {
            slider->setValue(slider->value() == slider->minimum() ? slider->maximum()
                                                                  : slider->minimum());
        } else if (auto *field = qobject_cast<QLineEdit *>(control)) {
            field->setText(field->text() + QStringLiteral("7"));
        } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
            box->setChecked(!box->isChecked());
        } else {
            continue;
        }
        ++changed;
    }
    return changed;
}

} // namespace

class PagesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        sandbox_ = std::make_unique<TestSandbox>();
        QVERIFY(sandbox_->isValid());
    }
    void cleanup() { sandbox_.reset(); }

    void resetGivesTheWindowAsMade()
    {
        PagesWindow window;
        const QStringList made = window.picture();
        QVERIFY(made.size() > 100);
        for (int round = 1; round <= 3; ++round) {
            QVERIFY(changeEveryValue(window) > 100);
            window.press(QStringLiteral("PushRead1"));
            QVERIFY(window.picture() != made);
            QVERIFY(!window.host().sent.isEmpty());
            QVERIFY2(window.reset(), qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(window.picture(), made);
            QVERIFY(window.host().sent.isEmpty());
            QVERIFY(window.notes().log().isEmpty());
        }
    }

private:
    std::unique_ptr<TestSandbox> sandbox_;
};

QB_TEST_MAIN(PagesWindowTest)
#include "test_pages_window.moc"
