/*
 * Declares the form for the general options, whose controls are created by the member initialisers
 * before the constructor's body arranges and fills them. Edits stay in the controls until Save.
 */
#pragma once

#include "common/form.h"
#include "platform/ui/text_box.h"

#include <QCheckBox>

#include <vector>

namespace corvanel {

class frmGeneralOptions : public Form {
public:
    frmGeneralOptions();

private:
    QLayout* Path_Row(int row);
    void Show_Settings();
    void Browse(int row);
    bool Is_Valid();
    void Save();

    ComboBox* cboBackupType =
        Named<ComboBox>(this, "cboBackupType", QStringList{"Date", "Day", "Day with Time"});
    QCheckBox* chkLetterHead = Named<QCheckBox>(this, "chkLetterHead", "Use Lettehead for Bill Print");
    TextBox* txtHalting_StandardHours =
        Named<TextBox>(this, "txtHalting_StandardHours", InputRule::Number(99'999));
    TextBox* txtHalting_RatePerHour =
        Named<TextBox>(this, "txtHalting_RatePerHour", InputRule::Number(99'999, 2));
    ComboBox* cboFileExtension = Named<ComboBox>(this, "cboFileExtension");
    // Empty until the constructor calls Path_Row; afterwards it holds one label for each path, at
    // the row's index.
    std::vector<ValueLabel*> lblPath;
    Button* cmdSave = Named<Button>(this, "cmdSave", "&Save");
};

} // namespace corvanel
