#pragma once

#include <QString>

#include <vector>

// One line of the permissions window's list of protected windows: the label shown and the rights
// key saved.
struct RightsCatalogueLine
{
    QString label;
    QString key;
};

// Every line in list order, labelled from the window catalogue.
std::vector<RightsCatalogueLine> rightsCatalogue();
