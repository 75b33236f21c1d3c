#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the program logs while the object lives, each line led by its category; the handler before it
// is put back when it goes.
class LoggedMessages
{
public:
    LoggedMessages()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&capture);
    }
    ~LoggedMessages() { qInstallMessageHandler(m_previous); }
    LoggedMessages(const LoggedMessages&) = delete;
    LoggedMessages& operator=(const LoggedMessages&) = delete;

    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }
    static QString text() { return lines().join(u'\n'); }

private:
    static void capture(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        lines() << QString::fromUtf8(context.category) + u' ' + text;
    }

    QtMessageHandler m_previous = nullptr;
};
