#pragma once

#include "common/database.h"
#include "common/databasenotice.h"

#include <QLoggingCategory>
#include <QString>

#include <optional>
#include <source_location>
#include <type_traits>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

// Logs a refused statement with the function that asked for it. Never logs bound values.
void logDatabaseRefusal(const DbError& error, const std::source_location& where);
// Logs (and shows, when asked) a computation that an amount past the money range stopped.
void showAmountRefusal(const std::source_location& where, bool show);

namespace guarded {

enum class Show
{
    Notice,
    Nothing,
    UnlessUnreachable, // a server out of reach is only logged
};

template <typename F> auto run(F&& call, const QString& lead, Show show, const std::source_location& where)
{
    using R = std::invoke_result_t<F>;
    const auto refused = [&](const DbError& e) {
        logDatabaseRefusal(e, where);
        if (show == Show::Notice ||
            (show == Show::UnlessUnreachable && e.cause() != DbError::Cause::ConnectionLost))
            showDatabaseRefusal(e, lead);
    };
    if constexpr (std::is_void_v<R>) {
        try {
            std::forward<F>(call)();
            return true;
        } catch (const DbError& e) {
            refused(e);
            return false;
        } catch (const MoneyRangeError&) {
            showAmountRefusal(where, show != Show::Nothing);
            return false;
        }
    } else {
        try {
            return std::optional<R>(std::forward<F>(call)());
        } catch (const DbError& e) {
            refused(e);
            return std::optional<R>();
        } catch (const MoneyRangeError&) {
            showAmountRefusal(where, show != Show::Nothing);
            return std::optional<R>();
        }
    }
}

} // namespace guarded

// Runs a store call for a window. A database refusal (or an amount past the money range) is logged for the
// developer and shown to the user as the short notice; the window carries on. A call returning nothing gives
// whether it ran through; a call returning a value gives it, or nothing when refused.
template <typename F>
auto guardedCall(F&& call, const std::source_location& where = std::source_location::current())
{
    return guarded::run(std::forward<F>(call), QString(), guarded::Show::Notice, where);
}

// The same, with the window's own first sentence of the notice ("The password could not be changed.").
template <typename F>
auto guardedCall(const QString& notice, F&& call,
                 const std::source_location& where = std::source_location::current())
{
    return guarded::run(std::forward<F>(call), notice, guarded::Show::Notice, where);
}

// For a check a timer runs on its own: a server out of reach is only logged, and the check runs again at
// its next turn; any other refusal is shown as guardedCall shows it.
template <typename F>
auto backgroundCall(F&& call, const std::source_location& where = std::source_location::current())
{
    return guarded::run(std::forward<F>(call), QString(), guarded::Show::UnlessUnreachable, where);
}

// For work that must not raise a box (a box there would start it again): a refusal is only logged.
template <typename F>
auto quietGuardedCall(F&& call, const std::source_location& where = std::source_location::current())
{
    return guarded::run(std::forward<F>(call), QString(), guarded::Show::Nothing, where);
}
