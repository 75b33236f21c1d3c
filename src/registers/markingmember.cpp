/*
 * Shows KOT and misc documents as a ticked list and writes the ticks back as one of two marks. The
 * chosen radio button decides both which mark the ticks display and which one is written, so
 * changing it refills the list. fill reads the documents, restores the last heading sort and sets
 * the ticks; mark collects the ticks with each document's id and version and writes both kinds in
 * one transaction. build has to run first, because the other methods use the widgets it creates.
 */
#include "kotmiscmembers.h"

#include "statuswindow.h"

#include "charges/miscmarks.h"
#include "kitchen/kotmarks.h"
#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "shell/rights.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/session.h"
#include "common/values.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Shown when a writer refuses without supplying a notice of its own.
const QString kStale = QStringLiteral("Cant Modify Record, Someone has changes record");

// The complimentary or separate mark of many tickets and misc bills at once.
class Marking : public StatusMember
{
public:
    explicit Marking(bool handed) : m_handed(handed) {}

    void build(StatusWindow& w, QBoxLayout* above, QBoxLayout* below) override
    {
        auto* criteria = new QGroupBox(s("Select Criteria"), &w);
        auto* options = new QHBoxLayout(criteria);
        const char* const captions[] = {"Complementary", "Seperated"};
        for (int i = 0; i < 2; ++i) {
            auto* option = new QRadioButton(s(captions[i]), criteria);
            option->setObjectName(s("Opt_crit(%1)").arg(i));
            options->addWidget(option);
            m_options[i] = option;
            // The clicked signal is used because setChecked does not emit it: the initial choice
            // below then causes no refill while m_mark is still null, and one change of option
            // gives one refill rather than two.
            QObject::connect(option, &QRadioButton::clicked, &w, [this, &w, i] { optionClicked(w, i); });
        }
        m_options[0]->setChecked(true);
        auto* search = new QHBoxLayout;
        m_searchLabel = new QLabel(s("Search :"), &w);
        m_searchLabel->setObjectName(s("lblSearch"));
        m_search = entryBox(&w, s("txtSearch"));
        QObject::connect(m_search, &QLineEdit::textChanged, &w, [this, &w] { find(w); });
        search->addWidget(criteria);
        search->addWidget(m_searchLabel);
        search->addWidget(m_search);
        above->addLayout(search);

        auto* frame = new QGroupBox(&w);
        frame->setObjectName(s("Frame3"));
        m_mark = commandButton(frame, s("CMDMARKSEP"), s("Mark C&omplementary"));
        (new QHBoxLayout(frame))->addWidget(m_mark);
        QObject::connect(m_mark, &QPushButton::clicked, &w, [this, &w] { mark(w); });
        below->addWidget(frame);

        // A header emits sectionClicked only while its sections are clickable. Sorting is done by
        // hand in headingClicked, which also has to remember the column for the search.
        QHeaderView* header = w.checkList()->header();
        header->setSectionsClickable(true);
        QObject::connect(header, &QHeaderView::sectionClicked, &w,
                         [this, &w](int c) { headingClicked(w, c); });
    }

    void fill(StatusWindow& w) override
    {
        // A user refused the view sees no list, whichever button refills it.
        if (guardedCall([&] { return CurrentUser::mayView(w.descriptor().name, 0); }) != true)
            return;
        w.showRows(markingRows(KotMiscDocuments::read(gConnection(), w.selection())));
        // Until a heading is clicked m_sortColumn is -1 and the rows keep the order in which they
        // were read.
        if (m_sortColumn >= 0)
            w.checkList()->sortItems(m_sortColumn, m_order);
        // The rows are fetched again after the sort, because setTick below takes the same index as
        // the row it belongs to.
        const std::vector<StatusRow> rows = w.shownRows();
        // A Null mark compares unequal to true and leaves the row unticked. A document with
        // complimentary true and separate Null is ticked under the first option and unticked under
        // the second.
        for (int i = 0; i < int(rows.size()); ++i)
            w.setTick(i,
                      (complimentary() ? rows[size_t(i)].complimentary : rows[size_t(i)].separate) == true);
    }

    void print(StatusWindow& w) override
    {
        // The member serves two windows' needs: a handed one previews the list itself, the other
        // fills a named report from the shown rows.
        if (m_handed) {
            previewList(w);
            return;
        }
        ReportService::preview(s("rpt_teno_MiscKotStatus"), ReportData(markingPrintTable(w.shownRows())),
                               ReportFormulas::company(s("Detailed KOT/Misc Report as on    ") +
                                                       periodText(w.from(), s("   To   "), w.to())));
    }

private:
    // False means the separate mark. The two radio buttons share a parent and so exclude each
    // other, and build checks the first, so one of them is checked from then on.
    bool complimentary() const { return m_options[0]->isChecked(); }

    // A click on the option already chosen also arrives here, so ticks not yet written are
    // replaced by the stored marks in that case too.
    void optionClicked(StatusWindow& w, int index)
    {
        m_mark->setText(index == 0 ? s("Mark Complementary") : s("Mark Seperated"));
        w.FillList();
    }

    void headingClicked(StatusWindow& w, int column)
    {
        m_searchLabel->setText(s("Search ") + w.checkList()->headerItem()->text(column));
        // This must compare with the old m_sortColumn, so the field is updated afterwards.
        // Clicking column 3 three times sorts ascending, descending, ascending; a click on column
        // 5 then starts ascending again.
        m_order = column == m_sortColumn && m_order == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                          : Qt::AscendingOrder;
        m_sortColumn = column;
        w.checkList()->sortItems(column, m_order);
    }

    // The first row whose cell in the searched column starts with the typed text; nothing is hidden.
    void find(StatusWindow& w)
    {
        QTreeWidget* list = w.checkList();
        // Both sides are put in upper case, so letter case does not matter. Only the cell is
        // trimmed, so a leading space in the typed text counts.
        const QString wanted = m_search->text().toUpper();
        // Before any heading click m_sortColumn is -1, and the search then uses column 0.
        const int column = std::max(m_sortColumn, 0);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (asciiTrim(item->text(column)).toUpper().startsWith(wanted)) {
                list->setCurrentItem(item);
                list->scrollToItem(item);
                return;
            }
        }
    }

    void mark(StatusWindow& w)
    {
        const QString window = w.descriptor().name;
        // An empty result from guardedCall is also unequal to true, so a check that gives no
        // answer stops the marking as a refusal does.
        if (guardedCall([&] { return CurrentUser::mayModify(window, 0); }) != true) {
            ui().notice(s("User don't have permission of modifying records"));
            return;
        }
        std::vector<ChargeMarkRow> tickets;
        std::vector<ChargeMarkRow> bills;
        const std::vector<StatusRow> rows = w.shownRows();
        for (int i = 0; i < int(rows.size()); ++i) {
            const StatusRow& row = rows[size_t(i)];
            // Unticked rows are collected as well, so that taking a tick away can reach the
            // writer. The version is the one read with the list.
            const ChargeMarkRow marked{row.document.id, w.ticked(i), row.version};
            if (row.document.kind.compare(s("KOT"), Qt::CaseInsensitive) == 0)
                tickets.push_back(marked);
            else if (row.document.kind.compare(s("Misc"), Qt::CaseInsensitive) == 0)
                bills.push_back(marked);
        }
        const ChargeMark which = complimentary() ? ChargeMark::Complimentary : ChargeMark::Separate;
        // Kept outside the lambda, which can return only true or false, so the reason for a
        // refusal survives until the messages below.
        std::optional<PostingNotice> refusal;
        // The result has three states: true after the commit, false when a writer refused, and
        // empty when guardedCall produced no value. The empty state shows no message here and does
        // not refill.
        const std::optional<bool> written = guardedCall([&] {
            Database& db = gConnection();
            Transaction t(db);
            db.lockTables({s("KOT"), s("Misc_exp")}); // both marked before either posts
            // A document whose complimentary mark turns is posted again in this transaction.
            const ChargeMarkContext context{gLoginId, Clock::now(), LoadPostingSetupForUser(db, gLoginId),
                                            Clock::workstation().date()};
            // Misc bills are tried only after the tickets report Written, so the check that
            // follows sees the first refusal, and the commit is reached only when both succeeded.
            ChargeMarkResult result = WriteKotMarks(db, which, tickets, context);
            if (result.outcome == ChargeMarkOutcome::Written)
                result = WriteMiscMarks(db, which, bills, context);
            if (result.outcome != ChargeMarkOutcome::Written) {
                refusal = result.notice;
                return false;
            }
            t.commit();
            return true;
        });
        // The ticks stay as the user set them.
        if (written == false && refusal)
            ui().notice(refusal->text, refusal->title);
        else if (written == false)
            ui().plain(kStale);
        // Refilling reads the documents' current versions, which the next marking sends back.
        if (written == true)
            w.FillList();
    }

    bool m_handed = false;
    QRadioButton* m_options[2] = {nullptr, nullptr};
    QPushButton* m_mark = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_search = nullptr;
    int m_sortColumn = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

} // namespace

std::unique_ptr<StatusMember> makeMarkingMember(bool handed)
{
    return std::make_unique<Marking>(handed);
}
