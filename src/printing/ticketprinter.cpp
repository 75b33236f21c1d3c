#include "ticketprinter.h"

#include "ticketfiles.h"

#include "common/ownfiles.h"
#include "common/settings.h"
#include "common/uiservice.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <stdexcept>

namespace {

QString programPath(const QStringList& command)
{
    if (command.isEmpty() || command.front().isEmpty())
        return QString();
    const QString program = command.front();
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

} // namespace

QStringList TicketPrinter::command()
{
    const QVariant value =
        AppSettings::value(QStringLiteral("tickets/printCommand"), "FO_TICKET_PRINT_COMMAND");
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    // One text (the environment variable, or a one-item list in the settings file) is split as a
    // command line is, quotes kept together; nothing is handed to a shell.
    return QProcess::splitCommand(value.toString());
}

bool TicketPrinter::isConfigured()
{
    return !programPath(command()).isEmpty();
}

TicketPrinter::Result TicketPrinter::write(const QString& fileName, const QStringList& lines)
{
    Result result;
    QString path;
    try {
        path = TicketFiles::pathOf(fileName);
    } catch (const std::invalid_argument&) {
        result.reason = QStringLiteral("The ticket name \"%1\" is not a file name").arg(fileName);
        return result;
    }
    OwnFiles::makeFolder(TicketFiles::folder());
    QByteArray text;
    for (const QString& line : lines)
        text += (line + u'\n').toUtf8();
    // The folder may be one that others write to: a name they took is refused, never written through;
    // a ticket of another user of the folder's group is replaced.
    if (const QString refused = OwnFiles::replace(path, text, OwnFiles::Folder::Shared); !refused.isEmpty()) {
        result.reason = QStringLiteral("The ticket could not be written to %1: %2").arg(path, refused);
        return result;
    }
    result.path = path;
    return result;
}

TicketPrinter::Result TicketPrinter::print(const QString& fileName, const QStringList& lines)
{
    Result result = write(fileName, lines);
    if (result.path.isEmpty()) {
        ui().notice(result.reason);
        return result;
    }
    const QStringList parts = command();
    const QString program = programPath(parts);
    if (!program.isEmpty())
        result.started = QProcess::startDetached(program, parts.mid(1) << result.path);
    if (!result.started) {
        result.reason = QStringLiteral("The print command could not be started; the ticket is saved as %1")
                            .arg(result.path);
        ui().notice(result.reason);
    }
    return result;
}
