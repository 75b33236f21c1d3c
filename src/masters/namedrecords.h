#pragma once

#include <QString>

#include <optional>
#include <vector>

class Database;
class KeyDraw;

// The rooms, guests and outlets a document names, looked for again inside its save, once the save
// holds its locks: a record deleted at another desk, or emptied by the data wipe, since the window
// was filled refuses the save. A record found stays until the save ends: on the server its row is
// kept from a delete, and on SQLite the save's write lock holds every other writer off.
class NamedRecords
{
public:
    // A key not above 0 names nothing. `shown` is the record as the window shows it (a room's
    // number, a guest's or an outlet's name); the refusal names it where it is given.
    NamedRecords& room(qint64 id, const QString& shown = {});
    NamedRecords& guest(qint64 id, const QString& shown = {});
    NamedRecords& outlet(qint64 id, const QString& shown = {});

    // The look-ups go with a draw's other reads, run under its locks; missing() tells once it ran.
    void addTo(const Database& db, KeyDraw& draw);
    std::optional<QString> missing(const KeyDraw& draw) const;
    // For a save that draws nothing: looked up at once, under the locks it holds.
    std::optional<QString> missing(Database& db);

private:
    enum class Kind
    {
        Room,
        Guest,
        Outlet,
    };
    struct Named
    {
        Kind kind;
        qint64 id = 0;
        QString shown;
        int at = -1;
    };
    NamedRecords& add(Kind kind, qint64 id, const QString& shown);

    std::vector<Named> m_named;
};
