#pragma once

#include "common/settings.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PostgreSQL server of the test's own, made in a temporary directory and reached only through its
// socket there: a test stops and starts it under a workstation without disturbing the server the
// other tests share. Removed with the object.
class PrivateServer
{
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // No file the server writes grows past this many bytes, as on a disk with no more room: the write that
    // would is cut short there, and the server says its disk is full. Set before make() or start().
    void limitFilesTo(qint64 bytes) { m_largestFile = bytes; }
    // Made and started; false with the reason in error() when it could not be.
    bool make();
    bool start();
    bool stop();

    // A superuser's connection to its database, with the schema given.
    ConnectionSettings settings(const QString& schema = {}) const;
    // What the server has written to its log so far.
    QString log() const;
    QString error() const { return m_error; }

private:
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_error;
    bool m_made = false;
    qint64 m_largestFile = 0;
};
