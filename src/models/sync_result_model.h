#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The outcome of one POST of a sync batch.
struct SyncResultModel
{
    // How the rows of the batch are to be treated.
    enum class Outcome {
        Accepted,         // mark every row synced
        Rejected,         // a definitive refusal: counts toward the retry limit
        Transient,        // try again later; the rows stay as they are
        NotAuthenticated, // nothing was sent
    };

    bool success = false;
    int synced = 0;
    std::optional<QString> message;
    Outcome outcome = Outcome::Rejected;

    static SyncResultModel failure(const QString &message, Outcome outcome);
    // Reads a 2xx answer (or one without status): "success", the count and the message, at the
    // top level or under "data", the top level winning.
    static SyncResultModel fromResponse(std::optional<int> status, const QByteArray &body, int itemCount);
    [[nodiscard]] QString toString() const;
};
