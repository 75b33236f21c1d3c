#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>

class QSqlDatabase;

// The collation every text column of the SQLite database uses: letter case ignored by Unicode rules,
// as the server's citext does, so "josé" finds "JOSÉ". SQLite's own NOCASE folds ASCII letters only.
inline constexpr const char* kSqliteCaseFoldCollation = "CASEFOLD";

// Registers the collation, and a LIKE that folds letter case the same way, on an open SQLite
// connection; false when the driver gives no handle.
bool registerSqliteCaseFold(const QSqlDatabase& db);

// The collation's order of two UTF-8 texts: below zero, zero or above zero.
int compareCaseFoldedUtf8(QByteArrayView left, QByteArrayView right);

// The range of the collation that holds every text beginning with the prefix (letter case
// ignored): from the lower text on, and below the upper one unless that is empty (nothing lies
// above them all). Nothing when the prefix holds characters outside the basic plane.
std::optional<std::pair<QString, QString>> caseFoldPrefixRange(const QString& prefix);
