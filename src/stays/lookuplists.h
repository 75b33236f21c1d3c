#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

struct MealPlan
{
    qint64 id = 0;
    QString code;
    QString name;
    QString description;
};

// The lists the stay windows offer beside their boxes; no window writes them.
struct LookupLists
{
    QList<MealPlan> plans; // by code
    QStringList cities;
    QStringList countries;
    QStringList nationalities;
    QStringList states;
    QStringList titles;
};

LookupLists ReadLookupLists(Database& db);
