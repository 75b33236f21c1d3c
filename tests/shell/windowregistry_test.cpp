#include "shell/windowregistry.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

TEST(WindowRegistry, OpensByNameInEachMode)
{
    ScriptedUi ui;
    QMdiArea area;
    WindowRegistry& reg = WindowRegistry::instance();
    reg.setMdiArea(&area);
    int made = 0;
    reg.add(QStringLiteral("frm_single"), WindowRegistry::OpenMode::MdiChild, [&] {
        ++made;
        return new QWidget;
    });
    reg.add(QStringLiteral("frm_many"), WindowRegistry::OpenMode::MdiChildNewInstance, [] { return new QWidget; });
    reg.add(QStringLiteral("frm_modal"), WindowRegistry::OpenMode::Modal, [] {
        auto* d = new QDialog;
        d->setObjectName(QStringLiteral("frm_modal"));
        return d;
    });

    QWidget* first = reg.open(QStringLiteral("frm_single"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("frm_single"));
    EXPECT_EQ(reg.open(QStringLiteral("FRM_SINGLE")), first); // brought forward, not made again
    EXPECT_EQ(made, 1);

    reg.open(QStringLiteral("frm_many"));
    reg.open(QStringLiteral("frm_many"));
    EXPECT_EQ(area.subWindowList().size(), 3);

    EXPECT_EQ(reg.open(QStringLiteral("frm_modal")), nullptr);
    ASSERT_EQ(ui.modalsShown().size(), 1u);
    EXPECT_EQ(ui.modalsShown().front(), QStringLiteral("frm_modal"));

    EXPECT_EQ(reg.open(QStringLiteral("frm_not_built_yet")), nullptr);

    // A plain window asked for modally is hosted in a dialog of its name.
    EXPECT_EQ(reg.open(QStringLiteral("frm_many"), WindowRegistry::OpenMode::Modal), nullptr);
    EXPECT_EQ(ui.modalsShown().back(), QStringLiteral("frm_many"));

    reg.closeAll();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    reg.setMdiArea(nullptr);
}
