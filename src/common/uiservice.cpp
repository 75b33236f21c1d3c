/*
 * Shows messages, prompts, file choices and progress through one replaceable service. The
 * convenience methods of UiService build a Message for the virtual ask, and showModal ends in the
 * virtual runModal, so an installed service receives them all. QtUiService answers with Qt
 * dialogs. Its progress dialog lives from the first progress call until progressDone, which has to
 * end each piece of work, or the next one would inherit the old title and Cancel button.
 */
#include "uiservice.h"

#include "apptitle.h"
#include "openingsize.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

namespace {
// Not owned: whoever installs a service keeps it alive until it is replaced or install(nullptr) is
// called.
UiService* g_installed = nullptr;

QMessageBox::StandardButton toButton(UiService::Answer answer)
{
    switch (answer) {
    case UiService::Answer::Ok:
        return QMessageBox::Ok;
    case UiService::Answer::Cancel:
        return QMessageBox::Cancel;
    case UiService::Answer::Yes:
        return QMessageBox::Yes;
    case UiService::Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}
} // namespace

void UiService::notice(const QString& text, const QString& title)
{
    // A box titled "Error" says so with its icon too.
    const Icon icon = title == u"Error" ? Icon::Critical : Icon::Information;
    ask(Message{text, title, icon, Buttons::Ok, Answer::Ok});
}

bool UiService::question(const QString& text, const QString& title, Answer defaultAnswer)
{
    // Whatever is not Yes counts as a refusal, Ok and Cancel from a scripted service included.
    return ask(Message{text, title, Icon::Question, Buttons::YesNo, defaultAnswer}) == Answer::Yes;
}

int UiService::showModal(QDialog& dialog)
{
    // The fitting is done here, before the virtual call, so it happens whichever service runs the
    // dialog.
    fitToScreen(&dialog);
    return runModal(dialog);
}

void UiService::plain(const QString& text)
{
    ask(Message{text, programTitle(), Icon::None, Buttons::Ok, Answer::Ok});
}

UiService& UiService::instance()
{
    // Built on the first call, whether or not another service is installed; no dialog is made
    // until one is needed.
    static QtUiService real;
    return g_installed ? *g_installed : real;
}

void UiService::install(UiService* service)
{
    g_installed = service;
}

UiService::Answer QtUiService::ask(const Message& message)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(message.text);
    box.setWindowTitle(message.title.isEmpty() ? programTitle() : message.title);
    switch (message.icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (message.buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Set after the buttons, because Qt ignores a default button that the box does not have.
    box.setDefaultButton(toButton(message.defaultAnswer));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Closing a Yes/No box without a choice counts as No.
        return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::optional<QString> QtUiService::prompt(const QString& title, const QString& label, const QString& initial)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), title.isEmpty() ? programTitle() : title, label,
                              QLineEdit::Normal, initial, &ok);
    // The flag tells cancelling from confirming an empty line, which returns an empty text and not
    // nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtUiService::chooseOpenFile(const QString& title, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

int QtUiService::runModal(QDialog& dialog)
{
    return dialog.exec();
}

// A progress dialog kept up to date while the work runs on the program's one thread: drawn again a
// few times a second, so that the work does not spend its time drawing.
struct QtUiService::Shown
{
    QProgressDialog dialog;
    QElapsedTimer drawn;
};

// Defined after Shown, since unique_ptr needs the complete type to destroy it.
QtUiService::QtUiService() = default;
QtUiService::~QtUiService() = default;

bool QtUiService::progress(const Progress& progress)
{
    constexpr qint64 kDrawEvery = 100; // ms
    const bool fresh = !m_shown;
    if (fresh) {
        m_shown = std::make_unique<Shown>();
        QProgressDialog& dialog = m_shown->dialog;
        dialog.setObjectName(QStringLiteral("prgProgress"));
        dialog.setWindowModality(Qt::ApplicationModal);
        // With auto reset and auto close on, Qt would hide the dialog once the value reaches the
        // maximum; here it stays until progressDone.
        dialog.setAutoReset(false);
        dialog.setAutoClose(false);
        // Qt otherwise waits some seconds before it shows the dialog.
        dialog.setMinimumDuration(0);
        dialog.setWindowTitle(progress.title.isEmpty() ? programTitle() : progress.title);
        if (progress.cancellable)
            dialog.setCancelButtonText(QStringLiteral("Cancel"));
        else
            dialog.setCancelButton(nullptr);
    }
    QProgressDialog& dialog = m_shown->dialog;
    // The final state is drawn even when the last drawing was 20 ms ago. An unknown total of 0
    // never counts as reached.
    const bool last = progress.total > 0 && progress.done >= progress.total;
    if (fresh || last || m_shown->drawn.elapsed() >= kDrawEvery) {
        dialog.setLabelText(progress.text);
        // The dialog counts in int, so larger figures are capped. A total of 0 makes minimum and
        // maximum equal, which Qt shows as a busy bar.
        dialog.setMaximum(int(std::min<qint64>(progress.total, std::numeric_limits<int>::max())));
        dialog.setValue(int(std::min<qint64>(progress.done, dialog.maximum())));
        dialog.show();
        // The work holds the thread: the dialog is drawn now, and takes a click on Cancel where it has one.
        QApplication::processEvents(progress.cancellable ? QEventLoop::AllEvents
                                                         : QEventLoop::ExcludeUserInputEvents);
        // Started after the drawing, so the 100 ms leave out the time the drawing itself took.
        m_shown->drawn.start();
    }
    // Between drawings this mostly repeats what the last one found, so a click on Cancel is
    // noticed at the next drawing.
    return !(progress.cancellable && dialog.wasCanceled());
}

void QtUiService::progressDone()
{
    m_shown.reset();
}
