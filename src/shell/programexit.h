#pragma once

#include <functional>

// Ends the program (Exit, a login abandoned after Log Out). Tests put a recorder in its place.
class ProgramExit
{
public:
    static void now();
    // nullptr restores the real ending.
    static void setHandler(std::function<void()> handler);
};
