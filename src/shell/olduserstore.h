#pragma once

#include <QString>

#include <optional>
#include <vector>

class Database;

// One user of the older user list (table password); the password hash never leaves the store.
struct OldUser
{
    qint64 id = 0;
    QString username;
    QString privilege;
};

// The SQL over the older user list.
class OldUserStore
{
public:
    explicit OldUserStore(Database& db) : m_db(db) {}

    // Does the user of that id hold the privilege "Full", in any letter case?
    bool hasFullPrivilege(qint64 id);
    std::vector<OldUser> list();
    std::optional<OldUser> byId(qint64 id);
    // A new user with the next id; the password is stored as its hash. Returns the id.
    qint64 insert(const QString& username, const QString& password, const QString& privilege);
    // The password stays as stored.
    void update(qint64 id, const QString& username, const QString& privilege);
    void remove(qint64 id);

private:
    Database& m_db;
};
