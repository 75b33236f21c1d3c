#pragma once

#include <QString>

// Helpers that turn a value into a piece of SQL text, kept for code that builds such text. The
// system's own statements bind their values instead.

// Blank text becomes "Null" (and so does the argument); any other becomes its SqlSafeText form,
// written back into the argument, and the result is that form between apostrophes.
QString SqlLiteralOrNull(QString& text);
// The same rewrite; the result is the rewritten text itself, without apostrophes.
QString SqlTextOrNull(QString& text);
// Every apostrophe doubled, then every carriage return and line feed pair replaced by one blank.
QString EscapeQuotesAndBreaks(const QString& text);

class SqlValue;
// The bound counterpart of SqlLiteralOrNull: Null for blank text, else the text trimmed and lower-cased.
SqlValue TextOrNull(const QString& text);
