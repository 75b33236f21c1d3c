#pragma once

#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

// Reports rendered with the locale, time zone, clock and fonts pinned, so their text can be compared
// with committed references. FO_UPDATE_GOLDEN=1 rewrites the references instead.
class PrintingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Layouts are read from this folder for the rest of the test.
    static void useReportsFolder(const QString& folder);
    QString tempPath(const QString& name) const { return m_dir.filePath(name); }
    // The text of a PDF as pdftotext -layout gives it.
    static QString pdfText(const QString& path);
    static void expectGolden(const QString& name, const QString& text);

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
};
