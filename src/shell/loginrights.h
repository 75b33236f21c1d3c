#pragma once

#include <QString>

#include <map>

// The user's rights rows read once at login, so that switching a hundred menu items costs one
// query. Answers as IsFormDenied would at that moment; windows keep asking the live look-ups.
class LoginRights
{
public:
    static LoginRights load(qint64 userId, const QString& level);

    // -1 refuses, 0 allows; the key is trimmed and compared without regard to letter case.
    int IsFormDenied(const QString& key) const;

private:
    bool m_passesAll = false;
    std::map<QString, bool> m_opens; // first row of each key (lower case): whether it opens the window
};
