#pragma once

#include "common/database.h"
#include "common/money.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct GuestChoice
{
    qint64 guestNum = 0;
    QString name;
};

struct GuestProfile
{
    QString name;
    QString street;
    QString city;
    QString state;
    QString zip;
    QString phone;
    QString company;
};

// One checked-in stay segment of a guest.
struct GuestVisit
{
    qint64 stayId = 0;
    QDateTime checkIn;
    QDateTime checkOut; // invalid while in house
    double males = 0;
    double females = 0;
    double children = 0;
    Money rate;
    double serviceCharge = 0;
    double discount = 0;
    QString nationality;
    QString room;
    qint64 billNo = 0;
    QString foodPlan; // the free allowances, one line each

    double persons() const { return males + females + children; }
};

// One free allowance: the outlet's name and the amount.
struct Allowance
{
    qint64 stayId = 0;
    QString outlet;
    Money amount;
};

// The food plan text of a stay: per allowance a line break, the outlet, ten blanks, the amount.
QString foodPlanText(const std::vector<Allowance>& allowances);
// The visits per year: a row for each change of the check-in year, every segment one visit.
std::vector<std::pair<int, int>> visitsByYear(const std::vector<GuestVisit>& visits);

// The stay history of guests with a profile.
class GuestHistoryStore
{
public:
    explicit GuestHistoryStore(Database& db) : m_db(db) {}

    // Guests with a profile and at least one stay row of any kind, by first name.
    std::vector<GuestChoice> guests();
    std::optional<GuestProfile> profile(qint64 guestNum);
    // Live checked-in segments but the waiting list's, by check-in then id, with their allowances.
    std::vector<GuestVisit> visits(qint64 guestNum);

private:
    Database& m_db;
};
