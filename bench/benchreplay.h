#pragma once

#include "common/database.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The statements a piece of the program runs, caught with their values, and run again raw: each
// prepared once beforehand, then bound, run and every value of every row fetched through the
// driver, with nothing made of the rows. The program's time against this one says what the
// program adds to the database's own work.
class StatementReplay
{
public:
    explicit StatementReplay(Database& db) : m_db(db) {}

    // Runs the code once, catching what it sends.
    void capture(const std::function<void()>& code)
    {
        m_caught.clear();
        m_db.watchStatements([this](const QString& sql, const SqlParams& params) {
            m_caught.push_back({sql, params});
        });
        code();
        m_db.watchStatements({});
        for (const Caught& c : m_caught)
            if (!m_prepared.count(c.sql)) {
                auto query = std::make_unique<QSqlQuery>(m_db.handle());
                query->setForwardOnly(true);
                query->prepare(c.sql);
                m_prepared.emplace(c.sql, std::move(query));
            }
    }

    int statements() const { return int(m_caught.size()); }

    // Runs the caught statements once more, raw; the rows they fetched.
    qint64 replay()
    {
        qint64 rows = 0;
        for (const Caught& c : m_caught) {
            QSqlQuery& query = *m_prepared.at(c.sql);
            for (int i = 0; i < int(c.params.size()); ++i)
                query.bindValue(i, m_db.dialect().toBindValue(c.params[size_t(i)].variant()));
            query.exec();
            const int columns = query.record().count();
            while (query.next()) {
                ++rows;
                for (int i = 0; i < columns; ++i)
                    (void)query.value(i);
            }
            query.finish();
        }
        return rows;
    }

    // Milliseconds per replay over a few runs.
    double replayMs(int runs)
    {
        replay();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < runs; ++i)
            replay();
        return double(timer.nsecsElapsed()) / 1e6 / runs;
    }

    // Which scans and indexes each caught statement uses, one line a statement.
    QStringList plans()
    {
        QStringList lines;
        std::map<QString, bool> seen;
        for (const Caught& c : m_caught) {
            if (seen[c.sql] || !c.sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
                continue;
            seen[c.sql] = true;
            lines << planOf(c);
        }
        return lines;
    }

private:
    struct Caught
    {
        QString sql;
        SqlParams params;
    };

    QString planOf(const Caught& c)
    {
        const bool lite = m_db.dialect().kind() == Dialect::Kind::Sqlite;
        QSqlQuery query(m_db.handle());
        QStringList steps;
        if (lite) {
            query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql);
            for (int i = 0; i < int(c.params.size()); ++i)
                query.bindValue(i, m_db.dialect().toBindValue(c.params[size_t(i)].variant()));
            query.exec();
            while (query.next())
                steps << query.value(3).toString();
        } else {
            // A server explains no prepared statement: the values go into the text.
            query.exec(QStringLiteral("EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF) ") + inlined(c));
            static const QRegularExpression node(QStringLiteral("(Scan|Filter:|Cond:)"));
            while (query.next()) {
                const QString line = query.value(0).toString().trimmed();
                if (node.match(line).hasMatch())
                    steps << line;
            }
        }
        return QStringLiteral("    %1\n      %2").arg(c.sql.left(90), steps.join(QStringLiteral("\n      ")));
    }

    QString inlined(const Caught& c)
    {
        QString text;
        int next = 0;
        for (const QChar ch : c.sql) {
            if (ch != u'?' || next >= int(c.params.size())) {
                text += ch;
                continue;
            }
            const QVariant v = m_db.dialect().toBindValue(c.params[size_t(next++)].variant());
            QSqlField field(QString(), v.metaType());
            field.setValue(v);
            text += m_db.handle().driver()->formatValue(field);
        }
        return text;
    }

    Database& m_db;
    std::vector<Caught> m_caught;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
};
