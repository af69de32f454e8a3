#pragma once
// The radio's serial port as a pseudo-terminal: the program opens the slave device by its path,
// the radio reads and writes the master side.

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

    int m_master = -1;
    int m_slave = -1; // kept open so the master never sees a hang-up between two openers
    QString m_path;
    QString m_error;
    QByteArray m_pending;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
};

} // namespace qb::sim
