#pragma once

#include <QString>

class QUrl;

// Strips credentials from anything formatted for a log line: bearer tokens, authorization
// headers, password/token fields of JSON or form bodies, URL user info and token-like query
// parameters. The replacement never reveals the length of what it hides.
class LogRedactor
{
public:
    [[nodiscard]] static QString redact(const QString &text);
    [[nodiscard]] static QString redactUrl(const QUrl &url);
    // "Name: value" for a header, with the value hidden for credential-carrying headers.
    [[nodiscard]] static QString redactHeader(const QByteArray &name, const QByteArray &value);

    static constexpr auto Mask = "[redacted]";
};
