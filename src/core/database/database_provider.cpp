/*
 * Wraps a file connection at path, and the clock, in an owned AppDatabase.
 */
#include "core/database/database_provider.h"

#include "core/database/app_database.h"

std::unique_ptr<AppDatabase> DatabaseProvider::create(const QString &path, const Clock &clock)
{
    return std::make_unique<AppDatabase>(AppDatabase::fileConnection(path), clock);
}
