#include "codemasterwindow.h"
#include "codes.h"
#include "codesearchdialog.h"
#include "codetables.h"

#include "shell/windowcatalogue.h"

void registerCodesWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    for (const CodeTableDescriptor& d : codeTables()) {
        const CodeTableDescriptor* member = &d;
        catalogue.add({.name = d.window,
                       .caption = d.caption,
                       .mode = WindowOpenMode::Modal,
                       .create = [member](const WindowArgs&) { return new CodeMasterWindow(*member); },
                       .rightsLabel = d.rightsLabel});
        catalogue.add({.name = d.searchWindow,
                       .caption = d.searchCaption,
                       .mode = WindowOpenMode::Modal,
                       .create = [member](const WindowArgs&) { return new CodeSearchDialog(*member); }});
    }
}
