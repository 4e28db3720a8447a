#pragma once

#include <QString>

#include <memory>

class AppDatabase;
class Clock;

// Builds the application's one database on the file in the per-user data folder.
class DatabaseProvider
{
public:
    [[nodiscard]] static std::unique_ptr<AppDatabase> create(const QString &path, const Clock &clock);
};
