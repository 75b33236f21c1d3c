#pragma once

#include "common/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

// One line of the wake-up list: a live in-house stay and its first wake-up row, if any.
struct WakeUpLine
{
    QString room;
    QString guest;
    QDate date; // wakeupdate, shown hidden
    QTime time; // invalid while the stay has no time
    qint64 wakeupId = 0;
    bool removed = false;
    qint64 stayId = 0;
    QTime readTime; // as read, so that a save writes only what the clerk changed

    // The clerk set another time, or cancelled a call that was there.
    bool changed() const;
};

// What a save did: refused with the reason (nothing written), else saved, with a word on each
// line saved for a guest found in another room.
struct WakeUpSaveResult
{
    QString refusal;
    QStringList moved;
};

// A wake-up call as the alarm shows it.
struct WakeUpCall
{
    qint64 stayId = 0;
    QString room;
    QString guest;
    QTime time;
};

// The wake-up calls of the stays in house (checked in, not checked out, not deleted).
class WakeUpStore
{
public:
    explicit WakeUpStore(Database& db) : m_db(db) {}

    // Every live in-house stay of any kind by room number then id, with its lowest wake-up row.
    std::vector<WakeUpLine> inHouse();
    // One transaction, for the changed lines only: a removed line's call is cancelled, a line with a
    // time sets its stay's one call (inactive). Each acts on the guest's present segment, where the
    // guest was moved since the list was read. Refused, with nothing written, for a guest who has left
    // since, and for a call another desk set, changed or cancelled since.
    WakeUpSaveResult save(const std::vector<WakeUpLine>& lines);
    // The calls of stays in house whose hour and minute is one of `minutes`.
    std::vector<WakeUpCall> callsAt(const std::vector<QTime>& minutes);
    // A guest moved on to a new segment keeps the calls of the one left, as its to-do lines are kept:
    // the rows copied, in their order, under the new segment.
    void carry(qint64 fromStay, qint64 toStay);

private:
    Database& m_db;
};
