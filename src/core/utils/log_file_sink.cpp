#include "core/utils/log_file_sink.h"

#include <QDir>
#include <QFileInfo>

LogFileSink::LogFileSink(QString path, qint64 maxBytes, int keepFiles)
    : m_path(std::move(path))
    , m_maxBytes(maxBytes)
    , m_keepFiles(std::max(1, keepFiles))
{
}

bool LogFileSink::open()
{
    if (m_file.isOpen()) {
        return true;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_file.setFileName(m_path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void LogFileSink::rotate()
{
    m_file.close();
    QFile::remove(m_path + QLatin1Char('.') + QString::number(m_keepFiles));
    for (int i = m_keepFiles - 1; i >= 1; --i) {
        QFile::rename(m_path + QLatin1Char('.') + QString::number(i),
                      m_path + QLatin1Char('.') + QString::number(i + 1));
    }
    QFile::rename(m_path, m_path + QStringLiteral(".1"));
}

void LogFileSink::write(const QString &line)
{
    QMutexLocker lock(&m_mutex);
    if (!open()) {
        return; // logging must never take the application down
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    if (m_file.size() > 0 && m_file.size() + bytes.size() > m_maxBytes) {
        rotate();
        if (!open()) {
            return;
        }
    }
    m_file.write(bytes);
    m_file.flush();
}
