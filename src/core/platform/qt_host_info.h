#pragma once

#include "core/platform/host_info.h"

// Host facts through Qt's system information, valid on every platform Qt runs on.
class QtHostInfo final : public HostInfo
{
public:
    QString hostName() override;
    QString operatingSystemName() override;
    QString operatingSystemVersion() override;
    QString architecture() override;
    QList<Interface> interfaces() override;
};
