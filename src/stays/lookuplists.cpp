/*
 * Runs six queries through the caller's Database and returns the results by value, so the lists
 * are a copy of the tables at that moment. The plans keep four fields each; the other lists are
 * single name columns read through one helper, and the sorting is left to SQL.
 */
#include "lookuplists.h"

#include "common/database.h"

namespace {

QStringList column(Database& db, const QString& sql)
{
    QStringList values;
    // Takes the first selected column by position, whatever it is called.
    for (const Row& row : db.select(sql))
        values << row.text(row.columnName(0));
    return values;
}

} // namespace

LookupLists ReadLookupLists(Database& db)
{
    LookupLists lists;
    // MealPlan is filled by position, so these cells must stay in the order of its members.
    for (const Row& row :
         db.select(QStringLiteral("SELECT Planid, PlanCode, PlanName, PlanDesc FROM PlanMaster "
                                  "ORDER BY PlanCode")))
        lists.plans << MealPlan{row.integer(QStringLiteral("Planid")), row.text(QStringLiteral("PlanCode")),
                                row.text(QStringLiteral("PlanName")), row.text(QStringLiteral("PlanDesc"))};
    lists.cities = column(db, QStringLiteral("SELECT CityName FROM mastercity ORDER BY CityName"));
    lists.countries =
        column(db, QStringLiteral("SELECT CountryName FROM masterCountry ORDER BY CountryName"));
    lists.nationalities =
        column(db, QStringLiteral("SELECT nationality FROM Masternationality ORDER BY nationality"));
    lists.states = column(db, QStringLiteral("SELECT StateName FROM MasterState ORDER BY StateName"));
    lists.titles = column(db, QStringLiteral("SELECT TitleName FROM MasterTitle ORDER BY TitleName"));
    return lists;
}
