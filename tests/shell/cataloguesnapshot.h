#pragma once

#include "shell/windowcatalogue.h"

// Puts the window catalogue back as it was when made, so that the fake windows a test catalogues
// (over real rows too) stay within that test.
class CatalogueSnapshot
{
public:
    CatalogueSnapshot() : m_saved(WindowCatalogue::instance()) {}
    ~CatalogueSnapshot() { WindowCatalogue::instance() = m_saved; }
    CatalogueSnapshot(const CatalogueSnapshot&) = delete;
    CatalogueSnapshot& operator=(const CatalogueSnapshot&) = delete;

private:
    WindowCatalogue m_saved;
};
