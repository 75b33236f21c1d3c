#include "common/session.h"
#include "programareas.h"
#include "shell/windowregistry.h"
#include "support/clerk.h"
#include "support/dbtest.h"
#include "support/everywindow.h"
#include "support/scriptedui.h"
#include "windowkits/masterwindow.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSet>

#include <algorithm>

namespace {

class MasterAmountsTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        registerProgramAreas();
    }

    // Every figure of the master, typed by a clerk: fifteen nines keep the eleven that stay within
    // 99,999,999,999.99 and say so once, naming the box; a minus is refused, naming the box.
    void work(QWidget& window)
    {
        auto* master = dynamic_cast<MasterWindow*>(&window);
        if (!master)
            master = window.findChild<MasterWindow*>();
        if (!master)
            return;
        Clerk clerk(window);
        for (const Field& f : master->form().fields) {
            const bool figure = f.kind == Field::Kind::Number || f.kind == Field::Kind::Amount ||
                                f.kind == Field::Kind::Money;
            auto* box = window.findChild<QLineEdit*>(f.control);
            if (!figure || !f.shown() || f.hidden || !box || !box->isEnabled() || box->isReadOnly())
                continue;
            const QString where = master->objectName() + u' ' + f.control;
            // The booking's guest form cannot bring its stay tab forward by a click (reported); the same
            // boxes are worked in the guest master.
            if (master->objectName() == QStringLiteral("frm_teno_GuestMaster_new") && !f.tab.isEmpty())
                continue;
            SCOPED_TRACE(where.toStdString());
            QString caption = f.label;
            caption.remove(u'&');
            while (caption.endsWith(u':') || caption.endsWith(u' '))
                caption.chop(1);
            const QByteArray control = f.control.toLatin1();
            clerk.openTabOf(control.constData());
            m_ui.clear();
            clerk.fill(control.constData(), QStringLiteral("999999999999999"));
            // A box whose column holds fewer digits stops at its own length, silently.
            const bool reachesRange = box->maxLength() > 11;
            EXPECT_EQ(box->text(), QString(std::min(11, box->maxLength()), u'9'));
            EXPECT_EQ(m_ui.texts(),
                      reachesRange ? QStringList{caption + QStringLiteral(": the amount is out of range")}
                                   : QStringList());
            m_ui.clear();
            clerk.fill(control.constData(), QStringLiteral("-5"));
            EXPECT_EQ(box->text(), QStringLiteral("5"));
            EXPECT_EQ(m_ui.texts(), QStringList{caption + QStringLiteral(" cannot be negative")});
            m_worked.insert(where);
        }
    }

    ScriptedUi m_ui;
    QSet<QString> m_worked;
};

} // namespace

TEST_P(MasterAmountsTest, EveryFigureOfEveryMasterKeepsTheRangeAndRefusesASignNamingItsBox)
{
    gLoginId = 1;
    gUserLevel = QStringLiteral("admin");
    VisitEveryCataloguedWindow(m_ui, [this](QWidget& window, bool) { work(window); });
    // The masters that hold money: rates, tariffs, prices, salaries, stock.
    for (const char* expected :
         {"frm_teno_RoomTariffMaster txtRoomSingle", "frm_teno_RoomTariffMaster txtRoomDouble",
          "Frm_vuk_rate_master txtRateRoom", "frm_teno_RoomNumberMaster txtCommissionAmount"})
        EXPECT_TRUE(m_worked.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_GT(m_worked.size(), 30) << QStringList(m_worked.begin(), m_worked.end()).join(u", ").toStdString();
}

FO_DB_TEST_SUITE(MasterAmountsTest);
