#pragma once

#include "bills/bill.h"
#include "platform/database.h"

namespace corvanel {

// The bill of a row of `Bill`, with all its rows. Trips are priced again; the totals are the stored ones.
Bill Load_Bill(const Database& year, const Row& record);
std::vector<Attachment> FillFileds_Attachments(const Database& year, qint64 bill_code);

// Stores a bill with its rows and attached files, all or nothing. `store_record` writes its row of `Bill`.
void Save_Bill(const Database& year, const Bill& bill,
               const std::function<void(const Fields&)>& store_record);

bool Is_Bill_No_Used(const Database& year, qint64 bill_no, qint64 except_bill_code);

// Where the file of an attachment is now.
QString Path_Of(const Attachment& attachment, const Database& year, qint64 bill_code);

} // namespace corvanel
