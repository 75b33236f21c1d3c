#pragma once

#include "deskwork.h"

#include "common/clock.h"
#include "common/database.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Each save of a desk-work step timed against the raw SQL of the same rows on the same database: the
// step runs once inside a transaction that is rolled back, its statements caught save by save with
// their values; each save's statements then run again raw (prepared beforehand, bound, run, every value
// of every row fetched, nothing made of them) inside a transaction that is rolled back too. Neither
// figure holds a commit. The step then runs for real (untimed), so the next one meets what it left.
class SaveReplay
{
public:
    explicit SaveReplay(Database& db) : m_db(db) {}

    // By kind of save: the program's time and the raw SQL's, in microseconds.
    struct Times
    {
        std::vector<qint64> program;
        std::vector<qint64> raw;
    };
    const std::map<QString, Times>& times() const { return m_times; }

    void step(DeskWork& work)
    {
        struct Save
        {
            QString kind;
            qint64 micros = 0;
            std::vector<std::pair<QString, SqlParams>> statements;
        };
        std::vector<Save> saves;
        bool on = false;
        QElapsedTimer timer;
        DeskWork dry = work;
        dry.watchSaves([&](const QString& kind, bool ended) {
            on = !ended;
            if (!ended) {
                saves.push_back({kind, 0, {}});
                timer.start();
            } else {
                saves.back().micros = timer.nsecsElapsed() / 1000;
            }
        });
        m_db.watchStatements([&](const QString& sql, const SqlParams& params) {
            if (on)
                saves.back().statements.emplace_back(sql, params);
        });
        const QDateTime now = Clock::now();
        // The step's saves are one transaction here, each taking its locks in the order again.
        m_db.checkLockOrder(false);
        try {
            Transaction undone(m_db);
            dry.step();
        } catch (const std::exception&) {
            saves.clear(); // a refusal the step did not take as one: nothing to compare
        }
        m_db.checkLockOrder(true);
        m_db.watchStatements({});
        Clock::freeze(now);
        for (const Save& save : saves) {
            Times& t = m_times[save.kind];
            t.program.push_back(save.micros);
            t.raw.push_back(raw(save.statements));
        }
        work.step();
    }

    // The code's statements, run once in a transaction rolled back, then raw as above `runs` times:
    // the median of the raw SQL's microseconds (one run alone is at the mercy of whatever else the
    // machine is doing).
    qint64 rawOf(const std::function<void()>& code, int runs = 1)
    {
        std::vector<std::pair<QString, SqlParams>> statements;
        m_db.watchStatements(
            [&](const QString& sql, const SqlParams& params) { statements.emplace_back(sql, params); });
        const QDateTime now = Clock::now();
        {
            Transaction undone(m_db);
            code();
        }
        m_db.watchStatements({});
        Clock::freeze(now);
        std::vector<qint64> micros;
        for (int i = 0; i < std::max(1, runs); ++i)
            micros.push_back(raw(statements));
        std::sort(micros.begin(), micros.end());
        return micros[micros.size() / 2];
    }

private:
    qint64 raw(const std::vector<std::pair<QString, SqlParams>>& statements)
    {
        for (const auto& [sql, params] : statements)
            if (!m_prepared.count(sql)) {
                auto query = std::make_unique<QSqlQuery>(m_db.handle());
                query->setForwardOnly(true);
                query->prepare(sql);
                m_prepared.emplace(sql, std::move(query));
            }
        QSqlQuery(m_db.handle()).exec(m_db.dialect().beginStatement());
        QElapsedTimer timer;
        timer.start();
        for (const auto& [sql, params] : statements) {
            QSqlQuery& query = *m_prepared.at(sql);
            for (int i = 0; i < int(params.size()); ++i)
                query.bindValue(i, m_db.dialect().toBindValue(params[std::size_t(i)].variant()));
            query.exec();
            const int columns = query.record().count();
            while (query.next())
                for (int i = 0; i < columns; ++i)
                    (void)query.value(i);
            query.finish();
        }
        const qint64 micros = timer.nsecsElapsed() / 1000;
        QSqlQuery(m_db.handle()).exec(QStringLiteral("ROLLBACK"));
        return micros;
    }

    Database& m_db;
    std::map<QString, Times> m_times;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
};
