#pragma once

#include <QApplication>

// The program's application object. An exception that escapes a window's handler is caught where
// the event loop hands the event on: logged, said in a message, and the program goes on with its
// windows and their entries as they are. (Handlers report what they can themselves; this is the
// last line.)
class ProgramApplication : public QApplication
{
public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
