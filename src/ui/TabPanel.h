#pragma once
// A tab panel whose pages have a fixed origin: every page covers the whole panel, so a control
// placed on a page sits at the same offset from the panel's corner whatever the style draws.
// The tab bar lies over the top strip of the pages.

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

class QTabBar;

namespace qb {

class TabPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTabBarHeight = 24;

    explicit TabPanel(QWidget *parent = nullptr);

    // Replaces the tab captions; one page per caption. Pages are made once and never removed
    // when later calls pass fewer captions (the window's control set is fixed).
    void setTabs(const QStringList &captions);
    QStringList tabs() const;
    int count() const { return static_cast<int>(pages_.size()); }

    // The page counted from 1, or nullptr.
    QWidget *page(int oneBased) const;

    // The page shown, counted from 0. Setting another page raises changed(), whether the
    // user or the program chose it; setting the page already shown raises nothing.
    int value() const { return value_; }
    void setValue(int zeroBased);

    QTabBar *tabBar() const { return bar_; }

    // Called with a page (counted from 1) just before it is shown, so that its controls can be
    // made then.
    void setBeforeShow(std::function<void(int)> hook) { beforeShow_ = std::move(hook); }

signals:
    void changed(int value);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutParts();

    QTabBar *bar_;
    QList<QWidget *> pages_;
    std::function<void(int)> beforeShow_;
    int value_ = 0;
};

} // namespace qb
