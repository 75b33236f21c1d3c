/*
 * Collects plain function pointers and calls them in the order they were registered.
 */
#include "handover.h"

#include <vector>

namespace {

std::vector<void (*)()>& clearers()
{
    // Built on first use, so registrations running during static initialisation find it ready.
    static std::vector<void (*)()> all;
    return all;
}

} // namespace

bool HandOver::onClear(void (*clear)())
{
    clearers().push_back(clear);
    return true;
}

void HandOver::clearAll()
{
    for (void (*clear)() : clearers())
        clear();
}
