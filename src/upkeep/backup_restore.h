#pragma once

// A backup is a checked copy of one year database. These three report every failure themselves.
namespace corvanel {

void Backup_Data();
void Restore_Data();
// When the application closes.
void Auto_Data_Backup();

} // namespace corvanel
