#pragma once

#include "reportdata.h"
#include "reportformulas.h"
#include "reportlayout.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// Lays a report out in bands (headings, group headers and footers, rows with their detail rows,
// totals) once per output device, then paints pages from that layout; zooming or turning pages in
// the preview does not lay out again.
class ReportRenderer
{
public:
    // data must outlive the renderer.
    ReportRenderer(ReportLayout layout, const ReportData& data, ReportFormulas formulas, QDateTime printed);

    // Empty when the data carries every table and field the layout reads; otherwise the reason.
    QString check() const;

    // Sets the layout's page size, orientation and margins on the device.
    void applyPageSetup(QPagedPaintDevice& device) const;
    // Paints every page on the device; empty on success, otherwise the reason.
    QString render(QPagedPaintDevice& device);

    int pageCount() const { return int(m_pages.size()); }

    // How a value is written in a format (C locale); Null is empty.
    static QString formatValue(const QVariant& value, ReportFormat format);

private:
    struct Column
    {
        QString field;
        QString heading;
        Qt::Alignment align;
        ReportFormat format;
        int index = -1; // column of the table
        double x = 0;
        double width = 0;
    };
    struct TextOp
    {
        QRectF rect;
        QString text;
        int flags = 0;
        int font = 0;
    };
    struct Band
    {
        std::vector<TextOp> texts;
        std::vector<QLineF> lines;
        double height = 0;
        bool keepWithNext = false;
    };
    struct Page
    {
        std::vector<TextOp> texts;
        std::vector<QLineF> lines;
    };
    struct Totaller;

    const ReportTable* mainTable() const;
    const ReportTable* detailTable(const ReportDetail& detail) const;
    std::optional<QString> formula(const QString& name) const;
    QString substitute(const QString& line, const ReportTable* table, int row, bool* leaveOut) const;

    void layOut(QPaintDevice& device, QSizeF area);
    std::vector<Column> placeColumns(const std::vector<ReportLayoutColumn>& columns, const ReportTable& table,
                                     double left, double width) const;
    Band textBand(const std::vector<Column>& columns, const QStringList& texts, int font) const;
    Band lineBand(const QString& text, int font) const;
    Band totalsBand(const std::vector<Column>& columns, const ReportTotals& totals,
                    const Totaller& sums) const;
    void paginate(std::vector<Band>& bands, const std::vector<Band>& reportHeader, const Band& headings);
    void paintPage(QPainter& painter, int page) const;

    ReportLayout m_layout;
    const ReportData& m_data;
    ReportFormulas m_formulas;
    QDateTime m_printed;

    // The layout of the last device.
    QSizeF m_area;
    int m_dpi = 0;
    QFont m_fonts[3]; // body, bold, title
    std::vector<QFontMetricsF> m_metrics;
    double m_lineHeight[3] = {};
    double m_pad = 0;
    double m_footerHeight = 0;
    std::vector<Page> m_pages;
};
