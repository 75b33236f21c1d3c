#pragma once

#include "wakeupstore.h"

#include <QDateTime>

#include <set>
#include <utility>
#include <vector>

class Database;

// The wake-up alarm of one workstation: at each check, the calls that fell due since the last
// check that could read them (at most ten minutes back), each once at each minute it rings. A call
// changed after it rang rings again at its new minute. What has rung is kept in memory only.
class WakeUpAlarm
{
public:
    // The calls to ring now; none for a user who may not open the wake-up window.
    std::vector<WakeUpCall> check(Database& db, const QDateTime& now);

    // Runs a check on the program's connection at the clock's time: each call due shows an
    // "Alarm" window and plays the sound of the setting alarm/soundFile when one is set.
    static void ringDueCalls();
    static WakeUpAlarm& workstation();

private:
    QDateTime m_lastCheck;
    std::set<std::pair<QDateTime, qint64>> m_rung; // the minute rung, then the stay
};

// The text of a call's alarm.
QString alarmText(const WakeUpCall& call);
