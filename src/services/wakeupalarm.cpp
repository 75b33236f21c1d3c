#include "wakeupalarm.h"

#include "alarmwindow.h"
#include "mediafile.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/handover.h"
#include "common/session.h"
#include "common/settings.h"
#include "shell/rights.h"

#include <QLocale>

namespace {

// What a workstation has rung is emptied with the module-level values (tests empty them all).
const bool kAlarmClears = HandOver::onClear([] { WakeUpAlarm::workstation() = WakeUpAlarm(); });

} // namespace

std::vector<WakeUpCall> WakeUpAlarm::check(Database& db, const QDateTime& now)
{
    const QDateTime thisMinute(now.date(), QTime(now.time().hour(), now.time().minute()));
    QDateTime from = thisMinute;
    if (m_lastCheck.isValid() && m_lastCheck < thisMinute)
        from = std::max(m_lastCheck.addSecs(60), thisMinute.addSecs(-10 * 60));
    else if (m_lastCheck.isValid() && m_lastCheck >= thisMinute)
        return {}; // this minute has been checked
    if (!CurrentUser::mayOpen(QStringLiteral("frm_wakeUp"))) {
        m_lastCheck = thisMinute;
        return {};
    }

    std::vector<QDateTime> minutes;
    for (QDateTime m = from; m <= thisMinute; m = m.addSecs(60))
        minutes.push_back(m);
    std::vector<QTime> times;
    for (const QDateTime& m : minutes)
        times.push_back(m.time());

    const std::vector<WakeUpCall> due = WakeUpStore(db).callsAt(times);
    // Only a check that read the calls counts: the minutes of one the database refused are looked
    // at again by the next.
    m_lastCheck = thisMinute;
    // No check looks before this span again.
    m_rung.erase(m_rung.begin(), m_rung.lower_bound({from, 0}));
    std::vector<WakeUpCall> ringing;
    for (const WakeUpCall& call : due) {
        // The minute the call fell in: a span may run past midnight.
        QDateTime rung = thisMinute;
        for (const QDateTime& m : minutes)
            if (m.time().hour() == call.time.hour() && m.time().minute() == call.time.minute())
                rung = m;
        if (m_rung.insert({rung, call.stayId}).second)
            ringing.push_back(call);
    }
    return ringing;
}

WakeUpAlarm& WakeUpAlarm::workstation()
{
    static WakeUpAlarm alarm;
    return alarm;
}

void WakeUpAlarm::ringDueCalls()
{
    if (gLoginId <= 0 && gUserLevel.isEmpty())
        return; // nobody logged in
    // A box here would come back every minute while the server is away: the check only logs that.
    backgroundCall([] {
        const auto calls = workstation().check(gConnection(), Clock::now());
        if (calls.empty())
            return;
        for (const WakeUpCall& call : calls) {
            auto* window = new AlarmWindow(alarmText(call));
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        const QString sound =
            AppSettings::value(QStringLiteral("alarm/soundFile"), "FO_ALARM_SOUND").toString();
        if (!sound.isEmpty()) {
            OpenMediaFile(sound);
            PlayMediaFile();
        }
    });
}

QString alarmText(const WakeUpCall& call)
{
    return QStringLiteral("Wake up call: Room No. %1, %2 at %3")
        .arg(call.room, call.guest, QLocale::c().toString(call.time, QStringLiteral("hh:mm AP")));
}
