#pragma once

#include "common/pickdialog.h"
#include "shell/windowcatalogue.h"
#include "windowkits/masterwindow.h"

#include <functional>
#include <memory>
#include <optional>

// frm_teno_GuestMaster, frm_teno_GuestMaster_new and frm_teno_CompanyGuestMaster: one profile
// window over the members' forms.
class ProfileWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit ProfileWindow(const RecordForm& form, QWidget* parent = nullptr);

    // The booking guest window saves once and closes; the others stay open.
    void SaveRecords() override;
    // The profile a completed save of the booking guest window returned; none otherwise.
    std::optional<qint64> savedGuest() const { return m_returned; }

protected:
    void beforeSave(FieldValues& values) override;
    bool writeRecord(qint64 key, const FieldValues& values) override;
    bool codeTaken(const QString& code, qint64 exceptKey) override;
    FieldValues blankValues() const override;

private:
    bool booking() const;
    bool company() const;
    void focusFirstOfTab(int page);
    void copyNameToPrintName();

    qint64 m_written = 0;
    std::optional<qint64> m_returned;
};

// What the guest search is opened with.
struct GuestSearchArgs
{
    QString text;
    QString column; // "G_FNAME" or "G_LNAME"; anything else lists every profile
    qint64 highlight = 0;

    // The values the callers leave for the dialog; the highlight is emptied.
    static GuestSearchArgs takeHandedIn();
    // The caller's window arguments (searchText, searchColumn, currentKey); a caller that hands
    // none still has its hand-over values read.
    static GuestSearchArgs of(const WindowArgs& args);
};

// The pick dialogs of the profiles; each writes its callers' hand-over values from its result.
class ProfilePickDialog : public PickDialog
{
    Q_OBJECT

public:
    ProfilePickDialog(PickSetup setup, std::function<void(const PickResult&)> handOver,
                      QWidget* parent = nullptr);

protected:
    void handOver(const PickResult& picked) override { m_handOver(picked); }

private:
    std::function<void(const PickResult&)> m_handOver;
};

// frm_teno_GuestMasterSearch: profiles narrowed by a name prefix, the caller's guest marked.
std::unique_ptr<ProfilePickDialog> guestSearchDialog(const GuestSearchArgs& args, QWidget* parent = nullptr);
// frm_teno_CompanySearch: "Deselect Company", then every firm. Its result is a firm, the fixed
// row, or nothing.
std::unique_ptr<ProfilePickDialog> companyPickDialog(QWidget* parent = nullptr);
// frm_teno_CompanyGuestMasterSearch: the company profile window's own search.
std::unique_ptr<ProfilePickDialog> companyProfileSearchDialog(QWidget* parent = nullptr);
