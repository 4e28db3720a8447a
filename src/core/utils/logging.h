#pragma once

#include <QString>

// Routes every Qt log message to stderr and to a size-capped rotating file.
namespace Logging {

// Installs the message handler; logFilePath may be empty for stderr only.
void install(const QString &logFilePath);
// Formats one line the way both sinks write it (exposed for tests).
QString formatLine(QtMsgType type, const QString &message);

} // namespace Logging
