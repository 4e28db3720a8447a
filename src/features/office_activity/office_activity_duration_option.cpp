/*
 * Maps the office-activity duration choices to their display labels and to minutes. The custom
 * choice takes its minutes from typed text.
 */
#include "features/office_activity/office_activity_duration_option.h"

namespace OfficeActivityDuration {

QString label(OfficeActivityDurationOption option)
{
    switch (option) {
    case OfficeActivityDurationOption::TenMinutes:
        return QStringLiteral("10 Minutes");
    case OfficeActivityDurationOption::TwentyMinutes:
        return QStringLiteral("20 Minutes");
    case OfficeActivityDurationOption::ThirtyMinutes:
        return QStringLiteral("30 Minutes");
    case OfficeActivityDurationOption::Custom:
        break;
    }
    // Custom, and any value outside the listed cases, falls through to the "Custom" label.
    return QStringLiteral("Custom");
}

QStringList labels()
{
    // The labels follow the order of the cases, with Custom last.
    return {label(OfficeActivityDurationOption::TenMinutes), label(OfficeActivityDurationOption::TwentyMinutes),
            label(OfficeActivityDurationOption::ThirtyMinutes), label(OfficeActivityDurationOption::Custom)};
}

std::optional<int> minutesFor(OfficeActivityDurationOption option, const QString &customText)
{
    switch (option) {
    case OfficeActivityDurationOption::TenMinutes:
        return 10;
    case OfficeActivityDurationOption::TwentyMinutes:
        return 20;
    case OfficeActivityDurationOption::ThirtyMinutes:
        return 30;
    case OfficeActivityDurationOption::Custom:
        break;
    }
    bool ok = false;
    // Whitespace around the number is ignored. Text that is not an integer, or is zero or
    // negative, gives no value. Example: " 45 " gives 45, while "0" and "4.5" give nothing.
    const int minutes = customText.trimmed().toInt(&ok);
    if (!ok || minutes < 1) {
        return std::nullopt;
    }
    return minutes;
}

} // namespace OfficeActivityDuration
