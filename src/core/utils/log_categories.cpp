#include "core/utils/log_categories.h"

Q_LOGGING_CATEGORY(lcApp, "tallyvane.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDatabase, "tallyvane.database", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStorage, "tallyvane.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTracking, "tallyvane.tracking", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNetwork, "tallyvane.network", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSync, "tallyvane.sync", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "tallyvane.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcReminders, "tallyvane.reminders", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpdate, "tallyvane.update", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "tallyvane.ui", QtInfoMsg)
