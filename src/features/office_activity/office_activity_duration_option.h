#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The duration choices of an office activity, in the order they are offered.
enum class OfficeActivityDurationOption { TenMinutes, TwentyMinutes, ThirtyMinutes, Custom };

namespace OfficeActivityDuration {

// "10 Minutes", "20 Minutes", "30 Minutes", "Custom".
QString label(OfficeActivityDurationOption option);
QStringList labels();
// The minutes an option stands for; for Custom the typed text as a whole number of at least
// one minute (no upper limit), none otherwise.
std::optional<int> minutesFor(OfficeActivityDurationOption option, const QString &customText = {});

} // namespace OfficeActivityDuration
