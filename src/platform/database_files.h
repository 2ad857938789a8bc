#pragma once

#include "platform/database.h"

// Copying, replacing and deleting whole database files, with due care for their connections and for the
// journal that a crash leaves beside a file. A failure throws.
namespace corvanel {

// Puts a copy of `source` at `target`, in one rename and only when the copy is complete, flushed and sound.
// The source is only read. The copy is the same byte for byte unless `adjust` changes it first.
void Copy_Database(const QString& source, const QString& target, const QString& password,
                   const std::function<void(const Database& copy)>& adjust = {});

// Does not mind when there is nothing to delete.
void Delete_Database(const QString& path);

} // namespace corvanel
