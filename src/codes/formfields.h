#pragma once

#include "common/field.h"
#include "common/recordform.h"

// Field builders shared by the outlet, item and store masters' forms.
namespace FormFields {

// A text box; with a notice, the save stops while it is blank.
inline Field entry(const char* column, const char* control, const char* label, int maxLength,
                   const char* blankNotice = nullptr)
{
    Field f{.column = QString::fromLatin1(column),
            .control = QString::fromLatin1(control),
            .label = QString::fromLatin1(label),
            .maxLength = maxLength};
    if (blankNotice) {
        f.required = true;
        f.requiredNotice = QString::fromLatin1(blankNotice);
    }
    return f;
}

// A number box (the numeric keys only), stored as the number its text begins with.
inline Field number(const char* column, const char* control, const char* label,
                    Field::Kind kind = Field::Kind::Number)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .kind = kind,
                 .keyFilter = EntryIdioms::KeyFilter::Numeric};
}

// A check box stored 1/0; a Null column loads ticked.
inline Field flag(const char* column, const char* control, const char* label)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .kind = Field::Kind::Flag,
                 .nullLoadsAs = true};
}

// The form a maker makes, made once at first use.
template <RecordForm (*Make)()> const RecordForm& madeOnce()
{
    static const RecordForm form = Make();
    return form;
}

} // namespace FormFields
