#pragma once

#include <QHash>
#include <QString>

#include <optional>

// A workspace of the signed-in user; its `id` travels in "X-Workspace-Id".
struct APIWorkspace {
    qint64 id = 0;
    QString name;
    std::optional<QString> slug;
    std::optional<QString> role;

    bool operator==(const APIWorkspace &) const = default;
};

size_t qHash(const APIWorkspace &workspace, size_t seed = 0);
