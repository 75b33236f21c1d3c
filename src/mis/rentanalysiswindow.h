#pragma once

#include "rentanalysis.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// What makes the per-day and the per-room analysis windows differ.
struct RentAnalysisDescriptor
{
    QString window;
    QString caption;
    RentAnalysis::Bucket bucket;
    QString inHouseCaption;
    QString panel; // the frame of the controls at the right edge
};

const RentAnalysisDescriptor& averageRentDescriptor();
const RentAnalysisDescriptor& occupancyFrequencyDescriptor();

// The rent analyses over a period: the grid of buckets, its total row and three figures.
class RentAnalysisWindow : public QWidget
{
public:
    explicit RentAnalysisWindow(const RentAnalysisDescriptor& d, QWidget* parent = nullptr);

private:
    void refresh();
    void basisChosen();

    const RentAnalysisDescriptor& m_d;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QRadioButton* m_booking = nullptr;
    QRadioButton* m_billing = nullptr;
    QRadioButton* m_byFrequency = nullptr;
    QCheckBox* m_inHouse = nullptr;
    QPushButton* m_refresh = nullptr;
    QLineEdit* m_occupancy = nullptr;
    QLineEdit* m_percent = nullptr;
    QLineEdit* m_average = nullptr;
    QTableWidget* m_grid = nullptr;
};
