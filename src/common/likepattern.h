#pragma once

#include <QString>

// Prefix search with a bound LIKE pattern, the same on both dialects:
//   "name LIKE ?" + kLikeEscape, bound to likePrefixPattern(typed)
// finds the names that begin with the typed text. The text's own %, _ and escape character match
// only themselves, so what a user types never widens the search.
inline const QString kLikeEscape = QStringLiteral(" ESCAPE '!'");

QString likePrefixPattern(const QString& text);
