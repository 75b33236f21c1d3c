#pragma once

#include <QString>

#include <array>
#include <optional>

class Database;

// The six rights of one user on one window, in the permissions window's order: Add, Modify, View,
// Delete, Print, Rights On Check Out.
using WindowRights = std::array<bool, 6>;

struct StoredRights
{
    qint64 logPerId = 0;
    WindowRights rights{};
};

// The SQL over login_perm_hotel for the permissions window.
class PermissionStore
{
public:
    explicit PermissionStore(Database& db) : m_db(db) {}

    // The user's row for the key; a Null right reads as not set.
    std::optional<StoredRights> find(qint64 userId, const QString& key);
    bool exists(qint64 logPerId);
    // A new row with the next log_per_ID, which is returned.
    qint64 insert(qint64 userId, const QString& key, const WindowRights& rights);
    void update(qint64 logPerId, qint64 userId, const QString& key, const WindowRights& rights);
    void remove(qint64 logPerId);

    static const std::array<const char*, 6>& rightCaptions();

private:
    Database& m_db;
};
