#pragma once

#include "common/clock.h"
#include "common/session.h"
#include "deskwork.h"
#include "support/dbtest.h"

// A database with the desk work's tables, and the clock and login it sets put back after each test.
class DeskWorkFixture : public DbTest
{
protected:
    void registerTables() override { DeskWork::registerTables(); }

    void TearDown() override
    {
        Clock::unfreeze();
        gLoginId = 0;
        gLoginName.clear();
        gUserLevel.clear();
        DbTest::TearDown();
    }
};
