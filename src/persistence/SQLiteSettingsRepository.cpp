/*
 * Loads and saves the single settings row, the row whose id is "default", through the shared
 * database queue.
 */
#include "persistence/SQLiteSettingsRepository.h"

#include "persistence/RecordRows.h"

Expected<AppSettings, StoreError> SQLiteSettingsRepository::load()
{
    return m_dbQueue->read([](Database &db) -> Expected<AppSettings, StoreError> {
        auto stored = fetchRecord<AppSettings>(db, QStringLiteral("SELECT * FROM settings WHERE id = ?"),
                                               {QStringLiteral("default")});
        if (!stored)
            return Unexpected{stored.error()};
        // When no row is stored, default AppSettings are returned and are not written back.
        return stored.value().value_or(AppSettings{});
    });
}

Expected<void, StoreError> SQLiteSettingsRepository::save(const AppSettings &settings)
{
    return m_dbQueue->write([&](Database &db) { return ::upsert(settings, db); });
}
