#pragma once

#include <vector>

// Every column of the hotel's own record that the company window carries, described once: the
// schema, the load and save rules and the window's boxes come from here. The boxes on show come
// first, in Tab order; the values kept but not shown follow.
struct CompanyField
{
    enum class Kind
    {
        Text,             // stored trimmed, Null when nothing is left
        PrintName,        // stored exactly as typed
        YearStart,        // the financial year's first day
        YearEnd,          // its last day
        RegistrationDate, // stored only together with its registration number
        Flag,
        CompanyType,  // list position, 2 "General Inventory" by default
        TaxStructure, // list position, 0 "Bill Wise" by default
    };

    const char* column;
    Kind kind;
    int limit = 0;                 // the most characters the entry box takes; 0 unlimited
    const char* control = nullptr; // the box on show; nullptr for a kept value
    const char* label = nullptr;
    const char* number = nullptr; // RegistrationDate: the column of its number
};

const std::vector<CompanyField>& companyFields();
