#pragma once

#include "charts/reportsfixture.h"

#include "registers/kotmiscdocuments.h"

#include <optional>

// One KOT or misc bill as the tests write it; lines are added apart.
struct ChargeDoc
{
    qint64 id = 0;
    qint64 outlet = 5;
    qint64 number = 1;
    QDate date = QDate(2025, 3, 10);
    std::optional<int> complimentary = 0;
    std::optional<int> separate = 0;
    QString mode = QStringLiteral("Cash Bills");
    const char* amount = "100";
    const char* discount = "0";
    const char* net = "100";
    qint64 stay = 0;
    qint64 billNo = 0;
    bool deleted = false;
};

// The status windows' tables with a room, a stay, items, users and two more misc outlets: 4 and
// one whose name holds an apostrophe.
class KotMiscTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addRoom(1, 0, false);
        m_stay = addStay({.room = 1,
                          .plannedIn = QDate(2025, 3, 9),
                          .plannedOut = QDate(2025, 3, 12),
                          .firstName = QStringLiteral("Ana")});
        db().exec(QStringLiteral(
            "INSERT INTO login (log_id, loginID, name, level) VALUES (7, 'asha', 'Asha', 'admin')"));
        for (const auto& [id, code, name] :
             {std::tuple{4, "OC", "Other Charges"}, std::tuple{8, "GL", "Guest's Laundry"}})
            db().exec(
                QStringLiteral("INSERT INTO ChannelMaster (Channelid, ChannelCode, ChannelName, KotMis) "
                               "VALUES (?, ?, ?, 0)"),
                {id, QString::fromLatin1(code), QString::fromLatin1(name)});
        for (const auto& [id, name] : {std::pair{1, "Tea"}, std::pair{2, "Soup"}})
            db().exec(QStringLiteral("INSERT INTO menu (food_ID, food_Code, food_Name) VALUES (?, ?, ?)"),
                      {id, QString::fromLatin1(name).toUpper(), QString::fromLatin1(name)});
        for (const auto& [id, name] : {std::pair{1, "Wash"}, std::pair{2, "Call"}})
            db().exec(
                QStringLiteral("INSERT INTO Misc_items (Misc_items_ID, Misc_items_Code, Misc_items_Name) "
                               "VALUES (?, ?, ?)"),
                {id, QString::fromLatin1(name).toUpper(), QString::fromLatin1(name)});
    }

    static SqlValue flag(const std::optional<int>& v) { return v ? SqlValue(*v) : SqlNull; }

    void addKot(const ChargeDoc& d)
    {
        addDocument("KOT", "KOT_id", "ChannelID", "Kot_No", "KOTBOOKno", "complementary_item", d,
                    QStringLiteral("B"), QTime(13, 5));
    }
    void addMisc(const ChargeDoc& d)
    {
        addDocument("Misc_exp", "Misc_exp_ID", "ChannelId", "Misc_exp_No", "miscbookno", "complement_item", d,
                    QStringLiteral("M"), QTime(9, 30));
    }

    void addDocument(const char* table, const char* key, const char* outlet, const char* number,
                     const char* book, const char* complimentary, const ChargeDoc& d,
                     const QString& bookPrefix, const QTime& time)
    {
        db().exec(QStringLiteral(
                      "INSERT INTO %1 (%2, %3, %4, %5, %6, Kdate, Ktime, Amount, Disc_amt, NetTotal, "
                      "mod_of_bill_desc, seperate_bill, reservation_ID, hotelbillno, activate_delete, id, "
                      "date_of_add) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7, ?)")
                      .arg(QString::fromLatin1(table), QString::fromLatin1(key), QString::fromLatin1(outlet),
                           QString::fromLatin1(number), QString::fromLatin1(book),
                           QString::fromLatin1(complimentary)),
                  {d.id, d.outlet, d.number, bookPrefix + QString::number(d.number), flag(d.complimentary),
                   d.date, time, money(d.amount), money(d.discount), money(d.net), d.mode, flag(d.separate),
                   d.stay > 0 ? SqlValue(d.stay) : SqlNull, d.billNo, d.deleted ? 1 : 0,
                   QDateTime(d.date, time.addSecs(60))});
    }

    void addKotLine(qint64 kot, qint64 food, double quantity, const char* amount, double rate = 0,
                    const char* tax = "0")
    {
        db().exec(QStringLiteral(
                      "INSERT INTO KOT_details (KOT_ID, sno, Food_Id, Quantity, Amount, tax_rate, tax_Amt) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {kot, ++m_line, food, quantity, money(amount), rate, money(tax)});
    }

    void addMiscLine(qint64 bill, qint64 item, const char* amount, const QString& description = QString())
    {
        db().exec(
            QStringLiteral("INSERT INTO Misc_exp_details (Misc_exp_ID, sno, Misc_items_Id, Quantity, Amount, "
                           "description) VALUES (?, ?, ?, 1, ?, ?)"),
            {bill, ++m_line, item, money(amount), description});
    }

    static Money money(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

    std::vector<StatusOutlet> allOutlets() { return KotMiscDocuments::outlets(db()); }

    qint64 m_stay = 0;
    int m_line = 0;
};
