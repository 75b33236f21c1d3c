/*
 * Lays a report out as measured strips, cuts them into pages and paints them. layOut turns the
 * table's rows, with their group headers, details and totals, into Bands whose coordinates start
 * at their own top; paginate shifts them into place on Pages, and paintPage draws one page with
 * its footer. render runs this for a whole device. Call check() first, since layOut relies on the
 * tables being there, and applyPageSetup before rendering, since the area is measured from the
 * device. Fonts, metrics and line heights belong to the device last laid out for.
 */
#include "reportrenderer.h"

#include "common/money.h"
#include "common/values.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace {

// The values index m_fonts, m_metrics and m_lineHeight, and layOut fills exactly 0 to 2, so they
// must stay without gaps.
enum Font
{
    Body = 0,
    Bold = 1,
    Title = 2
};

// Goes by the stored type, not the value: a text "5" or a double 5.0 is not whole here.
bool isWholeType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

bool isMoney(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Money>();
}

bool isNumeric(const QVariant& value)
{
    return isWholeType(value) || isMoney(value) || value.typeId() == QMetaType::Double ||
           value.typeId() == QMetaType::Float;
}

// Gives a date midnight and a time a fixed date, so one formatter can serve them all. Text is read
// as an ISO stamp first and then with a blank between date and time. An invalid result tells the
// caller that the value is no date.
QDateTime asDateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1900, 1, 1), value.toTime());
    QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return parsed;
}

double asReal(const QVariant& value)
{
    if (isMoney(value))
        return value.value<Money>().toDouble();
    // QVariant's own conversion gives 0 for a text that is not a number as a whole, so text takes
    // a separate way.
    if (value.typeId() == QMetaType::QString)
        return leadingNumber(value.toString());
    return value.toDouble();
}

// A key of linked fields, compared as text without regard to letter case.
QString keyText(const QVariant& value)
{
    // Group breaks use this key too, so "Oslo" and "OSLO" stay in one group, and a null value has
    // the same key as an empty text.
    if (isMoney(value))
        return value.value<Money>().toDecimalString();
    return value.toString().toLower();
}

} // namespace

// Sums and counts of the fields a totals line names.
struct ReportRenderer::Totaller
{
    // Money, whole numbers and reals are gathered apart, so that money and whole values are not
    // passed through a double while they are added. sumText joins them at the end.
    struct Sum
    {
        Money money;
        qint64 whole = 0;
        double real = 0;
        qint64 count = 0;
        bool sawMoney = false;
        bool sawReal = false;
    };
    std::map<QString, Sum> sums; // by lower-cased field

    void add(const ReportTable& table, int row, const ReportTotals& totals,
             const std::vector<ReportRenderer::Column>& columns)
    {
        for (const QString& field : totals.sum + totals.count) {
            const QVariant value = table.value(row, field);
            Sum& sum = sums[field.toLower()];
            // Null values are neither summed nor counted, so a count is the number of rows that
            // have a value, not the number of rows.
            if (value.isNull() || !value.isValid())
                continue;
            ++sum.count;
            // The format of the printed column decides how a value is added. For a field without a
            // column it stays Text, and the value's own type decides.
            ReportFormat format = ReportFormat::Text;
            for (const ReportRenderer::Column& column : columns)
                if (column.field.compare(field, Qt::CaseInsensitive) == 0)
                    format = column.format;
            if (format == ReportFormat::Money || format == ReportFormat::Fixed2 || isMoney(value)) {
                sum.money += Money::fromVariant(value);
                sum.sawMoney = true;
            } else if (format == ReportFormat::Whole || isWholeType(value)) {
                // A value that is not whole is rounded before it is added, just as formatValue
                // rounds the cell, so the total agrees with the printed figures: 1.2 and 1.4 print
                // as 1 and 1 and give 2, not 3.
                sum.whole += isWholeType(value) ? value.toLongLong() : toWholeHalfEven(asReal(value));
            } else {
                sum.real += asReal(value);
                sum.sawReal = true;
            }
        }
    }

    // A field that no row was added for counts as zero. Once money was seen or the column has two
    // decimals, all three parts are joined as money.
    QString sumText(const QString& field, ReportFormat format) const
    {
        auto it = sums.find(field.toLower());
        const Sum sum = it == sums.end() ? Sum() : it->second;
        if (sum.sawMoney || format == ReportFormat::Money || format == ReportFormat::Fixed2)
            return (sum.money + Money::fromDouble(sum.real) + Money::fromUnits(sum.whole * Money::Scale))
                .toString00();
        if (sum.sawReal)
            return numberText(sum.real + double(sum.whole));
        return QString::number(sum.whole);
    }

    QString countText(const QString& field) const
    {
        auto it = sums.find(field.toLower());
        return QString::number(it == sums.end() ? 0 : it->second.count);
    }
};

ReportRenderer::ReportRenderer(ReportLayout layout, const ReportData& data, ReportFormulas formulas,
                               QDateTime printed)
    : m_layout(std::move(layout)), m_data(data), m_formulas(std::move(formulas)),
      m_printed(std::move(printed))
{
}

// Null gives an empty text in every format, and textBand then draws nothing for the cell.
QString ReportRenderer::formatValue(const QVariant& value, ReportFormat format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (format) {
    // Without a format the value's type decides, so money and dates get their usual display form
    // instead of QVariant's.
    case ReportFormat::Text:
        if (isMoney(value))
            return value.value<Money>().toString00();
        if (value.typeId() == QMetaType::QDate)
            return displayDate(value.toDate());
        if (value.typeId() == QMetaType::QDateTime)
            return displayStamp(value.toDateTime());
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return numberText(value.toDouble());
        return value.toString();
    case ReportFormat::Whole:
        return QString::number(isWholeType(value) ? value.toLongLong() : toWholeHalfEven(asReal(value)));
    case ReportFormat::Fixed2:
        // Money is written directly rather than through asReal, which would turn it into a double
        // first.
        return isMoney(value) ? value.value<Money>().toString00() : format00(asReal(value));
    case ReportFormat::Money:
        return (isMoney(value) ? value.value<Money>() : Money::fromDouble(asReal(value))).toString00();
    case ReportFormat::DateSlash:
    case ReportFormat::DateDash:
    case ReportFormat::Time:
    case ReportFormat::DateTime: {
        const QDateTime stamp = asDateTime(value);
        // A value that cannot be read as a date prints as it is instead of leaving a blank.
        if (!stamp.isValid())
            return value.toString();
        // Indexed by the distance from DateSlash, so Time takes entry 2. The order must follow the
        // last four values of ReportFormat.
        static const char* const patterns[] = {"dd/MMM/yyyy", "dd-MMM-yyyy", "hh:mm:ss",
                                               "dd/MMM/yyyy hh:mm:ss"};
        return formatC(stamp, QString::fromLatin1(patterns[int(format) - int(ReportFormat::DateSlash)]));
    }
    }
    return value.toString();
}

// Gives nullptr when the table was not handed in. check() reports that case, while layOut
// dereferences the result.
const ReportTable* ReportRenderer::mainTable() const
{
    return m_layout.table.isEmpty() ? m_data.first() : m_data.table(m_layout.table);
}

const ReportTable* ReportRenderer::detailTable(const ReportDetail& detail) const
{
    return m_data.table(detail.table);
}

// A text handed in by the print wins over the layout's default even when it is empty.
std::optional<QString> ReportRenderer::formula(const QString& name) const
{
    if (auto given = m_formulas.value(name))
        return given;
    auto it = m_layout.formulas.find(name.toLower());
    if (it != m_layout.formulas.end())
        return it->second;
    return std::nullopt;
}

// Returns an empty text when all is found, otherwise the first problem. It gathers the names the
// layout uses from the main table and looks them up in one pass, then does the same for each
// detail table.
QString ReportRenderer::check() const
{
    const ReportTable* table = mainTable();
    if (!table)
        return m_layout.table.isEmpty() ? QStringLiteral("no table was handed in")
                                        : QStringLiteral("the data has no table \"%1\"").arg(m_layout.table);
    auto lacks = [](const ReportTable& t, const QString& field) {
        return QStringLiteral("the field \"%1\" is not in the table \"%2\"").arg(field, t.name());
    };
    QStringList fields;
    for (const ReportLayoutColumn& column : m_layout.columns)
        fields << column.field;
    for (const ReportGroup& group : m_layout.groups) {
        fields << group.field;
        if (group.footer)
            fields << group.footer->sum << group.footer->count;
        // A name that a formula answers needs no column, since substitute asks the formulas before
        // the table.
        for (const QString& name : substitutionNames(group.header))
            if (!formula(name))
                fields << name;
    }
    if (m_layout.totals)
        fields << m_layout.totals->sum << m_layout.totals->count;
    for (const QString& line : QStringList(m_layout.title) + m_layout.header)
        for (const QString& name : substitutionNames(line))
            if (!formula(name))
                fields << name;
    // The first name of a link belongs to the main table and the second to the detail, so each is
    // looked up in its own table.
    for (const ReportDetail& d : m_layout.details)
        for (const auto& link : d.link)
            fields << link.first;
    for (const QString& field : fields)
        if (!table->hasColumn(field))
            return lacks(*table, field);

    for (const ReportDetail& d : m_layout.details) {
        const ReportTable* detail = detailTable(d);
        if (!detail)
            return QStringLiteral("the data has no table \"%1\"").arg(d.table);
        QStringList detailFields;
        for (const auto& link : d.link)
            detailFields << link.second;
        for (const ReportLayoutColumn& column : d.columns)
            detailFields << column.field;
        if (d.totals)
            detailFields << d.totals->sum << d.totals->count;
        for (const QString& field : detailFields)
            if (!detail->hasColumn(field))
                return lacks(*detail, field);
    }
    return QString();
}

// Copies the text between the braces and replaces each name with the print time, a formula or a
// field of the row, in that order. A name found nowhere becomes empty. With a null table or a row
// of -1, fields are not looked up.
QString ReportRenderer::substitute(const QString& line, const ReportTable* table, int row,
                                   bool* leaveOut) const
{
    static const QRegularExpression pattern(QStringLiteral("\\{([^{}]*)\\}"));
    QString out;
    qsizetype at = 0;
    bool any = false;
    bool allEmpty = true;
    for (auto it = pattern.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += line.mid(at, match.capturedStart() - at);
        at = match.capturedEnd();
        const QString name = match.captured(1);
        QString value;
        if (name == QLatin1String("printed"))
            value = displayStamp(m_printed);
        else if (auto text = formula(name))
            value = *text;
        else if (table && row >= 0 && row < table->rowCount())
            value = formatValue(table->value(row, name), ReportFormat::Text);
        any = true;
        allEmpty = allEmpty && asciiTrim(value).isEmpty();
        out += value;
    }
    out += line.mid(at);
    // A line is left out only if it has names and all of them came out blank: "Phone: {compaddr4}"
    // goes when there is no phone, while a line of plain text stays.
    if (leaveOut)
        *leaveOut = any && allEmpty;
    return out;
}

// Changes the width and height that layOut measures, so it has to come before render, which does
// not call it.
void ReportRenderer::applyPageSetup(QPagedPaintDevice& device) const
{
    device.setPageLayout(QPageLayout(QPageSize(m_layout.pageSize), m_layout.orientation, m_layout.margins,
                                     QPageLayout::Millimeter));
}

// Shares the width out in proportion: widths 2, 1 and 1 over 400 give 200, 100 and 100, starting
// at 0, 200 and 300 from the left edge. The sum of the widths must be above 0. The table index is
// looked up once here so that cells need no search by name.
std::vector<ReportRenderer::Column>
ReportRenderer::placeColumns(const std::vector<ReportLayoutColumn>& columns, const ReportTable& table,
                             double left, double width) const
{
    std::vector<Column> placed;
    double total = 0;
    for (const ReportLayoutColumn& column : columns)
        total += column.width;
    double x = left;
    for (const ReportLayoutColumn& column : columns) {
        Column c{column.field, column.heading, column.align, column.format, table.columnIndex(column.field)};
        c.x = x;
        c.width = width * column.width / total;
        x += c.width;
        placed.push_back(c);
    }
    return placed;
}

// Builds one strip of cells that is as high as its tallest cell. There must be a text for every
// column, in the same order. The coordinates count from the strip's own top until paginate moves
// them.
ReportRenderer::Band ReportRenderer::textBand(const std::vector<Column>& columns, const QStringList& texts,
                                              int font) const
{
    Band band;
    const QFontMetricsF& metrics = m_metrics[size_t(font)];
    double height = m_lineHeight[font];
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString& text = texts[int(i)];
        // An empty cell draws nothing, yet a strip of only empty cells still keeps the height of
        // one line.
        if (text.isEmpty())
            continue;
        const Column& column = columns[i];
        // Keeps the width positive when a column is narrower than its padding.
        const double width = std::max(1.0, column.width - 2 * m_pad);
        const int flags = int(column.align) | Qt::AlignTop | Qt::TextWordWrap;
        double textHeight = m_lineHeight[font];
        // Only a text that is too wide or has line breaks needs measuring with word wrap; the
        // others take one line. The huge height leaves the wrapped text unlimited downwards.
        if (metrics.horizontalAdvance(text) > width || text.contains(u'\n'))
            textHeight = metrics.boundingRect(QRectF(0, 0, width, 1e9), flags, text).height();
        height = std::max(height, textHeight);
        band.texts.push_back({QRectF(column.x + m_pad, m_pad / 2, width, textHeight), text, flags, font});
    }
    band.height = height + m_pad;
    return band;
}

// Used for the title and header lines, which are centred over the whole page width and wrap when
// too long.
ReportRenderer::Band ReportRenderer::lineBand(const QString& text, int font) const
{
    Band band;
    const QFontMetricsF& metrics = m_metrics[size_t(font)];
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const double height = metrics.boundingRect(QRectF(0, 0, m_area.width(), 1e9), flags, text).height();
    band.texts.push_back({QRectF(0, 0, m_area.width(), height), text, flags, font});
    band.height = height + m_pad / 2;
    return band;
}

// Puts each figure under its column and the label under the first column that has none. With the
// columns name, qty and amount and sums of the last two, the label stands under name. When every
// column has a figure, the label is not printed.
ReportRenderer::Band ReportRenderer::totalsBand(const std::vector<Column>& columns,
                                                const ReportTotals& totals, const Totaller& sums) const
{
    QStringList texts;
    int labelAt = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        QString text;
        // A field named both as a sum and as a count shows its sum.
        if (totals.sum.contains(column.field, Qt::CaseInsensitive))
            text = sums.sumText(column.field, column.format);
        else if (totals.count.contains(column.field, Qt::CaseInsensitive))
            text = sums.countText(column.field);
        else if (labelAt < 0)
            labelAt = int(i);
        texts << text;
    }
    if (labelAt >= 0)
        texts[labelAt] = totals.label;
    Band band = textBand(columns, texts, Bold);
    // The rule spans these columns only, so a detail's totals line is indented like its rows.
    const double left = columns.front().x;
    const double right = columns.back().x + columns.back().width;
    band.lines.emplace_back(left, 0, right, 0);
    return band;
}

void ReportRenderer::layOut(QPaintDevice& device, QSizeF area)
{
    // A repeated call for the same area and resolution keeps the finished pages. paginate makes at
    // least one page, so an empty list means that nothing was laid out yet.
    if (!m_pages.empty() && m_area == area && m_dpi == device.logicalDpiY())
        return;
    m_area = area;
    m_dpi = device.logicalDpiY();
    m_pages.clear();

    m_metrics.clear();
    for (int i = 0; i < 3; ++i) {
        QFont font(m_layout.fontFamily);
        font.setPointSizeF(i == Title ? m_layout.fontSize * 1.4 : m_layout.fontSize);
        font.setBold(i != Body);
        // Bound to the device so that texts are measured at the resolution they are painted with;
        // otherwise the wrapping and the heights would not match the output.
        m_fonts[i] = QFont(font, &device);
        m_metrics.emplace_back(m_fonts[i], &device);
        m_lineHeight[i] = m_metrics.back().height();
    }
    m_pad = m_lineHeight[Body] * 0.25;
    // Two body lines are kept free at the bottom of each page, which paginate subtracts and
    // paintPage fills.
    m_footerHeight = m_layout.footer.isEmpty() ? 0 : m_lineHeight[Body] * 2;

    const ReportTable& table = *mainTable();
    std::vector<ReportLayoutColumn> layoutColumns = m_layout.columns;
    // The columns come from the table: a negative width hides one, and a width of 0 counts as 1.
    if (m_layout.allColumns) {
        for (const ReportColumn& column : table.columns()) {
            if (column.width < 0)
                continue;
            ReportLayoutColumn c;
            c.field = column.name;
            c.heading = column.heading;
            c.width = column.width > 0 ? column.width : 1;
            // The first value that is not null decides the alignment, so a column that starts with
            // blanks is still aligned as numbers. A column without any value keeps the default.
            for (int row = 0; row < table.rowCount(); ++row) {
                const QVariant value = table.value(row, table.columnIndex(column.name));
                if (value.isValid() && !value.isNull()) {
                    c.align = isNumeric(value) ? Qt::AlignRight : Qt::AlignLeft;
                    break;
                }
            }
            layoutColumns.push_back(c);
        }
    }
    const std::vector<Column> columns = placeColumns(layoutColumns, table, 0, area.width());

    // Report header: the title and the header lines, each left out when its substitutions are empty.
    std::vector<Band> reportHeader;
    // With no rows there is no row to take fields from, so header lines made only of fields drop
    // out while those with formulas stay.
    const int firstRow = table.rowCount() > 0 ? 0 : -1;
    bool leaveOut = false;
    const QString title = substitute(m_layout.title, &table, firstRow, &leaveOut);
    if (!title.isEmpty() && !leaveOut)
        reportHeader.push_back(lineBand(title, Title));
    for (const QString& line : m_layout.header) {
        const QString text = substitute(line, &table, firstRow, &leaveOut);
        if (!leaveOut)
            reportHeader.push_back(lineBand(text, Body));
    }
    // Leaves half a line between the report header and what follows.
    if (!reportHeader.empty())
        reportHeader.back().height += m_lineHeight[Body] / 2;

    QStringList headings;
    for (const Column& column : columns)
        headings << column.heading;
    Band headingBand = textBand(columns, headings, Bold);
    headingBand.lines.emplace_back(0, headingBand.height, area.width(), headingBand.height);

    // Each detail's rows by their linked key.
    struct PlacedDetail
    {
        // These pointers refer to the layout and the data, and the struct lives only as long as
        // this call.
        const ReportDetail* layout = nullptr;
        const ReportTable* table = nullptr;
        std::vector<Column> columns;
        // Row numbers by key, built once, so that each main row finds its details without a scan
        // of the detail table. Rows with equal keys keep their table order.
        QHash<QString, std::vector<int>> rows;
        Band headings;
    };
    std::vector<PlacedDetail> details;
    for (const ReportDetail& d : m_layout.details) {
        PlacedDetail placed{&d, detailTable(d), {}, {}, {}};
        if (!placed.table)
            continue;
        // Details start 6 percent in from the left, which is 60 on a width of 1000.
        const double indent = area.width() * 0.06;
        placed.columns = placeColumns(d.columns, *placed.table, indent, area.width() - indent);
        QStringList texts;
        for (const Column& column : placed.columns)
            texts << column.heading;
        placed.headings = textBand(placed.columns, texts, Bold);
        placed.headings.keepWithNext = true;
        for (int row = 0; row < placed.table->rowCount(); ++row) {
            QString key;
            for (const auto& link : d.link)
                key += keyText(placed.table->value(row, link.second)) + u'\x1f';
            placed.rows[key].push_back(row);
        }
        details.push_back(std::move(placed));
    }

    std::vector<Band> bands;
    bands.reserve(size_t(table.rowCount()) + 16);
    const size_t groupCount = m_layout.groups.size();
    std::vector<Totaller> groupSums(groupCount);
    Totaller grand;
    std::vector<QString> groupKeys(groupCount);

    // Adds the footers from the innermost group out to the given one: with three groups and from =
    // 1 it takes group 2, then 1. Testing before the decrement lets the unsigned counter stop at
    // 0.
    auto closeGroups = [&](size_t from) {
        for (size_t g = groupCount; g-- > from;) {
            const ReportGroup& group = m_layout.groups[g];
            if (!group.footer)
                continue;
            if (!bands.empty())
                bands.back().keepWithNext = true; // a footer never starts a page alone
            bands.push_back(totalsBand(columns, *group.footer, groupSums[g]));
        }
    };

    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row) {
        // Groups break where their field's value changes; the caller hands rows in group order.
        size_t changed = groupCount;
        // Finds the outermost group whose value changed. All groups inside it start anew as well,
        // even if their own value is the same: a new city begins a new customer group.
        for (size_t g = 0; g < groupCount; ++g) {
            const QString key = keyText(table.value(row, m_layout.groups[g].field));
            if (row == 0 || key != groupKeys[g]) {
                changed = g;
                break;
            }
        }
        if (changed < groupCount) {
            // The footers must be built before the loop below clears the sums, which still belong
            // to the rows above. The first row has no groups to close.
            if (row > 0)
                closeGroups(changed);
            for (size_t g = changed; g < groupCount; ++g) {
                groupKeys[g] = keyText(table.value(row, m_layout.groups[g].field));
                groupSums[g] = Totaller();
                const QString header = substitute(m_layout.groups[g].header, &table, row, &leaveOut);
                if (!header.isEmpty()) {
                    // One column stretched over the full width, so a long group header is not
                    // squeezed into the first column.
                    std::vector<Column> wide{columns.front()};
                    wide.front().width = area.width();
                    wide.front().align = Qt::AlignLeft;
                    Band band = textBand(wide, {header}, Bold);
                    band.keepWithNext = true;
                    bands.push_back(std::move(band));
                }
            }
        }

        if (m_layout.headingsWithRows) {
            // A copy for each row, tied to the next band so that headings do not end a page
            // without their row.
            Band rowHeadings = headingBand;
            rowHeadings.keepWithNext = true;
            bands.push_back(std::move(rowHeadings));
        }
        texts.clear();
        for (const Column& column : columns)
            texts << formatValue(table.value(row, column.index), column.format);
        bands.push_back(textBand(columns, texts, Body));
        // Each group level keeps its own sums, and every row is added to all levels that have a
        // footer, so outer totals do not depend on inner ones.
        for (size_t g = 0; g < groupCount; ++g)
            if (m_layout.groups[g].footer)
                groupSums[g].add(table, row, *m_layout.groups[g].footer, columns);
        if (m_layout.totals)
            grand.add(table, row, *m_layout.totals, columns);

        for (const PlacedDetail& d : details) {
            QString key;
            for (const auto& link : d.layout->link)
                key += keyText(table.value(row, link.first)) + u'\x1f';
            auto it = d.rows.constFind(key);
            // A row without details gets no detail headings and no detail totals.
            if (it == d.rows.constEnd())
                continue;
            // Ties the row, the detail headings and the first detail row together. Later detail
            // rows may go to the next page.
            bands.back().keepWithNext = true;
            bands.push_back(d.headings);
            Totaller detailSums;
            for (int detailRow : *it) {
                texts.clear();
                for (const Column& column : d.columns)
                    texts << formatValue(d.table->value(detailRow, column.index), column.format);
                bands.push_back(textBand(d.columns, texts, Body));
                if (d.layout->totals)
                    detailSums.add(*d.table, detailRow, *d.layout->totals, d.columns);
            }
            if (d.layout->totals) {
                // Ties the last detail row to the totals so that they do not start a page alone.
                bands.back().keepWithNext = true;
                bands.push_back(totalsBand(d.columns, *d.layout->totals, detailSums));
            }
        }
    }
    // An empty table prints no footers or totals, but the report header and page headings still
    // give one page.
    if (table.rowCount() > 0) {
        closeGroups(0);
        if (m_layout.totals)
            bands.push_back(totalsBand(columns, *m_layout.totals, grand));
    }
    // When headings go with the rows, an empty band takes the place of the page headings.
    paginate(bands, reportHeader, m_layout.headingsWithRows ? Band() : headingBand);
}

// Fills pages from top to bottom with y as the next free position. bodyTop marks where the body
// starts under the headings, so that y > bodyTop means the page already holds a body band.
void ReportRenderer::paginate(std::vector<Band>& bands, const std::vector<Band>& reportHeader,
                              const Band& headings)
{
    const double bottom = m_area.height() - m_footerHeight;
    double y = 0;
    double bodyTop = 0;
    auto place = [&](const Band& band) {
        Page& page = m_pages.back();
        // Moves a band from its own coordinates to its place on the page; y then advances by the
        // band's height.
        for (const TextOp& op : band.texts)
            page.texts.push_back({op.rect.translated(0, y), op.text, op.flags, op.font});
        for (const QLineF& line : band.lines)
            page.lines.push_back(line.translated(0, y));
        y += band.height;
    };
    auto newPage = [&] {
        m_pages.emplace_back();
        y = 0;
        // Only the first page carries the report header, while the headings are placed on each
        // page.
        if (m_pages.size() == 1)
            for (const Band& band : reportHeader)
                place(band);
        place(headings);
        y += m_pad / 2;
        bodyTop = y;
    };
    newPage();
    for (size_t i = 0; i < bands.size();) {
        // A run of bands kept together moves to the next page whole when it fits on one.
        size_t end = i;
        double height = bands[i].height;
        // The second test stops at the last band even if it is marked to stay with a next one.
        while (bands[end].keepWithNext && end + 1 < bands.size()) {
            ++end;
            height += bands[end].height;
        }
        // With bottom at 1000 and y at 900, a run of 150 starts a new page. On a page whose body
        // is still empty no new one is begun, as that would only leave a blank page behind.
        if (y + height > bottom && y > bodyTop)
            newPage();
        for (; i <= end; ++i) {
            // A run taller than a page is split here between its bands. A single band taller than
            // a page is placed anyway and runs past the bottom.
            if (y + bands[i].height > bottom && y > bodyTop)
                newPage();
            place(bands[i]);
        }
    }
}

// Needs the pages from layOut and a page number from 0 to pageCount() - 1. It does not change the
// layout, so pages can be painted in any order and more than once.
void ReportRenderer::paintPage(QPainter& painter, int page) const
{
    const Page& content = m_pages[size_t(page)];
    QPen pen(Qt::black);
    // The rule's thickness follows the resolution: 600 dots per inch give 4 device units, and 96
    // give the minimum of 1.
    pen.setWidthF(std::max(1.0, m_dpi / 150.0));
    painter.setPen(pen);
    for (const QLineF& line : content.lines)
        painter.drawLine(line);
    int font = -1;
    for (const TextOp& op : content.texts) {
        // The font is set only when it changes from one text to the next.
        if (op.font != font) {
            font = op.font;
            painter.setFont(m_fonts[font]);
        }
        painter.drawText(op.rect, op.flags, op.text);
    }
    if (m_layout.footer.isEmpty())
        return;
    auto footerText = [&](const QString& line) {
        QString text = line;
        // Page numbers are filled in now because their total is known only after paginate. Doing
        // it before substitute matters, as that would replace both names with empty text.
        text.replace(QLatin1String("{pages}"), QString::number(m_pages.size()));
        text.replace(QLatin1String("{page}"), QString::number(page + 1));
        return substitute(text, nullptr, -1, nullptr);
    };
    // The rule stands half a line below the top of the reserved strip, which leaves a gap under
    // the body.
    const double top = m_area.height() - m_footerHeight + m_lineHeight[Body] * 0.5;
    painter.drawLine(QLineF(0, top, m_area.width(), top));
    painter.setFont(m_fonts[Body]);
    // The three texts share one rectangle across the page and differ only in alignment, so long
    // ones can overlap.
    const QRectF rect(0, top + m_pad / 2, m_area.width(), m_lineHeight[Body]);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, footerText(m_layout.footer.left));
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop, footerText(m_layout.footer.center));
    painter.drawText(rect, Qt::AlignRight | Qt::AlignTop, footerText(m_layout.footer.right));
}

// Returns an empty text on success, otherwise the reason. On an early return the painter's
// destructor ends the painting.
QString ReportRenderer::render(QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("the output could not be opened");
    // Comes after begin so that the size and resolution are those of the opened device.
    layOut(device, QSizeF(device.width(), device.height()));
    for (int page = 0; page < pageCount(); ++page) {
        // begin has already opened the first page, so a new one is asked for only from the second
        // on.
        if (page > 0 && !device.newPage())
            return QStringLiteral("the output refused a new page");
        paintPage(painter, page);
    }
    // Ending the painter explicitly makes a failure to finish the output visible, which the
    // destructor could not report.
    if (!painter.end())
        return QStringLiteral("the output could not be written");
    return QString();
}
