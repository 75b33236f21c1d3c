#pragma once

#include "database.h"

#include <QString>

// Prefix search with a bound LIKE pattern, the same on both dialects:
//   "name LIKE ?" + kLikeEscape, bound to likePrefixPattern(typed)
// finds the names that begin with the typed text. The text's own %, _ and escape character match
// only themselves, so what a user types never widens the search.
inline const QString kLikeEscape = QStringLiteral(" ESCAPE '!'");

QString likePrefixPattern(const QString& text);

// "column begins with text" as that LIKE, narrowed where the database's LIKE uses no index by a
// range its index seeks; what matches is the same. The bound values are appended to params.
QString likePrefixCondition(const Dialect& dialect, const QString& column, const QString& text,
                            SqlParams& params);
