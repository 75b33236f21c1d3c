/*
 * Opens a desk program for a user who can read a test's database but not write it, by a role with
 * SELECT rights on the server or by file ownership and mode on SQLite. The constructor settles the
 * user and group ids, open() sets up the rights and remembers the role in m_role, and refusal()
 * builds the expected message from these same values. On the server dropRole() has to follow
 * open(), before the test's connection closes.
 */
#include "readerdesk.h"

#include "common/connection.h"
#include "common/database.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

ReaderDesk::ReaderDesk() : m_uid(::geteuid()), m_gid(::getegid())
{
    if (::geteuid() != 0)
        return;
    // Counts up to the first id without an entry: with 61100 and 61101 taken, m_uid becomes 61102.
    for (m_uid = 61100; ::getpwuid(m_uid);)
        ++m_uid;
    for (m_gid = 61100; ::getgrgid(m_gid);)
        ++m_gid;
}

std::unique_ptr<DeskProgram> ReaderDesk::open(const ConnectionSettings& settings,
                                              DeskProgram::Options options)
{
    if (::geteuid() == 0) {
        options.user = m_uid;
        options.group = m_gid;
    }
    if (settings.driver == ConnectionSettings::Driver::Postgresql) {
        // The process id keeps test programs running side by side apart, the counter the desks
        // within one program.
        static std::atomic<int> counter{0};
        m_role = QStringLiteral("fo_reader_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        ConnectionSettings reader = settings;
        reader.user = m_role;
        reader.password = QStringLiteral("reader-%1").arg(counter.load());
        Database& db = gConnection();
        db.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_role));
        db.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(m_role, reader.password));
        db.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(reader.schema, m_role));
        // This reaches the tables that exist now; one created later stays closed to the role.
        db.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(reader.schema, m_role));
        return std::make_unique<DeskProgram>(reader, options);
    }
    setConnection(nullptr);
    const QString folder = QFileInfo(settings.file).absolutePath();
    for (const auto& [path, mode] :
         {std::pair{folder, mode_t(0755)}, std::pair{settings.file, mode_t(0444)}}) {
        const QByteArray name = QFile::encodeName(path);
        if (::geteuid() == 0)
            EXPECT_EQ(::chown(name.constData(), m_uid, m_gid), 0) << name.constData();
        EXPECT_EQ(::chmod(name.constData(), mode), 0) << name.constData();
    }
    return std::make_unique<DeskProgram>(settings.file, options);
}

void ReaderDesk::dropRole()
{
    if (m_role.isEmpty() || !connectionIfOpen())
        return;
    try {
        // DROP ROLE fails while the role still holds rights, so the grants go first.
        gConnection().exec(QStringLiteral("DROP OWNED BY %1").arg(m_role));
        gConnection().exec(QStringLiteral("DROP ROLE %1").arg(m_role));
    } catch (const DbError& e) {
        ADD_FAILURE() << e.what();
    }
    m_role.clear();
}

QString ReaderDesk::refusal(const ConnectionSettings& settings) const
{
    if (settings.driver == ConnectionSettings::Driver::Postgresql)
        return QStringLiteral("refused The database cannot be written: the database user \"%1\" has no right "
                              "to write it (permission denied for ")
            .arg(m_role);
    // An id found by counting up has no name and reads "(user id 61100)"; a known user's login
    // name is put in quotes.
    const passwd* known = ::getpwuid(m_uid);
    const QString user = known ? QStringLiteral("\"%1\"").arg(QString::fromLocal8Bit(known->pw_name))
                               : QStringLiteral("(user id %1)").arg(m_uid);
    return QStringLiteral("refused The database cannot be written: the program's user %1 has no right to "
                          "write the file %2.")
        .arg(user, settings.file);
}
