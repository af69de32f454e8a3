#pragma once
// The radio's serial port as a pseudo-terminal: the program opens the slave device by its path,
// the radio reads and writes the master side. As on a real line, what the radio sends while no
// program has the port open is lost, not kept for the next one that opens it.

#include "Line.h"

#include <QString>

#include <memory>

class QSocketNotifier;

namespace qb::sim {

class PtyLine final : public Line
{
    Q_OBJECT
public:
    explicit PtyLine(QObject *parent = nullptr);
    ~PtyLine() override;

    // Creates the pseudo-terminal in raw mode. False (with errorString()) when the system has none.
    bool open();
    // The slave device path, for example /dev/pts/7; empty before open().
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    void write(const QByteArray &bytes) override;
    void close() override;
    bool isOpen() const override { return m_master >= 0; }

private:
    void readMaster();
    void flushPending();
    void watchOpeners();
    void readOpenerEvents();
    bool anyoneListening() const { return m_watch < 0 || m_openers > 0; }

    int m_master = -1;
    int m_slave = -1; // kept open so the master never sees a hang-up between two openers
    QString m_path;
    QString m_error;
    QByteArray m_pending;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    // Opens and closes of the slave device by others, seen through inotify; without it every
    // write goes to the line.
    int m_inotify = -1;
    int m_watch = -1;
    int m_openers = 0;
    std::unique_ptr<QSocketNotifier> m_openerNotifier;
};

} // namespace qb::sim
