#pragma once

#include "deskprogram.h"

#include "common/settings.h"

#include <memory>

#include <sys/types.h>

// The program's user who may only read the database a test filled, at a desk of its own: on SQLite the
// file becomes the reader's, mode 0444, in a folder of the reader's; on the server a role that may only
// select from the schema's tables. Where the tests run as root, whom the permission bits do not stop,
// the reader is a user and group of the test's own that the system does not know.
class ReaderDesk
{
public:
    ReaderDesk();

    // The desk of the reader on the database the settings name. On SQLite the test's own connection is
    // closed first (the last connection to close folds the log into the file).
    std::unique_ptr<DeskProgram> open(const ConnectionSettings& settings, DeskProgram::Options options);
    // The role goes again, while the test's connection is open (its tear-down, before the schema's).
    void dropRole();
    // What a save is refused with: on the server the database user and the right up to the server's own
    // words ("(permission denied for ..."), on SQLite the file and the right in full.
    QString refusal(const ConnectionSettings& settings) const;

private:
    uid_t m_uid;
    gid_t m_gid;
    QString m_role;
};
