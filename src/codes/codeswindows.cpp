#include "codemasterwindow.h"
#include "codes.h"
#include "codesearchdialog.h"
#include "codetables.h"

#include "shell/windowregistry.h"

void registerCodesWindows()
{
    WindowRegistry& registry = WindowRegistry::instance();
    for (const CodeTableDescriptor& d : codeTables()) {
        const CodeTableDescriptor* member = &d;
        registry.add(d.window, WindowRegistry::OpenMode::Modal,
                     [member] { return new CodeMasterWindow(*member); });
        registry.add(d.searchWindow, WindowRegistry::OpenMode::Modal,
                     [member] { return new CodeSearchDialog(*member); });
    }
}
