#pragma once

#include "common/settings.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class Database;

// Another workstation's save run in the middle of this desk's: started from a hook inside this desk's
// save (a lock observer, a statement timer), on a connection and thread of its own. The hook returns once
// the other desk is done, or waits for a lock this desk holds (on SQLite, which holds its one write lock
// from the transaction's start, after a short while); this desk then goes on and the other desk finishes
// after it.
class OtherDesk
{
public:
    // The other desk's work: what refused it, empty when it saved.
    using Work = std::function<QString(Database&)>;

    OtherDesk(ConnectionSettings settings, Work work);
    ~OtherDesk();
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

    // Starts the work, once; later calls do nothing.
    void runNow();
    bool started() const { return m_thread.joinable(); }
    // Whether the work has ended, without waiting for it.
    bool finished() const { return m_done; }
    // Waits for the work to end: its outcome, an error's text, or "not run".
    QString outcome();

private:
    bool waitsForALock();

    ConnectionSettings m_settings;
    Work m_work;
    std::unique_ptr<Database> m_watcher; // reads the server's activity
    std::atomic<bool> m_done{false};
    std::atomic<qint64> m_backend{0};
    QString m_outcome = QStringLiteral("not run");
    std::thread m_thread;
};
