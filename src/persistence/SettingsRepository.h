#pragma once

#include "domain/AppSettings.h"
#include "domain/Expected.h"
#include "persistence/StoreError.h"

// The settings store: the one settings record, id "default".
class SettingsRepository {
public:
    virtual ~SettingsRepository() = default;

    // The stored settings, or the defaults (not stored) when there are none.
    virtual Expected<AppSettings, StoreError> load() = 0;
    virtual Expected<void, StoreError> save(const AppSettings &settings) = 0;
};
