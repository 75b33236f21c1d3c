#include "programexit.h"

#include <QCoreApplication>

namespace {
std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void ProgramExit::now()
{
    if (handler()) {
        handler()();
        return;
    }
    // exit(), not quit(): quit() would ask every window to close and so ask the exit question again.
    QCoreApplication::exit(0);
}

void ProgramExit::setHandler(std::function<void()> h)
{
    handler() = std::move(h);
}
