#pragma once
// Small helper objects the builder hangs on controls to carry their events to the handlers:
// signals found by name (the link objects), focus changes, and the stand-in for a link object
// whose factory is not installed. Internal to the builder.

#include <QObject>

#include <functional>

namespace qb::detail {

// Receives any signal connected to fire() and runs a function.
class SignalRelay : public QObject
{
    Q_OBJECT
public:
    SignalRelay(std::function<void()> function, QObject *parent)
        : QObject(parent)
        , function_(std::move(function))
    {}

public slots:
    void fire() { function_(); }

private:
    std::function<void()> function_;
};

// Watches one control's focus; either function may be empty.
class FocusRelay : public QObject
{
    Q_OBJECT
public:
    explicit FocusRelay(QObject *parent)
        : QObject(parent)
    {}

    std::function<void()> gotFocus;
    std::function<void()> lostFocus;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// What the serial control and the router socket are when no factory makes the real ones: an
// object with their name, properties and events that never raises one.
class NullLink : public QObject
{
    Q_OBJECT
public:
    explicit NullLink(QObject *parent)
        : QObject(parent)
    {}

signals:
    void dataAvailable();
    void connected();
    void error();
};

} // namespace qb::detail
