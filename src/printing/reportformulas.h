#pragma once

#include <QString>

#include <map>
#include <optional>

// Named texts a print hands to its layout (company lines, caption, any other the print names).
// They are values: an apostrophe prints as typed. A formula not handed in takes the layout's default.
class ReportFormulas
{
public:
    void set(const QString& name, const QString& text);
    std::optional<QString> value(const QString& name) const;
    bool has(const QString& name) const { return value(name).has_value(); }

    // "compname" (the print name, else the firm's name), "compaddr1" to "compaddr3", the phone as
    // "compaddr4", each only when not blank, and "report caption".
    static ReportFormulas company(const QString& caption);

private:
    std::map<QString, QString> m_values; // keyed by the lower-cased name
};
