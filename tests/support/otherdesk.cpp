/*
 * Runs a piece of database work on a second thread and connection while the calling thread is held
 * up only until that work ends, stalls on a lock or outlasts a time limit. On the server a third
 * connection watches for the stall. The thread writes m_outcome without a lock, so outcome() joins
 * it before reading.
 */
#include "otherdesk.h"

#include "common/database.h"

#include <QElapsedTimer>
#include <QThread>

#include <exception>

OtherDesk::OtherDesk(ConnectionSettings settings, Work work)
    : m_settings(std::move(settings)), m_work(std::move(work))
{
}

OtherDesk::~OtherDesk()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    if (m_thread.joinable())
        m_thread.join();
}

bool OtherDesk::waitsForALock()
{
    // m_backend is 0 until the thread has read its own process id; without a watcher, as on
    // SQLite, only the end of the work or the time limit stops the wait.
    if (!m_watcher || m_backend == 0)
        return false;
    return m_watcher
               ->scalar(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?"),
                        {m_backend.load()})
               .toString() == u"Lock";
}

void OtherDesk::runNow()
{
    if (m_thread.joinable())
        return;
    const bool server = m_settings.driver == ConnectionSettings::Driver::Postgresql;
    if (server) {
        m_watcher = std::make_unique<Database>(m_settings);
        if (!m_watcher->open())
            m_watcher.reset();
    }
    m_thread = std::thread([this, server] {
        Database conn(m_settings);
        if (conn.open()) {
            if (server)
                m_backend = conn.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            try {
                m_outcome = m_work(conn);
            } catch (const std::exception& e) {
                m_outcome = QString::fromUtf8(e.what());
            }
        } else {
            m_outcome = QStringLiteral("no connection");
        }
        m_done = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!m_done && !waitsForALock() && waited.elapsed() < (server ? 10000 : 300))
        QThread::msleep(10);
}

QString OtherDesk::outcome()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_outcome;
}
