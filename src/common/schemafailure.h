#pragma once

#include <QString>

class DbError;

// What the administrator reads when the database could not be prepared at start-up: what failed
// and what can be done about it.
QString schemaFailureMessage(const DbError& error);
