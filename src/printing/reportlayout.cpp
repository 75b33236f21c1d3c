/*
 * Reads a report layout from JSON and checks it strictly before handing it out. ReportLayout::load
 * reads the file and passes its bytes to parse, which runs parseLayout over the root object; that
 * function works through the sections with small readers for texts, columns, totals and braces. A
 * reader that meets something wrong calls refuse, which throws, and parse turns the exception into
 * an empty result with a reason, so a caller gets either a complete layout or none. Names that
 * depend on the data, such as fields in a group header, are left for the renderer to check against
 * its tables.
 */
#include "reportlayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

// Carries the reason from a nested reader up to ReportLayout::parse, which catches it, so it does
// not leave this code.
struct LayoutError
{
    QString reason;
};

// Builds messages such as: columns column 2: "field" is required. Being noreturn, it lets formatOf
// and alignOf end on a refusal without returning a value.
[[noreturn]] void refuse(const QString& where, const QString& what)
{
    throw LayoutError{where + QStringLiteral(": ") + what};
}

// Keys are compared with regard to letter case, so "Width" is refused where "width" is allowed. A
// misspelt key thus stops the load instead of being silently ignored.
void allowOnly(const QJsonObject& object, const QString& where, std::initializer_list<const char*> keys)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : keys)
            known = known || it.key() == QLatin1String(key);
        if (!known)
            refuse(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }
}

// The fallback stands in only for a missing key. A key that is present with an empty text returns
// that empty text, and one holding null or a number is refused.
QString text(const QJsonObject& object, const char* key, const QString& where,
             const QString& fallback = QString())
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isString())
        refuse(where, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
    return value.toString();
}

// A missing list is an empty list, but a single text without brackets is refused.
QStringList texts(const QJsonValue& value, const QString& where)
{
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        refuse(where, QStringLiteral("a list of texts is expected"));
    QStringList out;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            refuse(where, QStringLiteral("a list of texts is expected"));
        out << item.toString();
    }
    return out;
}

ReportFormat formatOf(const QString& name, const QString& where)
{
    // The names are matched exactly, including letter case, because two of them differ only in
    // their separators and the date names mix cases.
    static const std::pair<const char*, ReportFormat> formats[] = {
        {"text", ReportFormat::Text},
        {"whole", ReportFormat::Whole},
        {"0.00", ReportFormat::Fixed2},
        {"money", ReportFormat::Money},
        {"dd/MMM/yyyy", ReportFormat::DateSlash},
        {"dd-MMM-yyyy", ReportFormat::DateDash},
        {"hh:mm:ss", ReportFormat::Time},
        {"date-time", ReportFormat::DateTime},
    };
    for (const auto& [key, format] : formats)
        if (name == QLatin1String(key))
            return format;
    refuse(where, QStringLiteral("unknown format \"%1\"").arg(name));
}

Qt::Alignment alignOf(const QString& name, const QString& where)
{
    if (name == QLatin1String("left"))
        return Qt::AlignLeft;
    if (name == QLatin1String("right"))
        return Qt::AlignRight;
    if (name == QLatin1String("center"))
        return Qt::AlignHCenter;
    refuse(where, QStringLiteral("unknown alignment \"%1\"").arg(name));
}

// Needs at least one column, because the renderer takes the first and last column of a list when
// it places group headers and totals lines.
std::vector<ReportLayoutColumn> columnsOf(const QJsonValue& value, const QString& where)
{
    if (!value.isArray() || value.toArray().isEmpty())
        refuse(where, QStringLiteral("a list of columns is expected"));
    std::vector<ReportLayoutColumn> columns;
    for (const QJsonValue& item : value.toArray()) {
        // Columns are pushed at the end of the loop, so size() + 1 is the position of the one
        // being read, counted from 1.
        const QString at = where + QStringLiteral(" column %1").arg(columns.size() + 1);
        if (!item.isObject())
            refuse(at, QStringLiteral("an object is expected"));
        const QJsonObject object = item.toObject();
        allowOnly(object, at, {"field", "heading", "width", "align", "format"});
        ReportLayoutColumn column;
        column.field = text(object, "field", at);
        if (column.field.isEmpty())
            refuse(at, QStringLiteral("\"field\" is required"));
        column.heading = text(object, "heading", at);
        if (object.contains(QLatin1String("width"))) {
            // A width that is not a number becomes -1 and fails the same test as zero. Widths must
            // be positive because the renderer divides each one by their sum.
            column.width = object.value(QLatin1String("width")).toDouble(-1);
            if (!(column.width > 0))
                refuse(at, QStringLiteral("\"width\" must be a number above 0"));
        }
        column.format = formatOf(text(object, "format", at, QStringLiteral("text")), at);
        // The format only sets the default alignment: a "money" column goes right unless its own
        // "align" says otherwise.
        const bool numeric = column.format == ReportFormat::Whole || column.format == ReportFormat::Fixed2 ||
                             column.format == ReportFormat::Money;
        column.align = alignOf(
            text(object, "align", at, numeric ? QStringLiteral("right") : QStringLiteral("left")), at);
        columns.push_back(column);
    }
    return columns;
}

// Totals are printed under columns, so a sum or count of a field without a column would have no
// place and is refused. With anyField the columns come from the table at print time and cannot be
// compared here; the renderer's check() then looks the fields up in the table.
std::optional<ReportTotals> totalsOf(const QJsonValue& value, const QString& where,
                                     const std::vector<ReportLayoutColumn>& columns, bool anyField)
{
    // A missing object means no totals line, while an empty object still gives a line, with its
    // rule but no label or figures.
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isObject())
        refuse(where, QStringLiteral("an object is expected"));
    const QJsonObject object = value.toObject();
    allowOnly(object, where, {"label", "sum", "count"});
    ReportTotals totals;
    totals.label = text(object, "label", where);
    totals.sum = texts(object.value(QLatin1String("sum")), where + QStringLiteral(" sum"));
    totals.count = texts(object.value(QLatin1String("count")), where + QStringLiteral(" count"));
    if (!anyField)
        for (const QString& field : totals.sum + totals.count) {
            bool printed = false;
            for (const ReportLayoutColumn& column : columns)
                printed = printed || column.field.compare(field, Qt::CaseInsensitive) == 0;
            if (!printed)
                refuse(where, QStringLiteral("\"%1\" is not a column of the layout").arg(field));
        }
    return totals;
}

// Accepts braces side by side but not nested, as the substitution pattern finds only names without
// inner braces: "{a} {b}" passes, "{a{b}}" is refused.
void checkBraces(const QString& line, const QString& where)
{
    int depth = 0;
    for (QChar c : line) {
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        // The depth is tested at every character because "}a{" ends at 0 and would pass a test
        // made only at the end.
        if (depth < 0 || depth > 1)
            refuse(where, QStringLiteral("unbalanced braces in \"%1\"").arg(line));
    }
    if (depth != 0)
        refuse(where, QStringLiteral("unbalanced braces in \"%1\"").arg(line));
}

// Overwrites the defaults already in the layout. With no "page" object at all they stay as they
// are.
void readPage(const QJsonValue& value, ReportLayout& layout)
{
    const QString where = QStringLiteral("page");
    if (value.isUndefined())
        return;
    if (!value.isObject())
        refuse(where, QStringLiteral("an object is expected"));
    const QJsonObject page = value.toObject();
    allowOnly(page, where, {"size", "orientation", "margins", "font"});
    const QString size = text(page, "size", where, QStringLiteral("A4"));
    static const std::pair<const char*, QPageSize::PageSizeId> sizes[] = {{"A4", QPageSize::A4},
                                                                          {"A3", QPageSize::A3},
                                                                          {"A5", QPageSize::A5},
                                                                          {"Letter", QPageSize::Letter},
                                                                          {"Legal", QPageSize::Legal}};
    bool found = false;
    for (const auto& [name, id] : sizes)
        if (size == QLatin1String(name)) {
            layout.pageSize = id;
            found = true;
        }
    if (!found)
        refuse(where, QStringLiteral("unknown page size \"%1\"").arg(size));
    const QString orientation = text(page, "orientation", where, QStringLiteral("portrait"));
    if (orientation == QLatin1String("portrait"))
        layout.orientation = QPageLayout::Portrait;
    else if (orientation == QLatin1String("landscape"))
        layout.orientation = QPageLayout::Landscape;
    else
        refuse(where, QStringLiteral("unknown orientation \"%1\"").arg(orientation));
    if (page.contains(QLatin1String("margins"))) {
        // One number serves all four sides. The -1 for a value that is not a number falls outside
        // the range and is refused with it.
        const double mm = page.value(QLatin1String("margins")).toDouble(-1);
        if (mm < 0 || mm > 50)
            refuse(where, QStringLiteral("\"margins\" must be millimetres from 0 to 50"));
        layout.margins = QMarginsF(mm, mm, mm, mm);
    }
    if (page.contains(QLatin1String("font"))) {
        const QJsonObject font = page.value(QLatin1String("font")).toObject();
        allowOnly(font, QStringLiteral("page font"), {"family", "size"});
        // The layout's current family is the fallback, so a font object that gives only a size
        // keeps the default family.
        layout.fontFamily = text(font, "family", QStringLiteral("page font"), layout.fontFamily);
        if (font.contains(QLatin1String("size"))) {
            layout.fontSize = font.value(QLatin1String("size")).toDouble(-1);
            if (layout.fontSize < 4 || layout.fontSize > 36)
                refuse(QStringLiteral("page font"), QStringLiteral("\"size\" must be 4 to 36 points"));
        }
    }
}

// The order of the sections matters. Columns are read before groups and totals, whose fields are
// compared with them, and formulas before the footer, which may name only declared ones.
ReportLayout parseLayout(const QJsonObject& root)
{
    allowOnly(root, QStringLiteral("layout"),
              {"page", "formulas", "title", "header", "table", "columns", "headings", "groups", "totals",
               "detail", "footer"});
    ReportLayout layout;
    readPage(root.value(QLatin1String("page")), layout);

    const QJsonValue formulas = root.value(QLatin1String("formulas"));
    if (!formulas.isUndefined()) {
        if (!formulas.isObject())
            refuse(QStringLiteral("formulas"), QStringLiteral("an object is expected"));
        const QJsonObject object = formulas.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isString())
                refuse(QStringLiteral("formulas"), QStringLiteral("\"%1\" must be a text").arg(it.key()));
            // Lower-cased because declaresFormula and the renderer look names up that way. Of two
            // keys that differ only in letter case, the later one in the loop stays.
            layout.formulas[it.key().toLower()] = it.value().toString();
        }
    }

    layout.title = text(root, "title", QStringLiteral("title"));
    layout.header = texts(root.value(QLatin1String("header")), QStringLiteral("header"));
    layout.table = text(root, "table", QStringLiteral("table"));
    // Only the braces are checked here. Whether a name is a formula or a field is settled when the
    // print's formulas and table are known.
    for (const QString& line : QStringList(layout.title) + layout.header)
        checkBraces(line, QStringLiteral("header"));

    const QJsonValue columns = root.value(QLatin1String("columns"));
    // Any other text falls through to columnsOf, which refuses it because it is not a list.
    if (columns.isString() && columns.toString() == QLatin1String("*"))
        layout.allColumns = true;
    else
        layout.columns = columnsOf(columns, QStringLiteral("columns"));

    const QString headings = text(root, "headings", QStringLiteral("headings"));
    if (!headings.isEmpty() && headings != QLatin1String("page") && headings != QLatin1String("row"))
        refuse(QStringLiteral("headings"), QStringLiteral("\"page\" or \"row\" is expected"));
    // A missing "headings" means the same as "page".
    layout.headingsWithRows = headings == QLatin1String("row");

    const QJsonValue groups = root.value(QLatin1String("groups"));
    if (!groups.isUndefined()) {
        if (!groups.isArray())
            refuse(QStringLiteral("groups"), QStringLiteral("a list is expected"));
        for (const QJsonValue& item : groups.toArray()) {
            const QString at = QStringLiteral("group %1").arg(layout.groups.size() + 1);
            // An item that is not an object turns into an empty one here and is then refused for
            // its missing "field".
            const QJsonObject object = item.toObject();
            allowOnly(object, at, {"field", "header", "footer"});
            ReportGroup group;
            group.field = text(object, "field", at);
            if (group.field.isEmpty())
                refuse(at, QStringLiteral("\"field\" is required"));
            group.header = text(object, "header", at);
            checkBraces(group.header, at);
            group.footer = totalsOf(object.value(QLatin1String("footer")), at + QStringLiteral(" footer"),
                                    layout.columns, layout.allColumns);
            layout.groups.push_back(group);
        }
    }
    layout.totals = totalsOf(root.value(QLatin1String("totals")), QStringLiteral("totals"), layout.columns,
                             layout.allColumns);

    // One detail table as an object, or several as an array of them.
    const QJsonValue detail = root.value(QLatin1String("detail"));
    // A single object is wrapped in a list so that one loop serves both forms. A missing "detail"
    // is wrapped too and still counts as one element, which is why the loop also tests detail
    // itself.
    const QJsonArray details = detail.isArray() ? detail.toArray() : QJsonArray{detail};
    for (qsizetype i = 0; i < details.size() && !detail.isUndefined(); ++i) {
        const QString at =
            detail.isArray() ? QStringLiteral("detail %1").arg(i + 1) : QStringLiteral("detail");
        const QJsonObject object = details.at(i).toObject();
        allowOnly(object, at, {"table", "link", "columns", "totals"});
        ReportDetail nested;
        nested.table = text(object, "table", at);
        if (nested.table.isEmpty())
            refuse(at, QStringLiteral("\"table\" is required"));
        // A missing link, or one that is not an object, becomes empty and is refused below.
        // Without a linked field every detail row would belong to every row of the main table.
        const QJsonObject link = object.value(QLatin1String("link")).toObject();
        for (auto it = link.begin(); it != link.end(); ++it) {
            if (!it.value().isString())
                refuse(at, QStringLiteral("\"link\" maps a master field to a detail field"));
            // {"id": "bill"} links the main table's id to the detail's bill; the renderer relies
            // on this order within the pair.
            nested.link.emplace_back(it.key(), it.value().toString());
        }
        if (nested.link.empty())
            refuse(at, QStringLiteral("\"link\" names no field"));
        nested.columns = columnsOf(object.value(QLatin1String("columns")), at);
        // The columns of a detail are always listed by name, so its totals are always compared
        // with them.
        nested.totals = totalsOf(object.value(QLatin1String("totals")), at + QStringLiteral(" totals"),
                                 nested.columns, false);
        layout.details.push_back(nested);
    }

    const QJsonValue footer = root.value(QLatin1String("footer"));
    if (!footer.isUndefined()) {
        const QJsonObject object = footer.toObject();
        allowOnly(object, QStringLiteral("footer"), {"left", "center", "right"});
        layout.footer.left = text(object, "left", QStringLiteral("footer"));
        layout.footer.center = text(object, "center", QStringLiteral("footer"));
        layout.footer.right = text(object, "right", QStringLiteral("footer"));
        // The footer is painted once per page with no table row at hand, so a field name could not
        // be filled. Besides the page numbers and print time it takes only formulas with a default
        // in this layout; one that the print alone hands in is refused.
        for (const QString& line : {layout.footer.left, layout.footer.center, layout.footer.right}) {
            checkBraces(line, QStringLiteral("footer"));
            for (const QString& name : substitutionNames(line))
                if (name != QLatin1String("page") && name != QLatin1String("pages") &&
                    name != QLatin1String("printed") && !layout.declaresFormula(name))
                    refuse(QStringLiteral("footer"), QStringLiteral("unknown field \"%1\"").arg(name));
        }
    }
    return layout;
}

} // namespace

// Names come back in the order of the line, as typed and with repeats: "{a} {b} {a}" gives a, b,
// a. Empty braces give an empty name.
QStringList substitutionNames(const QString& line)
{
    static const QRegularExpression pattern(QStringLiteral("\\{([^{}]*)\\}"));
    QStringList names;
    for (auto it = pattern.globalMatch(line); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// The error may be null. It is written only on failure, so its old content survives a successful
// parse.
std::optional<ReportLayout> ReportLayout::parse(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    try {
        // Raised inside the try block so that JSON syntax errors take the same way out as layout
        // errors.
        if (parseError.error != QJsonParseError::NoError)
            refuse(QStringLiteral("layout"), parseError.errorString());
        if (!document.isObject())
            refuse(QStringLiteral("layout"), QStringLiteral("an object is expected"));
        return parseLayout(document.object());
    } catch (const LayoutError& e) {
        if (error)
            *error = e.reason;
        return std::nullopt;
    }
}

// Adds only the failure to open the file; errors in its content come from parse and do not name
// the path.
std::optional<ReportLayout> ReportLayout::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    return parse(file.readAll(), error);
}
