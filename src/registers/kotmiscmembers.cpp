/*
 * Fills and prints the lists of the KOT and misc status windows, with one StatusMember class for
 * each kind of list. Each fill reads the documents of the window's current selection, lets the row
 * builders turn them into rows and hands those to the window; some members also show totals beside
 * the list. Each print starts from the window's shown rows instead of reading the documents again,
 * so the report matches the screen. Members that override build create their widgets there, so
 * build must run before fill. The factories at the end are the only way to reach these classes
 * from outside.
 */
#include "kotmiscmembers.h"

#include "statuswindow.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"

#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/values.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Works on a copy of the window's selection: outlets, period and handed keys come from the window,
// while the lines flag and the kinds are overwritten here. Kinds set in the selection itself
// therefore have no effect.
std::vector<KotMiscDocument> readDocuments(StatusWindow& w, bool lines,
                                           DocumentKinds kinds = DocumentKinds::All)
{
    DocumentSelection sel = w.selection();
    sel.withLines = lines;
    sel.kinds = kinds;
    return KotMiscDocuments::read(gConnection(), sel);
}

void preview(const char* report, const ReportTable& table, const QString& caption)
{
    ReportService::preview(s(report), ReportData(table), ReportFormulas::company(caption));
}

QString period(StatusWindow& w, const char* between)
{
    return periodText(w.from(), s(between), w.to());
}

// The stay's charges: every kind option, the head totals and the two print layouts.
class ChargesViewer : public StatusMember
{
public:
    void build(StatusWindow& w, QBoxLayout* above, QBoxLayout* below) override
    {
        auto* kinds = new QGroupBox(&w);
        kinds->setObjectName(s("Frame2"));
        auto* row = new QHBoxLayout(kinds);
        // The order matters. chosenKinds finds the kind by a button's position and loaded takes
        // the last button as All, so a new option needs its kind at the same index there.
        const std::pair<const char*, const char*> options[] = {{"optGeneral", "General"},
                                                               {"optCompSplit", "Compl && Splitted"},
                                                               {"optSplit", "Splitted"},
                                                               {"optComp", "Complimentry"},
                                                               {"optAll", "All"}};
        for (const auto& [name, caption] : options) {
            auto* option = new QRadioButton(s(caption), kinds);
            option->setObjectName(s(name));
            row->addWidget(option);
            m_options.push_back(option);
        }
        m_telephoneOnly = new QCheckBox(s("Print Telephone Only"), kinds);
        m_telephoneOnly->setObjectName(s("ChkprintTeleponly"));
        m_telephoneOnly->setChecked(true);
        row->addWidget(m_telephoneOnly);
        above->addWidget(kinds);

        auto* totals = new QGroupBox(&w);
        totals->setObjectName(s("Frame3"));
        auto* line = new QHBoxLayout(totals);
        // Same order as the heads in showTotals, which writes to these labels by position.
        const char* const heads[] = {"LblExtrabed", "LblLaundry", "LblTelep",
                                     "lblKitchen",  "LblMiniBar", "LblOthers"};
        for (const char* name : heads) {
            auto* label = new QLabel(totals);
            label->setObjectName(s(name));
            line->addWidget(label);
            m_heads.push_back(label);
        }
        below->addWidget(totals);
        // An empty map gives each label its caption with a zero amount until the first fill.
        showTotals({});
    }

    // Starts on optAll, the last button added in build, so documents are listed whatever their
    // marks.
    void loaded(StatusWindow&) override { m_options.back()->setChecked(true); }

    void fill(StatusWindow& w) override
    {
        // Lines are read in any case, because the head totals are summed from line amounts and not
        // from the headers. List and totals share this one read and so cover the same documents.
        const std::vector<KotMiscDocument> documents = readDocuments(w, true, chosenKinds());
        // linesCarryKeys gives the 18 column form that viewerPrintTable copies cell by cell.
        w.showRows(documentRows(documents, {.lines = true, .linesCarryKeys = true}));
        showTotals(chargeHeadTotals(documents));
    }

    // The check box picks the layout, the caption and how line breaks are printed. The rows handed
    // over are the same either way.
    void print(StatusWindow& w) override
    {
        const bool telephone = m_telephoneOnly->isChecked();
        const std::vector<StatusRow> rows = w.shownRows();
        preview(telephone ? "CustomerTeleDetails" : "CustomerBillsDetails", viewerPrintTable(rows, telephone),
                viewerPrintCaption(rows, telephone));
    }

private:
    // Runs parallel to the buttons made in build: index 1, "Compl && Splitted", gives Both and
    // index 2 gives Separate. With no button checked the answer is All.
    DocumentKinds chosenKinds() const
    {
        const DocumentKinds kinds[] = {DocumentKinds::General, DocumentKinds::Both, DocumentKinds::Separate,
                                       DocumentKinds::Complimentary, DocumentKinds::All};
        for (size_t i = 0; i < m_options.size(); ++i)
            if (m_options[i]->isChecked())
                return kinds[i];
        return DocumentKinds::All;
    }

    void showTotals(const std::map<ChargeHead, Money>& totals)
    {
        const std::pair<ChargeHead, const char*> heads[] = {
            {ChargeHead::ExtraBed, "Extra Bed : "},  {ChargeHead::Laundry, "Laundry : "},
            {ChargeHead::Telephone, "Telephone : "}, {ChargeHead::Kitchen, "Kitchen : "},
            {ChargeHead::MiniBar, "Mini Bar : "},    {ChargeHead::Others, "Others : "}};
        for (size_t i = 0; i < m_heads.size(); ++i) {
            // A head that the map lacks is shown as zero.
            const auto it = totals.find(heads[i].first);
            m_heads[i]->setText(s(heads[i].second) +
                                (it == totals.end() ? Money() : it->second).toString00());
        }
    }

    // Plain pointers: the widgets are children of the window or of its group boxes, so Qt deletes
    // them and the member must not.
    std::vector<QRadioButton*> m_options;
    std::vector<QLabel*> m_heads;
    QCheckBox* m_telephoneOnly = nullptr;
};

// The list carries the rewritten mode and the print takes it from there, so a Room Service
// document marked complimentary and not separate appears as Complimentry in both.
class Detailed : public StatusMember
{
public:
    void fill(StatusWindow& w) override
    {
        w.showRows(documentRows(readDocuments(w, true), {.lines = true, .rewriteRoomService = true}));
    }

    void print(StatusWindow& w) override
    {
        preview("rpt_teno_DetailedKotReport", detailedPrintTable(w.shownRows()),
                s("Detailed KOT/Misc Report as on ") + period(w, " To "));
    }
};

class Consolidated : public StatusMember
{
public:
    void fill(StatusWindow& w) override
    {
        // Without lines each document is one row, in the 16 column form whose cells
        // consolidatedPrintTable picks by number.
        w.showRows(documentRows(readDocuments(w, false), {.lines = false}));
    }

    void print(StatusWindow& w) override
    {
        preview("rpt_teno_MISCKOTCHECKINGOFBILLSCONSOLIDATED", consolidatedPrintTable(w.shownRows()),
                s("MISC/KOT Checking of Bills Consolidate Report From   ") + period(w, "   To   "));
    }
};

class Lines : public StatusMember
{
public:
    // Lists item lines only: a document for which no line was read gets no row, while the other
    // lists still show its header.
    void fill(StatusWindow& w) override
    {
        w.showRows(lineRows(readDocuments(w, true)));
        // Each bill number stands once beside its lines, across outlets too.
        w.mergeFirstColumn();
    }

    void print(StatusWindow& w) override { previewList(w); }
};

class ModeColumns : public StatusMember
{
public:
    void build(StatusWindow& w, QBoxLayout* above, QBoxLayout* below) override
    {
        m_roomComplimentary = new QCheckBox(s("Include Room Complimentary in Complementary Column"), &w);
        m_roomComplimentary->setObjectName(s("chkComp"));
        above->addWidget(m_roomComplimentary);
        auto* row = new QHBoxLayout;
        // Box i shows the total of list column 5 + i, following the numbers modeColumn returns:
        // cash 5, room service 6, G/L 7, credit card 8, complementary 9.
        const std::pair<const char*, const char*> boxes[] = {{"txtCash", "Cash Total"},
                                                             {"TxtRoomServ", "Room Service Total"},
                                                             {"TxtGLAcc", "G/L Account Total"},
                                                             {"TxtCredirCards", "Credit Card Total"},
                                                             {"TxtCompl", "Complementary Total"}};
        for (const auto& [name, tip] : boxes) {
            QLineEdit* box = entryBox(&w, s(name));
            box->setReadOnly(true);
            box->setToolTip(s(tip));
            row->addWidget(box);
            m_totals.push_back(box);
        }
        below->addLayout(row);
    }

    void fill(StatusWindow& w) override
    {
        // Cleared before the read, so that the sums of an earlier selection do not stay on screen
        // if the read throws.
        for (QLineEdit* box : m_totals)
            box->clear();
        std::map<int, Money> totals;
        w.showRows(modeColumnRows(readDocuments(w, false), m_roomComplimentary->isChecked(), totals));
        for (int c = 5; c <= 9; ++c)
            m_totals[size_t(c - 5)]->setText(totals[c].toString00());
    }

    void print(StatusWindow& w) override
    {
        preview("rpt_teno_MiscKOTChannelWise", modeColumnPrintTable(w.shownRows()),
                s("MISC/KOT Channel Wise Report as on    ") + period(w, "   To   "));
    }

private:
    QCheckBox* m_roomComplimentary = nullptr;
    std::vector<QLineEdit*> m_totals;
};

class SalesTax : public StatusMember
{
public:
    void build(StatusWindow& w, QBoxLayout*, QBoxLayout* below) override
    {
        m_rates = pickGrid(&w, s("b_flexgrid2"), 5);
        // The last two of the five columns have a share of 0, and fill puts no items in them.
        m_format = GridFormat(s("<Tax Rate|<Amount|>Tax||"), {15, 20, 20, 0, 0}, 60);
        below->addWidget(m_rates);
        auto* row = new QHBoxLayout;
        auto* caption = new QLabel(s("Sale Amount + Discount : "), &w);
        caption->setObjectName(s("Label2"));
        m_sale = new QLabel(s("0.00"), &w);
        m_sale->setObjectName(s("Label3"));
        row->addWidget(caption);
        row->addWidget(m_sale);
        row->addStretch();
        below->addLayout(row);
        applyFormat(m_format, *m_rates);
    }

    void fill(StatusWindow& w) override
    {
        applyFormat(m_format, *m_rates);
        const std::vector<KotMiscDocument> documents = readDocuments(w, true);
        w.showRows(salesTaxRows(documents));
        // Keyed by the rate, so each distinct rate gets one row and the rows come out in ascending
        // order. The pair holds the amount first and the tax second.
        std::map<double, std::pair<Money, Money>> byRate;
        Money sale;
        for (const KotMiscDocument& d : documents) {
            // Adding the discount back gives the figure before it: net 90 and discount 10 count as
            // 100. Misc bills are included here but not in the rate table, so the two need not
            // agree.
            sale += d.net + d.discount;
            if (!d.isTicket())
                continue; // misc lines carry no tax
            for (const KotMiscLine& l : d.lines) {
                // A rate met for the first time starts at zero. Two lines at rate 5 with amounts
                // 100 and 40 and taxes 5 and 2 end as one row of 140 and 7.
                byRate[l.taxRate].first += l.amount;
                byRate[l.taxRate].second += l.tax;
            }
        }
        for (const auto& [rate, sums] : byRate) {
            const int r = m_rates->rowCount();
            m_rates->insertRow(r);
            const QString cells[] = {numberText(rate), sums.first.toString00(), sums.second.toString00()};
            for (int c = 0; c < 3; ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                item->setTextAlignment(m_format.cellAlignment(c));
                // The table takes ownership of the item, so nothing here deletes it.
                m_rates->setItem(r, c, item);
            }
        }
        m_sale->setText(sale.toString00());
    }

    void print(StatusWindow& w) override
    {
        preview("rpt_teno_salestax", salesTaxPrintTable(w.shownRows()),
                s("Sales Tax Report for Period ") + period(w, " To "));
    }

private:
    QTableWidget* m_rates = nullptr;
    QLabel* m_sale = nullptr;
    // Kept as a member because fill applies it again and takes each cell's alignment from it.
    GridFormat m_format;
};

} // namespace

// For lists without a report layout of their own: the printed columns follow the window's grid
// format, and those with a share of 0 are left out.
void previewList(StatusWindow& w)
{
    preview("grid", gridPrintTable(w.shownRows(), w.format()), w.descriptor().caption);
}

std::unique_ptr<StatusMember> makeChargesViewerMember()
{
    return std::make_unique<ChargesViewer>();
}

std::unique_ptr<StatusMember> makeDetailedMember()
{
    return std::make_unique<Detailed>();
}

std::unique_ptr<StatusMember> makeConsolidatedMember()
{
    return std::make_unique<Consolidated>();
}

std::unique_ptr<StatusMember> makeLineMember()
{
    return std::make_unique<Lines>();
}

std::unique_ptr<StatusMember> makeModeColumnMember()
{
    return std::make_unique<ModeColumns>();
}

std::unique_ptr<StatusMember> makeSalesTaxMember()
{
    return std::make_unique<SalesTax>();
}
