#pragma once

#include <QString>

// What a statement a save sends is, for the benchmarks that split a save's time by statement.
enum class StatementPart
{
    Draw,   // a read under the save's locks: keys, numbers, the checks read with them; a lock or savepoint
    Move,   // a back-dated number's place, and the moves of the numbers above it
    Write,  // an insert, update or delete of the save's own rows
    Commit, // the commit, the server's flush to disk included
};

inline StatementPart PartOf(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    const auto starts = [&text](const char* word) {
        return text.startsWith(QLatin1StringView(word), Qt::CaseInsensitive);
    };
    if (starts("COMMIT"))
        return StatementPart::Commit;
    // The place is the lowest number of the later days; the moves rewrite numbers from their shadow.
    if (sql.contains(QLatin1StringView("MIN(VoucherNo_num")) ||
        sql.contains(QLatin1StringView("VoucherNo_num + ?")) ||
        sql.contains(QLatin1StringView("GLEDGER WHERE vcsno IN (SELECT")) ||
        sql.contains(QLatin1StringView("VoucherNo_moves = 2")))
        return StatementPart::Move;
    if (starts("INSERT") || starts("UPDATE") || starts("DELETE"))
        return StatementPart::Write;
    return StatementPart::Draw;
}
