#pragma once

#include "common/form.h"
#include "platform/report/page_view.h"

namespace corvanel {

// Shows one report at a time, prints it and saves it as a PDF.
class frmReport : public Form {
public:
    frmReport();

    // Empties `Current_Report` and shows its report in front in the place of any other report.
    static void Take_Over();

    bool May_Close() override { return !outputting; }
    bool Opens_Maximised() const override { return true; }
    QSize sizeHint() const override { return {900, 560}; }

    const Document& Shown() const { return *document; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Button* Command(const QString& name, const QString& caption, const std::function<void()>& action);
    void Show_Position();
    void Output(const std::function<void(const Document&)>& work);
    void Save_Pdf(const Document& shown);

    std::shared_ptr<const Document> document;
    bool outputting = false;
    PageView* CRViewer = Named<PageView>(this, "CRViewer");
    Label* lblPage = Named<Label>(this, "lblPage");
    ComboBox* cboZoom = Named<ComboBox>(this, "cboZoom");
    Button* cmdFirst;
    Button* cmdPrevious;
    Button* cmdNext;
    Button* cmdLast;
    Button* cmdPrint;
};

} // namespace corvanel
