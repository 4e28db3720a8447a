#pragma once

#include <QFile>
#include <QMutex>
#include <QString>

// Appends log lines to a file and rotates it when it grows past a size cap:
// tallyvane.log -> tallyvane.log.1 -> ... -> tallyvane.log.<keep> (dropped).
class LogFileSink
{
public:
    LogFileSink(QString path, qint64 maxBytes, int keepFiles);

    void write(const QString &line);
    [[nodiscard]] QString path() const { return m_path; }

private:
    void rotate();
    bool open();

    QString m_path;
    qint64 m_maxBytes;
    int m_keepFiles;
    QFile m_file;
    QMutex m_mutex;
};
