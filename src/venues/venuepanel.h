#pragma once

#include "stays/staymemberpanel.h"

class QCheckBox;
class VenueLineGrids;
struct VenueConfig;

// What a venue booking keeps beyond the shared stay lines: the service and equipment lines and
// the lump-sum flag (Amtconsolidated).
class VenuePanel : public StayMemberPanel
{
public:
    VenuePanel(QWidget* window, const VenueConfig& venue);

    QWidget* page() const override { return m_page; }
    void clear(const QDateTime& now) override;
    void load(Database& db, qint64 stayId) override;
    std::function<void(Database&, qint64)> rowWriter() const override;

    VenueLineGrids* lines() const { return m_lines; }
    // The separate-bill list with the outlet master's outlets after the channels; nothing calls it.
    void FillOutLetId();

private:
    QWidget* m_window = nullptr;
    QWidget* m_page = nullptr;
    QCheckBox* m_lumpSum = nullptr;
    VenueLineGrids* m_lines = nullptr;
};
