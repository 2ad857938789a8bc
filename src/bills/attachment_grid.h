#pragma once

#include "bills/bill_grid.h"
#include "platform/database.h"

#include <functional>

namespace corvanel {

// A picked file stays where it is until the bill is saved.
class AttachmentGrid : public BillGrid {
public:
    explicit AttachmentGrid(Database year);

    std::vector<Attachment> Attachments() const;
    void Show(const std::vector<Attachment>& attachments, qint64 of_bill_code);
    void Add_Empty_Row();

    // Trims the labels, and says so when a file is missing or held open by another program, once
    // `bring_to_front` has put the grid on view.
    bool Is_Valid(const std::function<void()>& bring_to_front);

private:
    void On_Button(int column, int row) override;
    void On_Change(int, int) override {}
    void Browse_Attachment(int row);
    void Remove_Attachment_Row(int row);
    void Open_Attachment(int row) const;
    Attachment Attachment_At(int row) const;

    Database year;
    qint64 bill_code = 0;
};

} // namespace corvanel
