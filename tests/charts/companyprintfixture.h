/*
 * Gives report tests a fixed firm name and address and one helper that prints a report to PDF and
 * compares its text with a golden file.
 */
#pragma once

#include "printing/printingfixture.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"

#include "common/session.h"

// The reports' own layouts printed under a fixed company, compared with their golden texts.
class CompanyPrintTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // The base may have skipped or failed, which does not stop this function by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        useReportsFolder(QStringLiteral(FO_SOURCE_REPORTS));
        gFirmName = QStringLiteral("Hotel Sea View");
        gFirmAddr1 = QStringLiteral("1 Beach Road");
    }
    void TearDown() override
    {
        resetSessionValues();
        PrintingTest::TearDown();
    }

    void expectPdf(const char* report, const ReportData& data, const QString& caption, const char* golden)
    {
        // Naming the file after the golden text keeps several prints in one test apart.
        const QString path = tempPath(QString::fromLatin1(golden) + QStringLiteral(".pdf"));
        ASSERT_TRUE(
            ReportService::writePdf(QString::fromLatin1(report), data, ReportFormulas::company(caption), path)
                .ok());
        expectGolden(QString::fromLatin1(golden), pdfText(path));
    }
};
