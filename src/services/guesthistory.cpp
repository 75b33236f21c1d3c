/*
 * Reads the stay history of guests and shapes it for display. guests() gives the choices, and
 * profile() and visits() load one guest by number. visits() joins the free allowances to their
 * stays through foodPlanText(), and visitsByYear() counts its result by year, relying on the
 * check-in order that visits() sorts by.
 */
#include "guesthistory.h"

#include "stays/staykind.h"

#include <map>

// The break comes before each allowance, so a text with any allowance opens with an empty line; no
// allowances give an empty text.
QString foodPlanText(const std::vector<Allowance>& allowances)
{
    QString text;
    for (const Allowance& a : allowances)
        text += QStringLiteral("\r\n") + a.outlet + QString(10, u' ') + a.amount.toString00();
    return text;
}

// Compares each visit only with the last year row, so the input must be sorted by check-in.
// Check-ins in 2021, 2021 and 2023 give (2021, 2) and (2023, 1); in the order 2021, 2023, 2021
// they would give three rows. Years without a visit get no row.
std::vector<std::pair<int, int>> visitsByYear(const std::vector<GuestVisit>& visits)
{
    std::vector<std::pair<int, int>> years;
    for (const GuestVisit& v : visits) {
        const int year = v.checkIn.date().year();
        if (years.empty() || years.back().first != year)
            years.emplace_back(year, 0);
        ++years.back().second;
    }
    return years;
}

// The inner join drops guests who have no stay row, and DISTINCT folds the repeats it creates: a
// guest with five stays still appears once.
std::vector<GuestChoice> GuestHistoryStore::guests()
{
    std::vector<GuestChoice> result;
    const auto rows =
        m_db.select(QStringLiteral("SELECT DISTINCT m.GUEST_NUM, m.G_FNAME, m.G_LNAME FROM Mast_guest m "
                                   "INNER JOIN RESERVATION_CHECKIN_WALKIN r ON r.GUEST_NUM = m.GUEST_NUM "
                                   "ORDER BY m.G_FNAME, m.G_LNAME, m.GUEST_NUM"));
    for (const Row& row : rows)
        result.push_back({row.integer(QStringLiteral("GUEST_NUM")), row.text(QStringLiteral("G_FNAME")) +
                                                                        QStringLiteral(" ") +
                                                                        row.text(QStringLiteral("G_LNAME"))});
    return result;
}

// An unknown number gives nullopt, not an empty profile.
std::optional<GuestProfile> GuestHistoryStore::profile(qint64 guestNum)
{
    const auto row = m_db.first(QStringLiteral("SELECT * FROM Mast_guest WHERE GUEST_NUM = ?"), {guestNum});
    if (!row)
        return std::nullopt;
    return GuestProfile{row->text(QStringLiteral("G_FNAME")) + QStringLiteral(" ") +
                            row->text(QStringLiteral("G_LNAME")),
                        row->text(QStringLiteral("G_Street")),
                        row->text(QStringLiteral("G_CITY")),
                        row->text(QStringLiteral("G_STATE")),
                        row->text(QStringLiteral("G_ZIP")),
                        row->text(QStringLiteral("G_PHONE1")),
                        row->text(QStringLiteral("G_COMPANY"))};
}

// Loads the stays with one query and their allowances with a second, then matches them in memory,
// so the number of queries does not grow with the number of stays. The left join keeps a stay
// whose room has no match, with an empty room text.
std::vector<GuestVisit> GuestHistoryStore::visits(qint64 guestNum)
{
    const QString waiting = stayTag(StayKind::Waiting);
    std::vector<GuestVisit> visits;
    const auto rows =
        m_db.select(QStringLiteral("SELECT r.*, n.room_number_number FROM RESERVATION_CHECKIN_WALKIN r "
                                   "LEFT JOIN room_number n ON n.room_number_ID = r.room_number_ID "
                                   "WHERE r.activate_delete = 0 AND r.tag_reserv_chkin_walkin <> ? "
                                   "AND r.reservation_realCHECKIN IS NOT NULL AND r.GUEST_NUM = ? "
                                   "ORDER BY r.reservation_realCHECKIN, r.reservation_ID"),
                    {waiting, guestNum});
    // Maps a stay's id to its index in visits. An index stays right while the vector grows; a
    // pointer or reference to an element would not.
    std::map<qint64, size_t> byStay;
    for (const Row& row : rows) {
        GuestVisit v;
        v.stayId = row.integer(QStringLiteral("reservation_ID"));
        v.checkIn = row.dateTime(QStringLiteral("reservation_realCHECKIN"));
        v.checkOut = row.dateTime(QStringLiteral("reservation_realCHECKOUT"));
        v.males = row.real(QStringLiteral("reservation_ADULTS"));
        // The column reservation_NIGHTS supplies the females here, and persons() adds it to the
        // head count.
        v.females = row.real(QStringLiteral("reservation_NIGHTS"));
        v.children = row.real(QStringLiteral("reservation_CHILDS"));
        v.rate = row.money(QStringLiteral("reservation_rateROOM"));
        v.serviceCharge = row.real(QStringLiteral("act_service_charges"));
        v.discount = row.real(QStringLiteral("Discount"));
        v.nationality = row.text(QStringLiteral("reservation_nationality"));
        v.room = row.text(QStringLiteral("room_number_number"));
        v.billNo = row.integer(QStringLiteral("hotelbillno"));
        // Taken before push_back, so the current size is the index the new visit is about to get.
        byStay[v.stayId] = visits.size();
        visits.push_back(v);
    }
    // Every allowance of the guest's stays at once, by outlet name.
    const auto allowances = m_db.select(
        QStringLiteral("SELECT f.reservation_ID, f.FreeAmt, c.ChannelName FROM ReservationFreeLimit f "
                       "INNER JOIN ChannelMaster c ON f.ChannelId = c.Channelid "
                       "INNER JOIN RESERVATION_CHECKIN_WALKIN r ON r.reservation_ID = f.reservation_ID "
                       "WHERE r.GUEST_NUM = ? ORDER BY c.ChannelName, f.Reser_free_Food_limitID"),
        {guestNum});
    // Rows arrive sorted by outlet over all stays; appending them per stay keeps the outlet order
    // within each one.
    std::map<qint64, std::vector<Allowance>> perStay;
    for (const Row& row : allowances) {
        const qint64 stay = row.integer(QStringLiteral("reservation_ID"));
        perStay[stay].push_back(
            {stay, row.text(QStringLiteral("ChannelName")), row.money(QStringLiteral("FreeAmt"))});
    }
    // The allowance query does not filter out waiting, deleted or not yet checked-in stays as the
    // first query does, so an id may be missing from byStay and is then skipped. A stay without
    // allowances keeps an empty food plan.
    for (const auto& [stay, list] : perStay)
        if (const auto found = byStay.find(stay); found != byStay.end())
            visits[found->second].foodPlan = foodPlanText(list);
    return visits;
}
