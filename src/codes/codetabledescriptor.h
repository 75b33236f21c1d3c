#pragma once

#include "common/recordform.h"

#include <QString>

#include <vector>

// What a code table adds to its master's form: the notices of its two required boxes and its
// search dialog.
struct CodeSearchSpec
{
    QString codeEmptyNotice{};
    QString descriptionEmptyNotice{};

    // The search dialog.
    QString searchWindow{};
    QString searchCaption{};
    QString gridName{};
    QString gridFormat{}; // "^S No|^Code|^Desc|": a caret centres a column
    QString searchCodeControl = QStringLiteral("txtCode");
    QString searchCodeLabel{};
    QString searchDescriptionControl = QStringLiteral("txtDescription");
    QString searchDescriptionLabel{};
    QString selectControl = QStringLiteral("cmd_ok");
    QString selectCaption = QStringLiteral("&Select");
    bool sorts = true;
    bool showsSearchFrame = false;
    QString emptySearchNotice = QStringLiteral("Please eneter some related record to search");
    bool descriptionSearchByCode = false; // a description search lists in code order
    QString gridFocusHint{};
    QString searchCodeHint{};
    QString searchDescriptionHint{};
};

// One member of the code-table family: its master window, its search dialog and its table.
struct CodeTableDescriptor : RecordForm, CodeSearchSpec
{
};
