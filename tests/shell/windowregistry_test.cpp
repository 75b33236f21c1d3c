/*
 * Checks that the window registry opens catalogued windows by name in each open mode and passes
 * the caller's arguments to the function that makes the window. Both tests add their own entries
 * to the shared catalogue and open them through the shared registry. The first gives the registry
 * an MDI area and counts its sub-windows, while modal windows are read from the scripted UI; the
 * second sets no area and owns the windows it gets back.
 */
#include "cataloguesnapshot.h"

#include "shell/windowregistry.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

TEST(WindowRegistry, OpensCataloguedWindowsByNameInEachMode)
{
    // Declared first, so it is destroyed last, after the UI and the area.
    CatalogueSnapshot keep;
    ScriptedUi ui;
    QMdiArea area;
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    WindowRegistry& reg = WindowRegistry::instance();
    reg.setMdiArea(&area);
    int made = 0;
    catalogue.add({.name = QStringLiteral("frm_single"),
                   .caption = QStringLiteral("Single"),
                   .mode = WindowOpenMode::MdiChild,
                   .create = [&](const WindowArgs&) {
                       // The counter is a local held by reference, so this entry must not be
                       // opened once the test has ended.
                       ++made;
                       return new QWidget;
                   }});
    catalogue.add({.name = QStringLiteral("frm_many"),
                   .mode = WindowOpenMode::MdiChildNewInstance,
                   .create = [](const WindowArgs&) { return new QWidget; }});
    catalogue.add({.name = QStringLiteral("frm_modal"),
                   .mode = WindowOpenMode::Modal,
                   .create = [](const WindowArgs&) { return new QDialog; }});
    // The entry has no create function, which is what makes it catalogued but not built.
    catalogue.add({.name = QStringLiteral("frm_not_built_yet"), .mode = WindowOpenMode::MdiChild});

    QWidget* first = reg.open(QStringLiteral("frm_single"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("frm_single"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Single"));
    // The name is matched without regard to case, and MdiChild mode gives back the window that is
    // already open.
    EXPECT_EQ(reg.open(QStringLiteral("FRM_SINGLE")), first); // brought forward, not made again
    EXPECT_EQ(made, 1);

    reg.open(QStringLiteral("frm_many"));
    reg.open(QStringLiteral("frm_many"));
    // One sub-window for frm_single and one for each of the two frm_many opens: 1 + 2 = 3.
    EXPECT_EQ(area.subWindowList().size(), 3);

    // A modal open returns null even when the dialog was shown, so the scripted UI's list is the
    // evidence that it ran.
    EXPECT_EQ(reg.open(QStringLiteral("frm_modal")), nullptr);
    ASSERT_EQ(ui.modalsShown().size(), 1u);
    EXPECT_EQ(ui.modalsShown().front(), QStringLiteral("frm_modal"));

    // Catalogued but not built, and not catalogued at all: nothing opens.
    EXPECT_EQ(reg.open(QStringLiteral("frm_not_built_yet")), nullptr);
    EXPECT_EQ(reg.open(QStringLiteral("frm_unknown")), nullptr);
    EXPECT_EQ(area.subWindowList().size(), 3);

    // A plain window asked for modally is hosted in a dialog of its name.
    EXPECT_EQ(reg.open(QStringLiteral("frm_many"), WindowOpenMode::Modal), nullptr);
    // The mode passed to open() wins over the MdiChildNewInstance mode in the catalogue entry.
    EXPECT_EQ(ui.modalsShown().back(), QStringLiteral("frm_many"));

    reg.closeAll();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // The registry outlives the local area, so its pointer is cleared before the area is
    // destroyed.
    reg.setMdiArea(nullptr);
}

TEST(WindowRegistry, HandsTheCallersArgumentsToTheWindow)
{
    CatalogueSnapshot keep;
    WindowArgs seen;
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_args"),
                                     .mode = WindowOpenMode::MdiChildNewInstance,
                                     .create = [&](const WindowArgs& args) {
                                         // Copied, so that the values can be checked after open()
                                         // has returned.
                                         seen = args;
                                         return new QWidget;
                                     }});
    // The test owns the returned window, and unique_ptr deletes it at the end.
    std::unique_ptr<QWidget> opened(WindowRegistry::instance().open(
        QStringLiteral("frm_args"), {.stayId = 42,
                                     .room = QStringLiteral("101"),
                                     .fromDate = QDate(2025, 3, 1),
                                     .toDate = QDate(2025, 3, 4),
                                     .searchText = QStringLiteral("O'Brien"),
                                     .searchColumn = QStringLiteral("GUEST_NAME")}));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(seen.stayId, 42);
    EXPECT_EQ(seen.room, QStringLiteral("101"));
    EXPECT_EQ(seen.toDate, QDate(2025, 3, 4));
    // Not given by the caller, so it keeps its default of 0.
    EXPECT_EQ(seen.billId, 0);
    EXPECT_EQ(seen.searchText, QStringLiteral("O'Brien"));

    // The new-instance mode runs create again, which overwrites seen although the first window is
    // still alive.
    std::unique_ptr<QWidget> again(WindowRegistry::instance().open(QStringLiteral("frm_args")));
    // Opened without arguments: all empty.
    EXPECT_EQ(seen.stayId, 0);
    EXPECT_TRUE(seen.room.isEmpty());
    EXPECT_FALSE(seen.fromDate.isValid());
}
