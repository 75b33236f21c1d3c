/*
 * Keeps the named texts of a print in a map whose keys are lower-cased both on writing and on
 * reading, and fills a starting set from the firm's session globals.
 */
#include "reportformulas.h"

#include "common/session.h"
#include "common/values.h"

void ReportFormulas::set(const QString& name, const QString& text)
{
    m_values[name.toLower()] = text;
}

std::optional<QString> ReportFormulas::value(const QString& name) const
{
    auto it = m_values.find(name.toLower());
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

ReportFormulas ReportFormulas::company(const QString& caption)
{
    ReportFormulas formulas;
    auto setWhenGiven = [&](const char* name, const QString& text) {
        // Blankness is tested on the trimmed text, but the text is stored untrimmed.
        if (!asciiTrim(text).isEmpty())
            formulas.set(QString::fromLatin1(name), text);
    };
    setWhenGiven("compname", asciiTrim(gFirmPrintName).isEmpty() ? gFirmName : gFirmPrintName);
    setWhenGiven("compaddr1", gFirmAddr1);
    setWhenGiven("compaddr2", gFirmAddr2);
    setWhenGiven("compaddr3", gFirmAddr3);
    setWhenGiven("compaddr4", gFirmPhone);
    // Set even when empty, so an empty caption still takes precedence over a default in the
    // layout.
    formulas.set(QStringLiteral("report caption"), caption);
    return formulas;
}
