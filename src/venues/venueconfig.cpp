#include "venueconfig.h"

#include "billing/billwindowkind.h"

namespace {

const QString kDayWindowPrefix = QStringLiteral("CONFERENV");
const QString kAdvanceNarration = QStringLiteral("By Guest, Conference Entry no:");
const QString kBillRightsKey = QStringLiteral("frm_mobelz_bill");
const QString kBillViewerRightsKey = QStringLiteral("frm_vuk_status_MISCKOTdetailedDISP");
const QString kBillReport = QStringLiteral("rpt_teno_Conferencebill");
const QString kSeparateBillReport = QStringLiteral("rpt_teno_Conferencebills");
const QString kAddRefusal = QStringLiteral("User don't have permission of adding new records");
const QString kModifyRefusal = QStringLiteral("User don't have permission of modifying records");

// The lawn's and the conference's bill boxes that are held and saved but never shown.
QStringList hiddenBillGroup()
{
    return {QStringLiteral("txtGuestno"),        QStringLiteral("reservation_id"),
            QStringLiteral("txt_grnd_ttl_amt"),  QStringLiteral("Txt_schargrate"),
            QStringLiteral("Txt_luxurytaxrate"), QStringLiteral("Txt_salestaxrate"),
            QStringLiteral("txt_disc_rate"),     QStringLiteral("Txt_luxurytaxAmt"),
            QStringLiteral("Txt_salestaxAmt"),   QStringLiteral("txt_room_services"),
            QStringLiteral("txtrcpt"),           QStringLiteral("txt_Voucno"),
            QStringLiteral("txt_Voucno1"),       QStringLiteral("txt_Voucno2"),
            QStringLiteral("txt_Voucno3")};
}

VenueConfig venue(VenueKind kind, StayKind tag, const char* name)
{
    const QString n = QString::fromLatin1(name);
    return VenueConfig{
        .kind = kind,
        .tag = tag,
        .name = n,
        .bookingWindow = {},
        .bookingCaption = n + QStringLiteral(" Entry Form"),
        .bookingRightsLabel = n + QStringLiteral(" Booking"),
        .bookMenuItem = {},
        .firstNameCaptionPrefix = n + QStringLiteral(" Entry : "), // the member's own name, as its caption
        .lumpSumCaption = QStringLiteral("Conslidated"),
        .companyNullText = {},
        .dayWindowPrefix = kDayWindowPrefix,
        .advanceNarration = kAdvanceNarration,
        .billRightsKey = kBillRightsKey,
        .billViewerRightsKey = kBillViewerRightsKey,
        .billWindow = {},
        .billCaption = n + QStringLiteral(" Bill"),
        .billRightsLabel = n + QStringLiteral(" Billing"),
        .billMenuItem = {},
        .billReport = kBillReport,
        .separateBillReport = kSeparateBillReport,
        .refusedModifyText = kAddRefusal,
    };
}

std::vector<VenueConfig> makeConfigs()
{
    VenueConfig conference = venue(VenueKind::ConferenceRoom, StayKind::Conference, "Conference");
    conference.bookingWindow = QStringLiteral("frm_vuk_Conference");
    conference.bookMenuItem = QStringLiteral("mnuConfBook");
    conference.lumpSumCaption = QStringLiteral("Consolidated");
    conference.companyNullText = QStringLiteral("0");
    conference.registrationTab = 4;
    conference.billWindow = BillWindowForKind(int(VenueKind::ConferenceRoom));
    conference.billMenuItem = QStringLiteral("mnuconfBilling");
    conference.hiddenBillBoxes = hiddenBillGroup() << QStringLiteral("txtrcptsupp");
    conference.printPreviewAtOpening = true;

    VenueConfig banquet = venue(VenueKind::Banquet, StayKind::Banquet, "Banquet");
    banquet.bookingWindow = QStringLiteral("frm_vuk_Banquet");
    banquet.bookMenuItem = QStringLiteral("mnuBanquetBook");
    banquet.companyNullText = QStringLiteral("0");
    banquet.billWindow = BillWindowForKind(int(VenueKind::Banquet));
    banquet.billMenuItem = QStringLiteral("mnuBanquetBilling");
    banquet.refusedModifyText = kModifyRefusal;

    VenueConfig lawn = venue(VenueKind::Lawn, StayKind::Lawn, "Lawn");
    lawn.bookingWindow = QStringLiteral("frm_vuk_Lawn");
    lawn.bookMenuItem = QStringLiteral("mnuLawnBook");
    lawn.billWindow = BillWindowForKind(int(VenueKind::Lawn));
    lawn.billMenuItem = QStringLiteral("mnuLawnBilling");
    lawn.hiddenBillBoxes = hiddenBillGroup();
    lawn.printPreviewAtOpening = true;
    lawn.lockedBillEditorBoxes = {QStringLiteral("txt_servcharg"), QStringLiteral("txt_salestax")};

    VenueConfig hall = venue(VenueKind::Hall, StayKind::Hall, "Hall");
    hall.bookingWindow = QStringLiteral("frm_vuk_Hall");
    hall.bookMenuItem = QStringLiteral("mnuHallBook");
    hall.profile = VenueProfile::Hall;
    hall.billWindow = BillWindowForKind(int(VenueKind::Hall));
    hall.billMenuItem = QStringLiteral("mnuHallBilling");

    return {conference, banquet, lawn, hall};
}

} // namespace

const std::vector<VenueConfig>& venueConfigs()
{
    static const std::vector<VenueConfig> configs = makeConfigs();
    return configs;
}

const VenueConfig* venueConfigOfKind(VenueKind kind)
{
    for (const VenueConfig& c : venueConfigs())
        if (c.kind == kind)
            return &c;
    return nullptr;
}

const VenueConfig* venueConfigOfKind(int kind)
{
    for (const VenueConfig& c : venueConfigs())
        if (static_cast<int>(c.kind) == kind)
            return &c;
    return nullptr;
}

const VenueConfig* venueConfigOfTag(StayKind tag)
{
    for (const VenueConfig& c : venueConfigs())
        if (c.tag == tag)
            return &c;
    return nullptr;
}

const VenueConfig* venueConfigOfWindow(const QString& window)
{
    for (const VenueConfig& c : venueConfigs())
        if (c.bookingWindow.compare(window, Qt::CaseInsensitive) == 0 ||
            c.billWindow.compare(window, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const QStringList& venueBookingTabs()
{
    static const QStringList tabs{QStringLiteral("General And pers&onal Info"), QStringLiteral("&Other Info"),
                                  QStringLiteral("Guest N&otes && Events"),
                                  QStringLiteral("Service && Eqipment Details"),
                                  QStringLiteral("Other Details1")};
    return tabs;
}
