/*
 * Keeps the program's windows in one shared map; add and find both lower the name, so spellings
 * that differ only in case meet in one row.
 */
#include "windowcatalogue.h"

WindowCatalogue& WindowCatalogue::instance()
{
    static WindowCatalogue catalogue;
    return catalogue;
}

void WindowCatalogue::add(CataloguedWindow row)
{
    const QString key = row.name.toLower();
    m_rows[key] = std::move(row);
}

// The pointer leads into the map: adding other names leaves it valid, while adding the same name
// changes the row it shows.
const CataloguedWindow* WindowCatalogue::find(const QString& name) const
{
    const auto it = m_rows.find(name.toLower());
    return it == m_rows.end() ? nullptr : &it->second;
}

std::vector<const CataloguedWindow*> WindowCatalogue::rows() const
{
    std::vector<const CataloguedWindow*> all;
    for (const auto& [key, row] : m_rows)
        all.push_back(&row);
    return all;
}
