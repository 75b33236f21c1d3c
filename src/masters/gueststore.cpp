/*
 * Reads the guest table Mast_guest and the firm table Company_guest, one query per call, and turns
 * the rows into keyed pick rows, text lists or captions. Nothing is held between calls; the caller
 * passes the database in. The cells of a pick row follow the column order of the dialog showing
 * them, so a query, its cells and that dialog's headings have to change together. The lists end
 * their ordering with the key, so rows that tie keep a fixed order. The look-ups of one record
 * give nullopt for an unknown key.
 */
#include "gueststore.h"

#include "common/likepattern.h"

namespace {

// An empty column still adds its separator: an empty title with "Ann" and "Lee" gives " Ann Lee".
// The names have to match columns of the caller's SELECT.
QString joined(const Row& row, std::initializer_list<const char*> columns)
{
    QStringList parts;
    for (const char* column : columns)
        parts << row.text(QString::fromLatin1(column));
    return parts.join(QLatin1Char(' '));
}

} // namespace

namespace GuestStore {

std::vector<PickRow> guests(Database& db, const QString& column, const QString& text)
{
    QString sql =
        QStringLiteral("SELECT GUEST_NUM, GUEST_CODE, G_TITLE, G_FNAME, G_LNAME, G_Street, "
                       "G_ADDRESS2, G_CITY, G_STATE, G_COUNTRY, G_PHONE1, G_PHONE2 FROM Mast_guest");
    // Stays empty when neither column matches; the query then has no placeholder and no WHERE.
    SqlParams params;
    // The column is one of two names, never the caller's text.
    for (const QString& name : {QStringLiteral("G_FNAME"), QStringLiteral("G_LNAME")}) {
        // Case and outer blanks are ignored, so " g_fname " narrows by G_FNAME. The two names
        // differ, so at most one WHERE is added.
        if (column.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            sql += QStringLiteral(" WHERE ") + likePrefixCondition(db.dialect(), name, text, params);
        }
    }
    // The order is by first name even when the last name is searched.
    sql += QStringLiteral(" ORDER BY G_FNAME, GUEST_NUM");
    std::vector<PickRow> rows;
    for (const Row& row : db.select(sql, params))
        rows.push_back(
            {row.integer(QStringLiteral("GUEST_NUM")),
             {row.text(QStringLiteral("GUEST_CODE")), joined(row, {"G_TITLE", "G_FNAME", "G_LNAME"}),
              joined(row, {"G_Street", "G_ADDRESS2", "G_CITY", "G_STATE"}),
              row.text(QStringLiteral("G_COUNTRY")), joined(row, {"G_PHONE1", "G_PHONE2"})}});
    return rows;
}

std::vector<PickRow> companies(Database& db)
{
    std::vector<PickRow> rows;
    for (const Row& row :
         db.select(QStringLiteral("SELECT CGuest_num, cGUEST_CODE, cg_FNAME, cG_LNAME, cG_Street, "
                                  "cG_CITY, cG_STATE FROM Company_guest ORDER BY CGuest_num")))
        rows.push_back({row.integer(QStringLiteral("CGuest_num")),
                        {row.text(QStringLiteral("cGUEST_CODE")), joined(row, {"cg_FNAME", "cG_LNAME"}),
                         joined(row, {"cG_Street", "cG_CITY", "cG_STATE"})}});
    return rows;
}

std::vector<PickRow> companiesByCode(Database& db)
{
    std::vector<PickRow> rows;
    for (const Row& row : db.select(QStringLiteral(
             "SELECT CGuest_num, cGUEST_CODE, cg_FNAME FROM Company_guest ORDER BY cGUEST_CODE, CGuest_num")))
        rows.push_back({row.integer(QStringLiteral("CGuest_num")),
                        {row.text(QStringLiteral("cGUEST_CODE")), row.text(QStringLiteral("cg_FNAME"))}});
    return rows;
}

std::optional<QStringList> guestParticulars(Database& db, qint64 guestNum)
{
    // Callers read the result by position, so this order is part of the contract: index 0 is
    // G_TITLE, index 7 G_COUNTRY.
    static const char* const columns[] = {"G_TITLE", "G_FNAME", "G_LNAME",   "G_Street", "G_CITY",
                                          "G_STATE", "G_ZIP",   "G_COUNTRY", "G_PHONE1", "G_PHONE2"};
    const auto row = db.first(QStringLiteral("SELECT G_TITLE, G_FNAME, G_LNAME, G_Street, G_CITY, G_STATE, "
                                             "G_ZIP, G_COUNTRY, G_PHONE1, G_PHONE2 FROM Mast_guest "
                                             "WHERE GUEST_NUM = ?"),
                              {guestNum});
    if (!row)
        return std::nullopt;
    QStringList values;
    for (const char* column : columns)
        values << row->text(QString::fromLatin1(column));
    return values;
}

std::optional<std::pair<QString, QString>> companyCaption(Database& db, qint64 companyId)
{
    const auto row = db.first(
        QStringLiteral("SELECT cGUEST_CODE, cg_FNAME, cG_LNAME FROM Company_guest WHERE CGuest_num = ?"),
        {companyId});
    if (!row)
        return std::nullopt;
    // Null is told apart from empty text: with the last name "Ltd", a Null first name gives "0
    // Ltd", an empty one " Ltd". It reads through row, so it may run only after the check above.
    auto zeroForNull = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        return row->isNull(name) ? QStringLiteral("0") : row->text(name);
    };
    return std::pair{zeroForNull("cGUEST_CODE"), zeroForNull("cg_FNAME") + u' ' + zeroForNull("cG_LNAME")};
}

std::vector<ListChoice> companyNamesByCode(Database& db)
{
    std::vector<ListChoice> firms;
    for (const Row& row : db.select(QStringLiteral("SELECT CGuest_num, CG_FNAME, CG_LNAME FROM Company_guest "
                                                   "ORDER BY CGUEST_CODE, CGuest_num")))
        firms.push_back({row.integer(QStringLiteral("CGuest_num")),
                         row.text(QStringLiteral("CG_FNAME")) + u' ' + row.text(QStringLiteral("CG_LNAME"))});
    return firms;
}

} // namespace GuestStore
