/*
 * Runs the desk program as a child process and talks to it by lines over its standard input and
 * output. Both constructors end in start(), which turns the options into arguments; ask() then
 * sends one command and blocks until a line comes back or the wait runs out.
 */
#include "deskprogram.h"

DeskProgram::DeskProgram(const QString& file, const Options& options)
{
    start({file}, options);
}

DeskProgram::DeskProgram(const ConnectionSettings& server, const Options& options)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Goes by the environment, not among the arguments, which a process list shows; it must be set
    // before the process starts.
    environment.insert(QStringLiteral("FO_DESK_PASSWORD"), server.password);
    m_process.setProcessEnvironment(environment);
    start({QStringLiteral("--server"), QStringLiteral("%1:%2:%3:%4:%5")
                                           .arg(server.host)
                                           .arg(server.port)
                                           .arg(server.database, server.user, server.schema)},
          options);
}

void DeskProgram::start(QStringList arguments, const Options& options)
{
    arguments.prepend(QString::fromLatin1(layerName(options.layer)));
    arguments.prepend(QStringLiteral("--layer"));
    if (options.user) {
        QString ids = QStringLiteral("%1:%2").arg(*options.user).arg(options.group);
        // User 1000, group 100 and other groups 4 and 27 give 1000:100:4,27.
        for (std::size_t i = 0; i < options.groups.size(); ++i)
            ids += (i == 0 ? u':' : u',') + QString::number(options.groups[i]);
        arguments << QStringLiteral("--as") << ids;
    }
    // Written in octal because the child parses it in base 8.
    if (options.umask)
        arguments << QStringLiteral("--umask") << QString::number(*options.umask, 8);
    if (options.accounts)
        arguments << QStringLiteral("--accounts");
    if (options.deskWork)
        arguments << QStringLiteral("--desk-work");
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(FO_DESK_PROGRAM), arguments);
    m_process.waitForStarted(30000);
}

DeskProgram::~DeskProgram()
{
    // End of input ends the child's command loop, so it closes its database and exits by itself;
    // kill is the last resort.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(30000))
        m_process.kill();
}

QString DeskProgram::ask(const QString& command)
{
    m_process.write((command + u'\n').toUtf8());
    // The 30 seconds start anew whenever output arrives without completing a line.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(30000))
            return QStringLiteral("no answer: ") + m_process.errorString();
    return QString::fromUtf8(m_process.readLine()).chopped(1);
}

const char* layerName(DeskProgram::Layer layer)
{
    return layer == DeskProgram::Layer::Program ? "program" : "sqlite";
}
