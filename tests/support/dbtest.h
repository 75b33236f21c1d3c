#pragma once

#include "common/database.h"
#include "common/dialect.h"
#include "common/schema.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

// A fresh, empty database with the catalogue installed, on each dialect in turn.
// The database is also the program's connection for the test.
class DbTest : public ::testing::TestWithParam<Dialect::Kind>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the tables the test needs; the common tables by default.
    virtual void registerTables();

    Database& db();
    ConnectionSettings settings() const { return m_settings; }
    // A second connection to the same database, as another workstation would hold.
    std::unique_ptr<Database> openSecondConnection() const;
    bool isPostgres() const { return GetParam() == Dialect::Kind::Postgresql; }
    // The names of the database's indexes, in lower case.
    QStringList indexNames();
    // A write as another program makes it, past the program's own rules on what it stores (an
    // amount past what a box takes, say): the values bound as they stand.
    void writeAsAnotherProgram(const QString& sql, const QVariantList& values);

private:
    ConnectionSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_schema;
};

std::string dialectName(const ::testing::TestParamInfo<Dialect::Kind>& info);

// A row as text, each of the table's columns read by its declared type: the same on both dialects.
QString rowText(const Row& row, const TableDef& table);

#define FO_DB_TEST_SUITE(Suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(                                                                                \
        Dialects, Suite, ::testing::Values(Dialect::Kind::Sqlite, Dialect::Kind::Postgresql), dialectName)
