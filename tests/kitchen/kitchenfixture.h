/*
 * Seeds a database with outlets, menu items and one recipe, then offers builders that lead from a
 * line to a ticket to a save. A test makes lines with line(), passes them to ticket(), which sums
 * them through total(), and hands the result to save(). Login globals and the clock are fixed in
 * SetUp, so results do not depend on the day of the run.
 */
#pragma once

#include "kitchen/kitchen.h"
#include "kitchen/kotstore.h"

#include "codes/codes.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "shell/shellschema.h"
#include "support/dbtest.h"

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it must stay in the global namespace
// beside QString; failed comparisons then show readable text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline Money money(const char* text)
{
    return Money::fromString(QString::fromLatin1(text));
}

// The kitchen on a fresh database: two outlets, a few menu items, a recipe, a guest in house.
class KitchenTest : public DbTest
{
protected:
    static constexpr qint64 kRestaurant = 8;
    static constexpr qint64 kRoomService = 5;

    void registerTables() override
    {
        registerCodesSchema();
        registerGuestsSchema();
        registerMastersSchema();
        registerKitchenSchema();
        registerShellSchema();
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so the seeding
        // has to be stopped here too.
        if (IsSkipped() || HasFatalFailure())
            return;
        gLoginId = 3;
        gLoginName = QStringLiteral("desk");
        Clock::freeze(QDateTime(QDate(2025, 3, 15), QTime(12, 0, 0)));
        // Room Service (5) is seeded; the restaurant is the hotel's own.
        db().exec(QStringLiteral("INSERT INTO ChannelMaster (Channelid, ChannelCode, ChannelName, KotMis) "
                                 "VALUES (?, 'RES', 'Restaurant', 1)"),
                  {kRestaurant});
        addFood(1, "TEA", "Tea", kRestaurant);
        addFood(2, "SOUP", "Soup", kRestaurant);
        addFood(3, "CLUB", "Club sandwich", kRoomService);
        db().exec(QStringLiteral("INSERT INTO Receipe_BOM (receipe_id, Food_Id) VALUES (1, 1)"));
        // Serial 2 goes in before serial 1, so insertion order and serialrecord order differ. Only
        // food 1 has a recipe.
        db().exec(
            QStringLiteral("INSERT INTO Receipe_BOM_detail (receipe_id, Raw_material_ID, quantity, "
                           "sub_amount, serialrecord) VALUES (1, 71, 0.2, 1.5, 2), (1, 70, 0.01, 0, 1)"));
    }

    void addFood(qint64 id, const char* code, const char* name, qint64 outlet)
    {
        db().exec(
            QStringLiteral("INSERT INTO menu (food_ID, food_CODE, food_NAME, channelid) VALUES (?, ?, ?, ?)"),
            {id, QString::fromLatin1(code), QString::fromLatin1(name), outlet});
    }

    static KotLine line(qint64 food, const char* price, double quantity, const char* service = "0",
                        const char* vat = "0")
    {
        KotLine l;
        l.foodId = food;
        l.price = money(price);
        l.quantity = quantity;
        l.service = money(service);
        // Service is part of the amount, VAT is not: price 50, quantity 2, service 5 and VAT 3
        // give amount 105.
        l.amount = l.price.times(quantity) + l.service;
        l.vat = money(vat);
        return l;
    }

    // A cash ticket of the restaurant, its totals taken from its lines.
    static KotTicket ticket(std::vector<KotLine> lines, KotMode mode = KotMode::CashBills)
    {
        KotTicket t;
        t.outletId = kRestaurant;
        t.date = QDate(2025, 3, 15);
        t.time = QTime(12, 30, 0);
        t.mode = mode;
        t.lines = std::move(lines);
        total(t);
        return t;
    }

    // Run this again after changing lines, a removed flag or discountPercent, since ticket() has
    // already summed once.
    static void total(KotTicket& t)
    {
        t.amount = t.service = t.vat = Money();
        for (const KotLine& l : t.lines) {
            if (l.removed)
                continue;
            t.amount += l.amount;
            t.service += l.service;
            t.vat += l.vat;
        }
        t.discount = t.amount.times(t.discountPercent / 100).roundedTo2();
        // Service is not added here because amount holds it: 105 with VAT 3 and no discount nets
        // 108.
        t.net = t.amount - t.discount + t.vat;
    }

    KotSaveContext context(KotSaveRules rules = {})
    {
        // The posting setup is read afresh per call, so edits a test makes beforehand count. The
        // date is one day after the ticket's.
        return {rules, LoadPostingSetup(db(), QStringLiteral("1")), QDate(2025, 3, 16)};
    }

    KotSaveResult save(const KotTicket& t, KotSaveRules rules = {})
    {
        return KotStore::save(db(), t, context(rules));
    }

    int count(const QString& sql, const SqlParams& params = {}) { return db().scalar(sql, params).toInt(); }
};
