/*
 * Makes and runs a PostgreSQL server in a temporary directory by calling the server's own
 * command-line programs. make() prepares the directory, runs initdb for the data and hands over to
 * start(); stop() and start() can then alternate on the same data. These go through run(), which
 * picks the user, applies the file size limit and keeps the reason of a failure in m_error. The
 * destructor stops the server before m_dir removes the files.
 */
#include "privateserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kPort = 5432; // names the socket file only: the server listens on no network port

// The newest server installed, as the test script finds it.
QString serverBinaries()
{
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, because as text "9.6" would come after "16"; a name that is no number
    // counts as 0.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
    for (auto v = versions.crbegin(); v != versions.crend(); ++v) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*v);
        if (QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

} // namespace

PrivateServer::PrivateServer()
    : m_dir(QDir::tempPath() + QStringLiteral("/fo-pg-XXXXXX")), m_bin(serverBinaries())
{
}

PrivateServer::~PrivateServer()
{
    // m_dir is destroyed after this body, so the data is still there to stop the server by. The
    // immediate mode skips an orderly shutdown, as the data is thrown away anyway.
    if (m_made)
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("stop")});
}

bool PrivateServer::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The server refuses to run as root: it runs as the postgres user then, as in the test script.
    if (::geteuid() == 0) {
        process.setProgram(QStringLiteral("runuser"));
        process.setArguments(QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                         QStringLiteral("--"), m_bin + u'/' + program} +
                             arguments);
    } else {
        process.setProgram(m_bin + u'/' + program);
        process.setArguments(arguments);
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The modifier runs in the child before the program is executed; with the default of 0 no
    // limit is set.
    if (const qint64 largest = m_largestFile; largest > 0)
        // Inherited by the server it starts: a write past the limit is short, not a signal that ends it.
        process.setChildProcessModifier([largest] {
            const rlimit limit{rlim_t(largest), rlim_t(largest)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
        });
    process.start();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()) +
                  process.errorString();
        return false;
    }
    return true;
}

bool PrivateServer::make()
{
    if (m_bin.isEmpty()) {
        m_error = QStringLiteral("no PostgreSQL server binaries under /usr/lib/postgresql");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = m_dir.errorString();
        return false;
    }
    // This is mode 0755: QTemporaryDir gives access to its owner alone, and a client under another
    // user must get through the directory to its socket.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
    // initdb then runs as postgres and has to create the data directory in here.
    if (::geteuid() == 0) {
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), m_dir.path()});
    }
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-A"),
              QStringLiteral("trust"), QStringLiteral("-U"), QStringLiteral("postgres"),
              QStringLiteral("--no-sync")}))
        return false;
    // Set before start(), so the destructor also tries to stop a server whose start was reported
    // as failed.
    m_made = true;
    return start();
}

bool PrivateServer::start()
{
    const QString options =
        QStringLiteral("-c listen_addresses= -k %1 -p %2 -c fsync=off -c synchronous_commit=off")
            .arg(m_dir.path())
            .arg(kPort);
    // With -w the command returns once the server takes connections, so true means a test can
    // connect.
    return run(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                m_dir.filePath(QStringLiteral("log")), QStringLiteral("-w"), QStringLiteral("-o"), options,
                QStringLiteral("start")});
}

bool PrivateServer::stop()
{
    return run(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
}

ConnectionSettings PrivateServer::settings(const QString& schema) const
{
    ConnectionSettings s;
    s.driver = ConnectionSettings::Driver::Postgresql;
    // A host that begins with a slash is taken as a socket directory, and the port completes the
    // file name there: .s.PGSQL.5432.
    s.host = m_dir.path();
    s.port = kPort;
    s.database = QStringLiteral("postgres");
    s.user = QStringLiteral("postgres");
    s.schema = schema;
    return s;
}

QString PrivateServer::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
