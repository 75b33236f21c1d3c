#include "venues/venueconfig.h"

#include <gtest/gtest.h>

namespace {

struct Expected
{
    VenueKind kind;
    StayKind tag;
    const char* booking;
    const char* caption;
    const char* namedCaption; // the caption's start while a first name is shown
    const char* bill;
    const char* billCaption;
    const char* bookMenu;
    const char* billMenu;
    const char* lumpSum;
    const char* companyNull;
    VenueProfile profile;
    int registrationTab;
};

const Expected kRows[] = {
    {VenueKind::ConferenceRoom, StayKind::Conference, "frm_vuk_Conference", "Conference Entry Form",
     "Conference Entry : ", "frm_mobelz_billConference", "Conference Bill", "mnuConfBook", "mnuconfBilling",
     "Consolidated", "0", VenueProfile::AllShown, 4},
    {VenueKind::Banquet, StayKind::Banquet, "frm_vuk_Banquet", "Banquet Entry Form",
     "Banquet Entry : ", "frm_mobelz_billbanquet", "Banquet Bill", "mnuBanquetBook", "mnuBanquetBilling",
     "Conslidated", "0", VenueProfile::AllShown, 3},
    {VenueKind::Lawn, StayKind::Lawn, "frm_vuk_Lawn", "Lawn Entry Form",
     "Lawn Entry : ", "frm_mobelz_bilLawn", "Lawn Bill", "mnuLawnBook", "mnuLawnBilling", "Conslidated", "",
     VenueProfile::AllShown, 3},
    {VenueKind::Hall, StayKind::Hall, "frm_vuk_Hall", "Hall Entry Form",
     "Hall Entry : ", "frm_mobelz_billHall", "Hall Bill", "mnuHallBook", "mnuHallBilling", "Conslidated", "",
     VenueProfile::Hall, 3},
};

} // namespace

TEST(VenueConfig, EachRowHoldsItsVenuesValuesAndIsFoundByKindTagAndWindow)
{
    ASSERT_EQ(venueConfigs().size(), std::size(kRows));
    for (const Expected& e : kRows) {
        SCOPED_TRACE(e.booking);
        const VenueConfig* c = venueConfigOfKind(e.kind);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->tag, e.tag);
        EXPECT_EQ(c->bookingWindow, QLatin1String(e.booking));
        EXPECT_EQ(c->bookingCaption, QLatin1String(e.caption));
        EXPECT_EQ(c->firstNameCaptionPrefix, QLatin1String(e.namedCaption));
        EXPECT_EQ(c->billWindow, QLatin1String(e.bill));
        EXPECT_EQ(c->billCaption, QLatin1String(e.billCaption));
        EXPECT_EQ(c->billRoomType(), int(e.kind));
        EXPECT_EQ(c->bookMenuItem, QLatin1String(e.bookMenu));
        EXPECT_EQ(c->billMenuItem, QLatin1String(e.billMenu));
        EXPECT_EQ(c->lumpSumCaption, QLatin1String(e.lumpSum));
        EXPECT_EQ(c->companyNullText, QLatin1String(e.companyNull));
        EXPECT_EQ(c->profile, e.profile);
        EXPECT_EQ(c->registrationTab, e.registrationTab);
        // The same in every row.
        EXPECT_EQ(c->dayWindowPrefix, QStringLiteral("CONFERENV"));
        EXPECT_EQ(c->advanceNarration, QStringLiteral("By Guest, Conference Entry no:"));
        EXPECT_EQ(c->billRightsKey, QStringLiteral("frm_mobelz_bill"));
        EXPECT_EQ(c->billViewerRightsKey, QStringLiteral("frm_vuk_status_MISCKOTdetailedDISP"));
        EXPECT_EQ(c->billReport, QStringLiteral("rpt_teno_Conferencebill"));
        EXPECT_EQ(c->separateBillReport, QStringLiteral("rpt_teno_Conferencebills"));

        EXPECT_EQ(venueConfigOfKind(int(e.kind)), c);
        EXPECT_EQ(venueConfigOfTag(e.tag), c);
        EXPECT_EQ(venueConfigOfWindow(QString::fromLatin1(e.booking).toUpper()), c);
        EXPECT_EQ(venueConfigOfWindow(QString::fromLatin1(e.bill).toLower()), c);
    }
    EXPECT_EQ(venueConfigOfKind(VenueKind::GuestRoom), nullptr);
    EXPECT_EQ(venueConfigOfKind(5), nullptr);
    EXPECT_EQ(venueConfigOfTag(StayKind::Reservation), nullptr);
    EXPECT_EQ(venueConfigOfWindow(QStringLiteral("frm_vuk_reserv")), nullptr);
}

TEST(VenueConfig, BillSideMemberData)
{
    const VenueConfig& lawn = *venueConfigOfKind(VenueKind::Lawn);
    const VenueConfig& conference = *venueConfigOfKind(VenueKind::ConferenceRoom);
    const VenueConfig& banquet = *venueConfigOfKind(VenueKind::Banquet);
    const VenueConfig& hall = *venueConfigOfKind(VenueKind::Hall);

    EXPECT_EQ(lawn.hiddenBillBoxes.size(), 15);
    EXPECT_FALSE(lawn.hiddenBillBoxes.contains(QStringLiteral("txtrcptsupp")));
    EXPECT_EQ(conference.hiddenBillBoxes.size(), 16);
    EXPECT_TRUE(conference.hiddenBillBoxes.contains(QStringLiteral("txtrcptsupp")));
    EXPECT_TRUE(banquet.hiddenBillBoxes.isEmpty());
    EXPECT_TRUE(hall.hiddenBillBoxes.isEmpty());

    EXPECT_TRUE(lawn.printPreviewAtOpening);
    EXPECT_TRUE(conference.printPreviewAtOpening);
    EXPECT_EQ(lawn.lockedBillEditorBoxes, (QStringList{"txt_servcharg", "txt_salestax"}));
    EXPECT_TRUE(hall.lockedBillEditorBoxes.isEmpty());

    EXPECT_EQ(banquet.refusedModifyText, QStringLiteral("User don't have permission of modifying records"));
    for (const VenueConfig* c : {&lawn, &hall, &conference})
        EXPECT_EQ(c->refusedModifyText, QStringLiteral("User don't have permission of adding new records"));
}
