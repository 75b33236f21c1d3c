#pragma once

#include "codes/codemasterwindow.h"
#include "codes/codes.h"
#include "codes/codesearchdialog.h"
#include "codes/codetables.h"
#include "codes/codetablestore.h"
#include "common/session.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The code tables on a fresh database, a scripted UI and helpers to work a master as a user would.
class CodesTest : public DbTest
{
protected:
    void registerTables() override { registerCodesSchema(); }

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gLoginId = 7;
        gUserLevel = QStringLiteral("admin");
    }

    static const CodeTableDescriptor& member(const char* window)
    {
        const CodeTableDescriptor* d = findCodeTable(QString::fromLatin1(window));
        EXPECT_NE(d, nullptr) << window;
        return *d;
    }

    // The code, the description, then a plausible text for each further box.
    static QStringList entry(const CodeTableDescriptor& d, const QString& code, const QString& description)
    {
        QStringList values{code, description};
        for (size_t i = 2; i < d.fields.size(); ++i)
            values << (d.fields[i].kind == Field::Kind::Text    ? QStringLiteral("line %1").arg(i)
                       : d.fields[i].kind == Field::Kind::Money ? QStringLiteral("%1.00").arg(i * 10)
                                                                : QStringLiteral("%1").arg(i * 10));
        return values;
    }

    static void type(CodeMasterWindow& w, const QStringList& values)
    {
        for (size_t i = 0; i < w.descriptor().fields.size(); ++i)
            box(w, int(i))->setText(values.value(qsizetype(i)));
    }

    static QLineEdit* box(CodeMasterWindow& w, int field)
    {
        return w.findChild<QLineEdit*>(w.descriptor().fields[size_t(field)].control);
    }

    static QStringList shown(CodeMasterWindow& w)
    {
        QStringList values;
        for (size_t i = 0; i < w.descriptor().fields.size(); ++i)
            values << box(w, int(i))->text();
        return values;
    }

    static QPushButton* button(QWidget& w, const char* name)
    {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    static void click(QWidget& w, const char* name) { button(w, name)->click(); }

    // The search dialog picks the row with this code when it is shown.
    void pickOnSearch(const CodeTableDescriptor& d, const QString& code)
    {
        m_ui.onModal(d.searchWindow, [code](QDialog& dialog) {
            auto* search = qobject_cast<CodeSearchDialog*>(&dialog);
            PickGrid* grid = search->grid();
            for (int r = 0; r < grid->rowCount(); ++r) {
                if (grid->item(r, 1)->text() == code) {
                    grid->setCurrentCell(r, 1);
                    return search->selectRow() ? int(QDialog::Accepted) : int(QDialog::Rejected);
                }
            }
            return int(QDialog::Rejected);
        });
    }

    CodeTableStore store(const CodeTableDescriptor& d) { return CodeTableStore(d, db()); }

    std::optional<Row> stored(const CodeTableDescriptor& d, qint64 key)
    {
        return db().first(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(d.table, d.keyColumn), {key});
    }

    void grant(qint64 user, const CodeTableDescriptor& d, bool add, bool modify, bool view, bool del)
    {
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {++m_rightsKey, user, d.window, add, modify, view, del, true});
    }

    ScriptedUi m_ui;
    qint64 m_rightsKey = 0;
};
