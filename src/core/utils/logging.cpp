/*
 * Installs a Qt message handler that turns each message into one line made of a millisecond
 * timestamp, a level word and the redacted message. Each line goes to stderr and also to a
 * rotating file sink when install was given a path, and both outputs get the same text from
 * formatLine.
 */
#include "core/utils/logging.h"

#include "core/utils/log_file_sink.h"
#include "core/utils/log_redactor.h"

#include <QDateTime>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<LogFileSink> g_fileSink; // owned by the message handler for the life of the process

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "error";
    case QtFatalMsg:
        return "fatal";
    }
    // Reached only for a QtMsgType value outside the listed cases, and such a message is tagged as
    // info.
    return "info";
}

void handler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QString line = Logging::formatLine(type, message);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    // Stderr is flushed after every line so that a line is not left waiting in the buffer. The
    // file sink gets the line only when install created one.
    std::fflush(stderr);
    if (g_fileSink) {
        g_fileSink->write(line);
    }
}

} // namespace

QString Logging::formatLine(QtMsgType type, const QString &message)
{
    // Redaction is the last line of defence: callers already avoid formatting secrets.
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ')
           + QString::fromLatin1(levelName(type)) + QLatin1Char(' ') + LogRedactor::redact(message);
}

void Logging::install(const QString &logFilePath)
{
    if (!logFilePath.isEmpty()) {
        // The size argument 2 * 1024 * 1024 comes to 2097152 bytes. The sink is made before the
        // handler is installed so that the first message through the handler can already reach the
        // file.
        g_fileSink = std::make_unique<LogFileSink>(logFilePath, 2 * 1024 * 1024, 3);
    }
    qInstallMessageHandler(handler);
}
