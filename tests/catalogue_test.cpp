/*
 * Checks that the window names used across the program agree with the window catalogue, and that
 * the permissions list keeps its size and order. The program areas are registered once for the
 * suite, and both tests read the tables this fills. Names from the menu, toolbar, code tables and
 * rights are looked up one by one, and the misses are gathered with the place that used them.
 */
#include "codes/codetables.h"
#include "programareas.h"
#include "shell/maintoolbar.h"
#include "shell/menurights.h"
#include "shell/menutree.h"
#include "shell/rightscatalogue.h"
#include "shell/windowcatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ProgramCatalogue : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerProgramAreas(); }

    // Names that no catalogue row answers, each after the place that names it.
    void expectCatalogued(const QString& place, const QStringList& names)
    {
        for (const QString& name : names)
            if (!WindowCatalogue::instance().find(name))
                m_unknown << place + QStringLiteral(": ") + name;
    }

    // Misses are collected and checked once at the end, so a single run reports them all.
    QStringList m_unknown;
};

} // namespace

TEST_F(ProgramCatalogue, EveryWindowTheMenuToolbarCodeTablesAndRightsNameIsCatalogued)
{
    // Menu items that run a main-window hook or nothing name no window.
    for (const MenuItemRow& row : menuTree())
        expectCatalogued(QString::fromLatin1(row.name), row.command.windows());
    expectCatalogued(QStringLiteral("toolbar"), MainToolbar::windowNames());
    for (const CodeTableDescriptor& d : codeTables())
        expectCatalogued(d.window, {d.window, d.searchWindow});
    for (const MenuRights::RightsItem& item : MenuRights::rightsItems())
        expectCatalogued(QString::fromLatin1(item.name), {item.key});
    EXPECT_TRUE(m_unknown.isEmpty()) << m_unknown.join(u'\n').toStdString();
}

TEST_F(ProgramCatalogue, PermissionsListHasItsHundredAndThreeLinesOverNinetyFiveKeys)
{
    const std::vector<RightsCatalogueLine> lines = rightsCatalogue();
    std::set<QString> keys;
    for (const RightsCatalogueLine& line : lines) {
        EXPECT_FALSE(line.label.isEmpty()) << line.key.toStdString();
        // Lower case makes two spellings of a key count once; 103 lines over 95 keys means 8 lines
        // repeat a key.
        keys.insert(line.key.toLower());
    }
    EXPECT_EQ(lines.size(), 103u);
    EXPECT_EQ(keys.size(), 95u);
    EXPECT_EQ(lines.front().label, QStringLiteral("Company Details"));
    // Fixed positions pin the order, so a line inserted earlier in the list fails here.
    EXPECT_EQ(lines[90].label, QStringLiteral("Walk In by Selection"));
    EXPECT_EQ(lines[90].key, QStringLiteral("frm_vuk_walkin"));
    EXPECT_EQ(lines[98].label, QStringLiteral("Waiting"));
    EXPECT_EQ(lines[101].label, QStringLiteral("Change Room"));
    EXPECT_EQ(lines.back().label, QStringLiteral("Telephone Data Import"));
}
