#pragma once

#include "common/database.h"
#include "common/databasenotice.h"

#include <QLoggingCategory>

#include <optional>
#include <source_location>
#include <type_traits>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

// Logs a refused statement with the function that asked for it. Never logs bound values.
void logDatabaseRefusal(const DbError& error, const std::source_location& where);

// Runs a store call for a window. A database refusal is logged for the developer and shown to
// the user as the short notice; the window carries on. A call returning nothing gives whether it
// ran through; a call returning a value gives it, or nothing when refused.
template <typename F>
auto guardedCall(F&& call, const std::source_location& where = std::source_location::current())
{
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>) {
        try {
            std::forward<F>(call)();
            return true;
        } catch (const DbError& e) {
            logDatabaseRefusal(e, where);
            showDatabaseRefusal(e);
            return false;
        }
    } else {
        try {
            return std::optional<R>(std::forward<F>(call)());
        } catch (const DbError& e) {
            logDatabaseRefusal(e, where);
            showDatabaseRefusal(e);
            return std::optional<R>();
        }
    }
}
