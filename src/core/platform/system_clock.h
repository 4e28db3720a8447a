/*
 * Clock that reads the current local date and time through Qt.
 */
#pragma once

#include "core/platform/clock.h"

class SystemClock final : public Clock
{
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
};
