#pragma once

#include "daywindowstore.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// frm_vuk_usersAddl_prop: edits the day windows of the user handed over in gRightsUserId and
// gRightsUserName. Opens for administrators only.
class UsersAddlPropWindow : public QDialog
{
    Q_OBJECT

public:
    explicit UsersAddlPropWindow(QWidget* parent = nullptr);

    // The areas as the controls show them.
    DayWindowSettings shown() const;
    void save();

private:
    struct AreaControls
    {
        QCheckBox* allow;
        QRadioButton* allDays;
        QRadioButton* limitedDays;
        QLabel* previousLabel;
        QLineEdit* previousDays;
        QCheckBox* previous;
        QLabel* laterLabel;
        QLineEdit* laterDays;
        QCheckBox* later;
    };

    QWidget* buildArea(const DayAreaInfo& info);
    void load();
    void showSetting(AreaControls& c, const DayAreaSetting& setting);
    static void applyVisibility(const AreaControls& c);

    std::vector<AreaControls> m_areas;
    qint64 m_userId = -1;
    QString m_loginId;
};
