#pragma once

#include "printing/reporttable.h"

#include <QDate>
#include <QString>

#include <vector>

class Database;

struct StockMaterial
{
    qint64 id = 0;
    QString code;
};

// One material's day: the stock carried in, the receipts less returns, the consumption by live
// tickets and the stock carried out. Quantities as stored, whatever their unit; never rounded.
struct StockDay
{
    QDate day;
    double opening = 0;
    double received = 0;
    double consumed = 0;
    double closing = 0;
};

struct MaterialStock
{
    StockMaterial material;
    std::vector<StockDay> days;
};

// The stock of each material day by day from..to (both days counted), in the materials' order,
// read with three grouped statements whatever the number of materials and days.
std::vector<MaterialStock> StockStatus(Database& db, const std::vector<StockMaterial>& materials,
                                       const QDate& from, const QDate& to);

// Every raw material by code.
std::vector<StockMaterial> stockMaterials(Database& db);

// The two print tables: materials (sno, tempc_1, tempf_1) and their days (sno1, sno, tempC_1,
// tempD_1, tempf_1 opening, tempf_2 to tempf_4 to cents), linked by sno.
ReportTable stockMaterialTable(const std::vector<MaterialStock>& stock);
ReportTable stockDayTable(const std::vector<MaterialStock>& stock);
