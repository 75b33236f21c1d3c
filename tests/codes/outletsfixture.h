#pragma once

#include "codesfixture.h"

#include "common/inuselinks.h"
#include "common/pickdialog.h"
#include "common/schema.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

// The outlet and item masters on a fresh database, with stand-ins for the ticket and misc bill
// tables registered the way the stay area registers its own: they keep their outlets and lock
// the outlets' kind.
class OutletsTest : public CodesTest
{
protected:
    void registerTables() override
    {
        CodesTest::registerTables();
        SchemaCatalogue& catalogue = SchemaCatalogue::global();
        InUseLinks& links = InUseLinks::global();
        for (const char* name : {"fixture_tickets", "fixture_misc_bills"}) {
            const QString table = QString::fromLatin1(name);
            catalogue.add(
                TableDef(table).identity(QStringLiteral("ticket_id")).integer(QStringLiteral("ChannelID")));
            const InUseLink use{.table = table,
                                .column = QStringLiteral("ChannelID"),
                                .masterTable = QStringLiteral("ChannelMaster"),
                                .masterColumn = QStringLiteral("Channelid")};
            links.add(use);
            InUseLink lock = use;
            lock.effect = InUseLink::Effect::LocksField;
            lock.lockedColumn = QStringLiteral("KotMis");
            links.add(lock);
        }
    }

    void TearDown() override
    {
        InUseLinks::global().clear();
        CodesTest::TearDown();
    }

    template <typename W = QWidget> static W* find(QWidget& w, const char* name)
    {
        return FormTest::find<W>(w, name);
    }

    static void type(QWidget& w, const char* name, const QString& text) { FormTest::type(w, name, text); }

    static void choose(QWidget& w, const char* list, const QString& text)
    {
        auto* box = find<QComboBox>(w, list);
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << text.toStdString();
    }

    // The dialog shown by this name picks the row whose column reads the text (or closes unpicked).
    void pickOnModal(const char* window, const QString& text, int column = 1)
    {
        FormTest::pickOnModal(m_ui, window, text, column);
    }

    // The texts of one grid column, as a dialog lists them.
    static QStringList column(PickDialog& dialog, int c)
    {
        QStringList texts;
        for (int r = 0; r < dialog.grid()->rowCount(); ++r)
            texts << dialog.grid()->item(r, c)->text();
        return texts;
    }

    Row row(const QString& sql, const SqlParams& params = {}) { return db().first(sql, params).value(); }

    void addAccount(qint64 id, const QString& code, const QString& name)
    {
        db().exec(QStringLiteral("INSERT INTO \"order\" (ORDID, ORDNO, PARNAM) VALUES (?, ?, ?)"),
                  {id, code, name});
    }
};
