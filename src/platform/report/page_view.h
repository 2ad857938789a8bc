#pragma once

#include "platform/report/document.h"

#include <QAbstractScrollArea>

#include <memory>

namespace corvanel {

// The pages of a document one below the other. Only those in view are painted.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Beside the percentages.
    static constexpr int page_width = -1;
    static constexpr int whole_page = -2;

    PageView();

    void Show(std::shared_ptr<const Document> shown);
    void Set_Zoom(int percent);
    // Pages count from 1.
    int Page() const { return page; }
    void Go_To(int wanted_page);

signals:
    void Page_Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int right, int down) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Arrange();
    void Set_Page(int number);
    int Page_At(int y) const;
    int Pitch() const;

    std::shared_ptr<const Document> document;
    int zoom = 100;
    int page = 1;
    QSize sheet; // in pixels
};

} // namespace corvanel
